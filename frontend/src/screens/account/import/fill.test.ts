import { describe, expect, it } from "vitest";
import { type StatementFacts, statementFill, statusLine } from "./fill";

describe("filling the statement form", () => {
  it("fills the matched account, both ends of the period and a card's amount due, in that order", () => {
    const facts: StatementFacts = {
      kind: "credit_card",
      startDate: "2023-12-15",
      endDate: "2024-01-14",
      billingAmount: 4250.5,
    };
    expect(statementFill(facts, "card-1")).toEqual({
      fill: {
        accountId: "card-1",
        startDay: "15",
        startMonth: "12",
        startYear: "2023",
        endDay: "14",
        endMonth: "01",
        endYear: "2024",
        billingAmount: "4250.5",
      },
      filled: ["account", "start date", "end date", "billing amount"],
      accountFilled: true,
    });
  });

  it.each<[string, StatementFacts, string | null, string[]]>([
    [
      "a bank statement never fills a billing amount",
      { kind: "bank", startDate: "2024-03-01", billingAmount: 900 },
      "acc",
      ["account", "start date"],
    ],
    [
      "a card statement with nothing due",
      { kind: "credit_card", endDate: "2024-03-31", billingAmount: 0 },
      null,
      ["end date"],
    ],
    [
      "an unreadable date is left out",
      { kind: "bank", startDate: "01/03/2024", endDate: "2024-03-31" },
      null,
      ["end date"],
    ],
    ["no facts at all", { kind: "bank" }, null, []],
  ])("%s", (_name, facts, matched, filled) => {
    const result = statementFill(facts, matched);
    expect(result.filled).toEqual(filled);
    expect(result.accountFilled).toBe(matched !== null);
    expect("billingAmount" in result.fill).toBe(filled.includes("billing amount"));
    expect("startYear" in result.fill).toBe(filled.includes("start date"));
  });
});

describe("status line", () => {
  it.each<[string, Parameters<typeof statusLine>[0], string]>([
    [
      "everything filled",
      { formatName: "HDFC Bank statement", filled: ["account", "start date", "end date"], accountFilled: true },
      "Read as: HDFC Bank statement · filled account, start date, end date",
    ],
    [
      "opened with a saved password, account not found",
      {
        formatName: "Bank statement (generic)",
        savedLabel: "Bank statements",
        filled: ["start date"],
        accountFilled: false,
      },
      "Read as: Bank statement (generic) · unlocked with saved password 'Bank statements' · filled start date · pick the account",
    ],
    [
      "nothing filled",
      { formatName: "My card", filled: [], accountFilled: false },
      "Read as: My card · nothing to fill · pick the account",
    ],
  ])("%s", (_name, facts, expected) => {
    expect(statusLine(facts)).toBe(expected);
  });
});
