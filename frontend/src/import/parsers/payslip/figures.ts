// What an income entry takes from a read payslip.
import type { PayslipParse } from "./types";

export interface IncomeFigures {
  /** The net pay received. */
  amount?: number;
  taxAmount?: number;
  /** Deductions other than income tax. */
  deductions?: number;
}

export function incomeFigures(parse: PayslipParse): IncomeFigures {
  const figures: IncomeFigures = {};
  if (parse.net !== undefined) figures.amount = parse.net;
  if (parse.incomeTax !== undefined) figures.taxAmount = parse.incomeTax;
  if (parse.totalDeductions !== undefined) {
    figures.deductions = Math.max(0, Math.round((parse.totalDeductions - (parse.incomeTax ?? 0)) * 100) / 100);
  }
  return figures;
}

/** The breakdown text stored with the entry: JSON with the keys in a fixed order. */
export function payslipBreakdown(parse: PayslipParse): string {
  const ytd = Object.fromEntries(Object.entries(parse.ytd).filter(([, value]) => value !== undefined));
  return JSON.stringify({
    v: 1,
    earnings: parse.earnings,
    deductions: parse.deductions,
    ...(parse.gross === undefined ? {} : { gross: parse.gross }),
    ...(parse.totalDeductions === undefined ? {} : { totalDeductions: parse.totalDeductions }),
    ...(parse.net === undefined ? {} : { net: parse.net }),
    ...(Object.keys(ytd).length === 0 ? {} : { ytd }),
  });
}
