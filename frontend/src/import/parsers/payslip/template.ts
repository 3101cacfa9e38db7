// Payslips read by a taught format: its raw texts turned into the same result.
import { parseAmount } from "../../amounts";
import { findDateIn, parseDate } from "../../dates";
import type { TemplateValues } from "../../registry";
import { payMonthIn } from "./month";
import type { PayLine, PayslipParse } from "./types";

function field(values: Record<string, string>, key: string): string | undefined {
  return key in values ? values[key] : undefined;
}

const amountOf = (text: string | undefined) => (text === undefined ? undefined : parseAmount(text.trim()));

export function payslipFromTemplate(values: TemplateValues): PayslipParse {
  const fields = values.fields;
  const parse: PayslipParse = { earnings: [], deductions: [], ytd: {}, warnings: [] };
  const employer = field(fields, "employer")?.trim();
  if (employer) parse.employer = employer;
  const bank = field(fields, "bank")?.trim();
  if (bank) parse.bank = bank;
  const period = field(fields, "period");
  const month = period === undefined ? undefined : payMonthIn(period);
  if (month) {
    parse.month = month.month;
    parse.year = month.year;
  }
  const payDateText = field(fields, "payDate");
  const payDate = payDateText === undefined ? undefined : (parseDate(payDateText) ?? findDateIn(payDateText));
  if (payDate) parse.payDate = payDate;
  for (const key of ["gross", "totalDeductions", "incomeTax", "net"] as const) {
    const value = amountOf(field(fields, key));
    if (value !== undefined) parse[key] = value;
  }
  for (const row of values.rows) {
    const line = (labelKey: string, amountKey: string): PayLine | undefined => {
      const label = field(row, labelKey)?.replace(/\s+/g, " ").trim();
      const amount = amountOf(field(row, amountKey));
      return label && amount !== undefined && amount > 0 ? { label, amount } : undefined;
    };
    const earning = line("earning", "earningAmount");
    if (earning) parse.earnings.push(earning);
    const deduction = line("deduction", "deductionAmount");
    if (deduction) parse.deductions.push(deduction);
  }
  if (parse.net === undefined && parse.gross !== undefined && parse.totalDeductions !== undefined) {
    parse.net = Math.round((parse.gross - parse.totalDeductions) * 100) / 100;
  }
  return parse;
}
