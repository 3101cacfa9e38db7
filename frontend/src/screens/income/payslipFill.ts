// Filling the entry dialog from a read payslip: which fields, in which order, and the note that
// says what was filled.
import type { IncomeStream } from "../../core/income";
import { incomeFigures, type PayslipParse, payslipBreakdown } from "../../import/parsers/payslip";
import { type EntryValues, withStream } from "./form";
import { BANKS } from "./model";

export const READING_PAYSLIP = "Reading payslip...";
export const UNREADABLE_PAYSLIP = "Couldn't read this payslip - fill the fields in manually.";
export const UNKNOWN_PAYSLIP =
  "Couldn't recognise this payslip's layout - fill the fields in manually, or teach the app this format.";
export const LOCKED_PAYSLIP_HINT = "This payslip is password-protected.";
export const LOCKED_PAYSLIP_NAME = "Payslip";

const COMPANY_WORDS = /\b(?:pvt|private|ltd|limited|llp|inc|india)\b/g;

/** A name as employers and streams are compared: lower case, company words gone, letters and digits only. */
export function comparableName(name: string): string {
  return name
    .toLowerCase()
    .replace(COMPANY_WORDS, " ")
    .replace(/[^\p{L}\p{N}]/gu, "");
}

/** The one stream whose name fits the employer; none when no stream or several do. */
export function streamForEmployer(
  employer: string | undefined,
  streams: readonly IncomeStream[],
): IncomeStream | undefined {
  if (!employer) return undefined;
  const wanted = comparableName(employer);
  if (wanted.length < 3) return undefined;
  const fitting = streams.filter((stream) => {
    const name = comparableName(stream.name);
    return name.length >= 3 && (name.includes(wanted) || wanted.includes(name));
  });
  return fitting.length === 1 ? fitting[0] : undefined;
}

function bankFor(bank: string | undefined): string | undefined {
  if (!bank) return undefined;
  const printed = bank.toLowerCase();
  return BANKS.filter((name) => name !== "None" && name !== "Other").find((name) => {
    const known = name.toLowerCase();
    return known === printed || known.includes(printed) || printed.includes(known);
  });
}

export interface PayslipFill {
  values: EntryValues;
  /** What was filled, in order ("stream (Acme)", "pay month", …). */
  filled: string[];
}

/** `years` are the dialog's years (this one and the six before). */
export function fillFromPayslip(
  parse: PayslipParse,
  values: EntryValues,
  streams: readonly IncomeStream[],
  years: readonly number[],
): PayslipFill {
  let next = { ...values };
  const filled: string[] = [];
  const stream = streamForEmployer(parse.employer, streams);
  if (stream) {
    next = withStream(next, stream);
    filled.push(`stream (${stream.name})`);
  }
  if (parse.month !== undefined && parse.year !== undefined && years.includes(parse.year)) {
    next.month = String(parse.month);
    next.year = String(parse.year);
    filled.push("pay month");
    const pay = parse.payDate && /^(\d{4})-(\d{2})-(\d{2})$/.exec(parse.payDate);
    if (pay && Number(pay[1]) === parse.year && Number(pay[2]) === parse.month) {
      next.day = pay[3]!;
      filled.push("day");
    }
  }
  const figures = incomeFigures(parse);
  if (figures.amount !== undefined && figures.amount > 0) {
    next.received = String(figures.amount);
    filled.push("received (net pay)");
  }
  if (figures.deductions !== undefined) {
    next.deductions = figures.deductions === 0 ? "" : String(figures.deductions);
    filled.push("deductions");
  }
  if (figures.taxAmount !== undefined && figures.taxAmount > 0) {
    next.tax = "taxed";
    next.taxAmount = String(figures.taxAmount);
    filled.push("tax");
  }
  const bank = bankFor(parse.bank);
  if (bank) {
    next.source = "account";
    next.bank = bank;
    filled.push("bank");
  }
  if (parse.earnings.length > 0 || parse.deductions.length > 0) {
    next.breakdown = payslipBreakdown(parse);
    filled.push("earnings & deductions breakdown");
  }
  return { values: next, filled };
}

export function fillMessage(filled: readonly string[], formatName: string, savedLabel: string | undefined): string {
  const told =
    filled.length === 0
      ? UNREADABLE_PAYSLIP
      : `Filled from payslip: ${filled.join(", ")}. Read as: ${formatName}. Check them before saving.`;
  return savedLabel === undefined ? told : `${told} Unlocked with saved password '${savedLabel}'.`;
}

export interface BreakdownLine {
  label: string;
  amount: number;
  ytd?: number;
}

export interface Breakdown {
  earnings: BreakdownLine[];
  deductions: BreakdownLine[];
  gross?: number;
  totalDeductions?: number;
  ytd: { gross?: number; deductions?: number };
}

const isNumber = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);

function lines(value: unknown): BreakdownLine[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((line: unknown): BreakdownLine[] => {
    if (typeof line !== "object" || line === null) return [];
    const { label, amount, ytd } = line as Record<string, unknown>;
    if (typeof label !== "string" || !isNumber(amount)) return [];
    return [isNumber(ytd) ? { label, amount, ytd } : { label, amount }];
  });
}

/** The stored breakdown text read back for display; null when it is empty or not ours. */
export function readBreakdown(text: string): Breakdown | null {
  if (text.trim() === "") return null;
  let data: unknown;
  try {
    data = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof data !== "object" || data === null) return null;
  const record = data as Record<string, unknown>;
  const ytd = (typeof record.ytd === "object" && record.ytd !== null ? record.ytd : {}) as Record<string, unknown>;
  const breakdown: Breakdown = { earnings: lines(record.earnings), deductions: lines(record.deductions), ytd: {} };
  if (isNumber(record.gross)) breakdown.gross = record.gross;
  if (isNumber(record.totalDeductions)) breakdown.totalDeductions = record.totalDeductions;
  if (isNumber(ytd.gross)) breakdown.ytd.gross = ytd.gross;
  if (isNumber(ytd.deductions)) breakdown.ytd.deductions = ytd.deductions;
  return breakdown.earnings.length > 0 || breakdown.deductions.length > 0 ? breakdown : null;
}
