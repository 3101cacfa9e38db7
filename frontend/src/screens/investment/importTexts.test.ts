import { describe, expect, it } from "vitest";
import type { InvestmentParse } from "../../import/parsers/investment";
import { adviceReadText, checksText, importButtonText, readAsText } from "./importTexts";

const parse = (rows: number, skipped: number, checks: InvestmentParse["checks"] = []): InvestmentParse => ({
  kinds: ["mf_holdings"],
  rows: Array.from({ length: rows }, (_, i) => ({
    source: "mf_holding",
    name: `F${i}`,
    type: "invest",
    date: "",
    dateApprox: true,
    investedAmount: 1,
    currentValue: 1,
  })),
  skipped,
  checks,
});

describe("the import's words", () => {
  it.each([
    [parse(1, 0), undefined, "Read as: Fund · 1 row"],
    [parse(3, 2), "Bank PDFs", "Read as: Fund · unlocked with saved password 'Bank PDFs' · 3 rows, 2 skipped"],
    [parse(0, 1), undefined, "Read as: Fund · no investments in this statement, 1 skipped"],
  ])("says what a statement gave", (read, label, text) => {
    expect(readAsText("Fund", read, label)).toBe(text);
  });

  it("names the totals that differ by more than a rupee", () => {
    expect(checksText(parse(1, 0))).toBe("");
    const checks = [
      { section: "Holdings", field: "invested" as const, stated: 100, parsed: 100.9 },
      { section: "Holdings / Debt", field: "value" as const, stated: 100, parsed: 98 },
    ];
    expect(checksText(parse(1, 0, checks.slice(0, 1)))).toBe("Totals match the statement's own");
    expect(checksText(parse(1, 0, checks))).toBe("Totals differ from the statement's own (Holdings / Debt: value)");
  });

  it("counts the import button and the advice's filled fields", () => {
    expect([importButtonText(0, false), importButtonText(3, false), importButtonText(3, true)]).toEqual([
      "Import",
      "Import 3",
      "Importing…",
    ]);
    expect(
      adviceReadText("FD advice (generic labels)", { bank: "Aravali Bank", principal: 100, interestRate: 7 }, "FDs"),
    ).toBe("Read as: FD advice (generic labels) (unlocked with saved password 'FDs') · filled bank, principal, rate");
    expect(adviceReadText("X", {})).toBe("Read as: X · no details found");
  });
});
