// parsePayslip: the tables, then the totals by their labels, the derived figures and the
// slip's own facts.
import { amountAfterLabel, isAmountText, parseAmount } from "../../amounts";
import type { DocumentInput, TextLine } from "../../document";
import { bankOf, employerOf, payDateOf, payMonthOf } from "./facts";
import { GROSS_LABEL, isIncomeTaxLabel, NET_LABEL, TOTAL_DEDUCTIONS_LABEL } from "./labels";
import { readTables, type Side, type TableLine, type Tables } from "./tables";
import { NET_MISMATCH_WARNING, type PayLine, type PayslipParse } from "./types";

const round2 = (value: number) => Math.round(value * 100) / 100;
const sum = (values: readonly number[]) => round2(values.reduce((total, value) => total + value, 0));
const agrees = (a: number, b: number) => Math.abs(a - b) <= 1;

// A month and year or a date inside a label ("Net Pay for July 2025") is no amount.
const DATE_WORDS =
  /\b(?:jan|feb|mar|apr|may|jun|jul|aug|sep|sept|oct|nov|dec)[a-z]*[\s,'’./-]*(?:\d{4}|\d{2})\b|\b\d{1,2}[-/.]\d{1,2}[-/.]\d{2,4}\b|\b\d{1,2}[-/.]\d{4}\b/gi;

/** Every value the lines give a label: after it on its line, or as the whole next line. */
function labelledValues(lines: readonly TextLine[], label: RegExp): number[] {
  const values: number[] = [];
  lines.forEach((line, i) => {
    const found = label.exec(line.text);
    if (!found) return;
    const rest = line.text.slice(found.index + found[0].length).replace(DATE_WORDS, " ");
    const after = amountAfterLabel(rest, /^/);
    if (after !== undefined) {
      values.push(after);
      return;
    }
    const next = lines[i + 1];
    if (next && isAmountText(next.text)) {
      const value = parseAmount(next.text);
      if (value !== undefined) values.push(value);
    }
  });
  return values;
}

/**
 * Arrears printed in a column of their own are paid on top of the month's figure; the table's
 * own total says whether this slip adds them in.
 */
function withArrears(lines: TableLine[], side: Side, total: number | undefined): TableLine[] {
  const own = lines.filter((line) => line.side === side);
  if (total === undefined || !own.some((line) => line.arrears)) return own;
  const plain = sum(own.map((line) => line.amount));
  const added = sum(own.map((line) => line.amount + (line.arrears ?? 0)));
  if (agrees(plain, total) || !agrees(added, total)) return own;
  return own.map((line) => ({ ...line, amount: round2(line.amount + (line.arrears ?? 0)) }));
}

function payLines(lines: readonly TableLine[]): PayLine[] {
  return lines
    .filter((line) => line.amount > 0 || (line.ytd ?? 0) > 0)
    .map((line) =>
      line.ytd === undefined
        ? { label: line.label, amount: line.amount }
        : { label: line.label, amount: line.amount, ytd: line.ytd },
    );
}

function fromTables(tables: Tables, parse: PayslipParse): void {
  if (tables.gross) {
    parse.gross = tables.gross.amount;
    if (tables.gross.ytd !== undefined) parse.ytd.gross = tables.gross.ytd;
  }
  if (tables.totalDeductions) {
    parse.totalDeductions = tables.totalDeductions.amount;
    if (tables.totalDeductions.ytd !== undefined) parse.ytd.deductions = tables.totalDeductions.ytd;
  }
  parse.earnings = payLines(withArrears(tables.lines, "earnings", parse.gross));
  parse.deductions = payLines(withArrears(tables.lines, "deductions", parse.totalDeductions));
}

function totalsByLabel(lines: readonly TextLine[], parse: PayslipParse): void {
  if (parse.gross === undefined) {
    const gross = labelledValues(lines, GROSS_LABEL).find((value) => value > 0);
    if (gross !== undefined) parse.gross = gross;
  }
  if (parse.totalDeductions === undefined) {
    const deductions = labelledValues(lines, TOTAL_DEDUCTIONS_LABEL).find((value) => value >= 0);
    if (deductions !== undefined) parse.totalDeductions = deductions;
  }
  if (parse.net === undefined) {
    const nets = labelledValues(lines, NET_LABEL).filter((value) => value > 0);
    // Where the slip prints its net pay more than once (in figures, in a summary box, a
    // rounded figure), the one that gross less deductions gives is the reading.
    const gross =
      parse.gross ?? (parse.earnings.length > 0 ? sum(parse.earnings.map((line) => line.amount)) : undefined);
    const deductions =
      parse.totalDeductions ??
      (parse.deductions.length > 0 ? sum(parse.deductions.map((line) => line.amount)) : undefined);
    const expected = gross !== undefined && deductions !== undefined ? round2(gross - deductions) : undefined;
    const net = (expected === undefined ? undefined : nets.find((value) => agrees(value, expected))) ?? nets[0];
    if (net !== undefined) parse.net = net;
  }
}

function derive(parse: PayslipParse): void {
  const taxLines = parse.deductions.filter((line) => isIncomeTaxLabel(line.label));
  if (taxLines.length > 0) {
    parse.incomeTax = sum(taxLines.map((line) => line.amount));
    const ytds = taxLines.filter((line) => line.ytd !== undefined);
    if (ytds.length > 0) parse.ytd.tax = sum(ytds.map((line) => line.ytd!));
  }
  if (parse.totalDeductions === undefined && parse.deductions.length > 0)
    parse.totalDeductions = sum(parse.deductions.map((line) => line.amount));
  if (parse.gross === undefined && parse.earnings.length > 0)
    parse.gross = sum(parse.earnings.map((line) => line.amount));
  if (parse.net === undefined && parse.gross !== undefined && parse.totalDeductions !== undefined) {
    parse.net = round2(parse.gross - parse.totalDeductions);
  }
  if (
    parse.gross !== undefined &&
    parse.totalDeductions !== undefined &&
    parse.net !== undefined &&
    !agrees(parse.gross - parse.totalDeductions, parse.net)
  ) {
    parse.warnings.push(NET_MISMATCH_WARNING);
  }
}

/** Reads a payslip PDF's lines; never fails on an unexpected layout, giving what it found. */
export function parsePayslipLines(lines: readonly TextLine[]): PayslipParse {
  const parse: PayslipParse = { earnings: [], deductions: [], ytd: {}, warnings: [] };
  fromTables(readTables(lines), parse);
  totalsByLabel(lines, parse);
  derive(parse);
  const month = payMonthOf(lines);
  if (month) {
    parse.month = month.month;
    parse.year = month.year;
  }
  const employer = employerOf(lines);
  if (employer) parse.employer = employer;
  const bank = bankOf(lines);
  if (bank) parse.bank = bank;
  const payDate = payDateOf(lines);
  if (payDate) parse.payDate = payDate;
  return parse;
}

export function parsePayslip(input: DocumentInput): PayslipParse {
  return parsePayslipLines(input.type === "pdf" ? input.lines : []);
}
