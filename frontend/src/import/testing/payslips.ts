// Test-only: a payslip reading next to the truth the generator wrote, field by field.
import type { PayslipParse } from "../parsers/payslip";
import type { PayslipTruth } from "../../../scripts/payslip-fixtures/compose";

export type { PayslipTruth };

function reading(parse: PayslipParse) {
  return {
    employer: parse.employer ?? null,
    month: parse.month ?? null,
    year: parse.year ?? null,
    payDate: parse.payDate ?? null,
    bank: parse.bank ?? null,
    earnings: parse.earnings,
    deductions: parse.deductions,
    gross: parse.gross ?? null,
    totalDeductions: parse.totalDeductions ?? null,
    net: parse.net ?? null,
    incomeTax: parse.incomeTax ?? null,
    ytd: parse.ytd,
    warnings: parse.warnings,
  };
}

/** The fields where the reading and the truth part, as "field: got … want …" lines. */
export function truthDifferences(parse: PayslipParse, truth: PayslipTruth): string[] {
  const got: Record<string, unknown> = reading(parse);
  const { features: _features, ...fields } = truth;
  const want: Record<string, unknown> = { ...fields, warnings: [] };
  return Object.keys(want)
    .filter((key) => JSON.stringify(got[key]) !== JSON.stringify(want[key]))
    .map((key) => `${key}: got ${JSON.stringify(got[key])} want ${JSON.stringify(want[key])}`);
}

/** Whether gross less total deductions is the net pay, to the paisa. */
export function balances(parse: PayslipParse): boolean {
  const { gross, totalDeductions, net } = parse;
  return (
    gross !== undefined &&
    totalDeductions !== undefined &&
    net !== undefined &&
    Math.abs(gross - totalDeductions - net) < 0.005
  );
}
