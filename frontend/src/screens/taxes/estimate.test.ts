import { describe, expect, it } from "vitest";
import { type Regime, estimateTax } from "./estimate";

interface Case {
  why: string;
  regime: Regime;
  year: number;
  salary: number;
  otherIncome: number;
  deductions: number;
  taxable: number;
  tax: number;
}

// The core's tests read the same table, so both estimators answer alike. Node's file module is
// reached by name: the page's type settings know nothing of Node.
const FS = "node:fs";
const fs = (await import(/* @vite-ignore */ FS)) as { readFileSync(path: URL, encoding: "utf8"): string };
const table = JSON.parse(
  fs.readFileSync(new URL("../../../../core/tests/data/tax_estimates.json", import.meta.url), "utf8"),
) as {
  cases: Case[];
};

describe("estimateTax", () => {
  it.each(table.cases.map((c) => [c.why, c] as const))("%s", (_why, c) => {
    const estimate = estimateTax(c.regime, c.salary, c.otherIncome, c.deductions, c.year);
    expect({ taxable: estimate.taxable, tax: estimate.tax }).toEqual({ taxable: c.taxable, tax: c.tax });
  });

  it("reports what it took off before the slabs", () => {
    expect(estimateTax("new", 1500000, 0, 150000, 2025).deductionTotal).toBe(75000);
    expect(estimateTax("old", 1500000, 0, 150000, 2025).deductionTotal).toBe(200000);
    expect(estimateTax("new", 40000, 100000, 0, 2025).deductionTotal).toBe(40000);
  });
});
