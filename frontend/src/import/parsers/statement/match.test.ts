import { describe, expect, it } from "vitest";
import { markDuplicates, matchAccount, statementRowKey } from "./match";
import type { StatementAccountOption, StatementParse } from "./types";

const accounts: StatementAccountOption[] = [
  { id: "hdfc-1", kind: "bank", name: "Salary", bank: "HDFC Bank Ltd", number: "5010 0012 3456" },
  { id: "hdfc-2", kind: "bank", name: "Joint", bank: "HDFC Bank", number: "" },
  { id: "sbi", kind: "bank", name: "SBI savings", bank: "State Bank of India", number: "0000 9999 3456" },
  { id: "card", kind: "credit_card", name: "Regalia", bank: "HDFC Bank", number: "XXXX 1111" },
];

function parse(fields: Partial<StatementParse>): StatementParse {
  return { kind: "bank", transactions: [], balanceMismatches: 0, ...fields };
}

describe("matchAccount", () => {
  it.each<[string, Partial<StatementParse>, string | undefined]>([
    ["digits no account ends in", { accountDigits: "9999" }, undefined],
    ["digits shared by two accounts, one at the named bank", { bank: "HDFC Bank", accountDigits: "3456" }, "hdfc-1"],
    ["digits shared by two accounts and no bank", { accountDigits: "3456" }, undefined],
    ["a bank with two accounts and no digits", { bank: "HDFC Bank" }, undefined],
    ["a bank whose only account has other digits", { bank: "State Bank of India", accountDigits: "1212" }, undefined],
    ["a bank with one account of unknown number", { bank: "HDFC Bank", accountDigits: "7777" }, "hdfc-2"],
    ["a bank named in an account's own name", { bank: "State Bank of India" }, "sbi"],
    ["a card statement", { kind: "credit_card", bank: "HDFC Bank" }, "card"],
    [
      "a card statement with other digits",
      { kind: "credit_card", bank: "HDFC Bank", accountDigits: "2222" },
      undefined,
    ],
  ])("%s", (_name, fields, id) => {
    expect(matchAccount(parse(fields), accounts)).toBe(id);
  });

  it("finds the one account whose number ends in the digits", () => {
    expect(matchAccount(parse({ accountDigits: "3456", bank: "Axis Bank" }), accounts.slice(2))).toBe("sbi");
  });
});

describe("already recorded rows", () => {
  it("keys rows by date, amount in paise and tidied description", () => {
    expect(statementRowKey("2024-04-01", 1234.5, "  UPI  Shop ")).toBe("2024-04-01|123450|upi shop");
    expect(statementRowKey("2024-04-01", 0.1 + 0.2, "x")).toBe(statementRowKey("2024-04-01", 0.3, "X"));
  });

  it("marks each recorded row against one parsed row only", () => {
    const row = { date: "2024-04-01", amount: 100, description: "Coffee" };
    const other = { ...row, description: "Tea" };
    expect(markDuplicates([row, other, { ...row, description: "COFFEE " }], [row])).toEqual([true, false, false]);
  });
});
