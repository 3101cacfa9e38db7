// Fixed deposit advices and receipts: principal, dates, maturity amount, rate and bank, read
// next to (or under) their printed labels.
import { parseAmount } from "../../amounts";
import { findDateIn, parseDate } from "../../dates";
import { type DocumentInput, type TextLine, documentText } from "../../document";
import type { TemplateValues } from "../../registry";
import type { DepositAdvice } from "./types";

export const ADVICE_LABELS = {
  maturityAmount: /\b(maturity (amount|value|proceeds)|amount (payable )?(on|at) maturity|maturity amt)\b/i,
  maturityDate: /\b(maturity date|date of maturity|matures on|due date)\b/i,
  principal:
    /\b(principal( amount)?|deposit amount|amount of deposit|deposited amount|fd amount|investment amount|amount deposited|deposit value)\b/i,
  startDate:
    /\b(deposit date|date of deposit|start date|value date|opening date|open date|date of opening|effective date|issue date|date of issue|booking date)\b/i,
  rate: /\b(rate of interest|interest rate|roi|rate)\b/i,
  tenure: /\b(tenure|period|term)\b/i,
} as const;

const LEAD_RUN = /^[ :.\-–)₹]+(?=[\p{L}\p{N}(])/u;
const AMOUNT_IN = /(?:₹|rs\.?|inr)?\s*\d[\d,]*(?:\.\d{1,2})?/i;
const RATE_NUMBER = /(\d{1,2}(?:\.\d{1,3})?)\s*%?/;
const RATE_MARK = /%|p\.\s?a\.?|per annum/i;
const BANK =
  /\b(?:bank name\s*[:-]\s*)?([A-Z][A-Za-z&.-]*(?: [A-Z][A-Za-z&.-]*)* (?:Bank|Finance|Financial Services)(?: (?:Ltd|Limited))?\.?)/;

// Letterheads print the name in capitals: HDFC BANK LTD reads as HDFC Bank Ltd.
function capitalised(text: string): string {
  return text.replace(/\b(BANK|FINANCE|FINANCIAL SERVICES|LTD|LIMITED)\b/g, (word) =>
    word.toLowerCase().replace(/\b[a-z]/g, (c) => c.toUpperCase()),
  );
}

// Short capitals are initials (HDFC, SBI, IDFC); longer ones are words, ICICI aside.
function titleWords(name: string): string {
  return name.replace(/\b[A-Z]{5,}\b/g, (word) => (word === "ICICI" ? word : word[0] + word.slice(1).toLowerCase()));
}

function overlap(a: { x: number; w: number }, b: { x: number; w: number }): number {
  return Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
}

/** The texts a label's value may be: after it in its cell, the next cell, the cell below. */
function candidates(lines: readonly TextLine[], index: number, label: RegExp, skipCell?: RegExp): string[] {
  const line = lines[index]!;
  const out: string[] = [];
  line.cells.forEach((cell, c) => {
    const match = label.exec(cell.text);
    if (!match || skipCell?.test(cell.text)) return;
    const after = cell.text
      .slice(match.index + match[0].length)
      .replace(LEAD_RUN, "")
      .trim()
      .replace(/^[:\-– ]+/, "");
    if (after !== "") out.push(after);
    const next = line.cells[c + 1];
    if (next) out.push(next.text);
    const below = lines[index + 1];
    if (below && below.page === line.page) {
      let best: { text: string; by: number } | undefined;
      for (const other of below.cells) {
        const by = overlap(cell, other);
        if (by > 0 && (!best || by > best.by)) best = { text: other.text, by };
      }
      if (best) out.push(best.text);
    }
  });
  return out;
}

function amountIn(text: string): number | undefined {
  const match = AMOUNT_IN.exec(text);
  if (!match) return undefined;
  const value = parseAmount(match[0].trim());
  return value !== undefined && value > 0 ? value : undefined;
}

function rateIn(text: string): number | undefined {
  if (!RATE_MARK.test(text)) return undefined;
  const match = RATE_NUMBER.exec(text);
  if (!match) return undefined;
  const value = Number(match[1]);
  return value > 0 && value < 25 ? value : undefined;
}

interface Tenure {
  months: number;
  days: number;
}

function tenureIn(text: string): Tenure | undefined {
  const years = /(\d+)\s*y(ea)?rs?/i.exec(text);
  const months = /(\d+)\s*m(on)?ths?/i.exec(text);
  const days = /(\d+)\s*d(ay)?s?\b/i.exec(text);
  if (!years && !months && !days) return undefined;
  return { months: Number(years?.[1] ?? 0) * 12 + Number(months?.[1] ?? 0), days: Number(days?.[1] ?? 0) };
}

/** The start date moved on by whole months and days; a day past a month's end runs on. */
export function addTenure(start: string, tenure: Tenure): string | undefined {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(start);
  if (!match) return undefined;
  const date = new Date(
    Date.UTC(Number(match[1]), Number(match[2]) - 1 + tenure.months, Number(match[3]) + tenure.days),
  );
  return date.toISOString().slice(0, 10);
}

type DateKey = "maturityDate" | "startDate";
type AmountKey = "maturityAmount" | "principal";

export function readDepositAdvice(lines: readonly TextLine[]): DepositAdvice {
  const advice: DepositAdvice = {};
  let tenure: Tenure | undefined;
  lines.forEach((line, index) => {
    for (const key of ["maturityAmount", "maturityDate", "principal", "startDate"] as const) {
      if (advice[key] !== undefined || !ADVICE_LABELS[key].test(line.text)) continue;
      // "Maturity amount of deposit" names no principal; "Deposit Amount" beside a maturity
      // amount on the same line still does, so the test is made cell by cell.
      const found = candidates(
        lines,
        index,
        ADVICE_LABELS[key],
        key === "principal" ? ADVICE_LABELS.maturityAmount : undefined,
      );
      if (key === "maturityDate" || key === "startDate") {
        const date = found.map(findDateIn).find((value) => value !== undefined);
        if (date) advice[key as DateKey] = date;
      } else {
        const amount = found.map(amountIn).find((value) => value !== undefined);
        if (amount !== undefined) advice[key as AmountKey] = amount;
      }
    }
    if (advice.interestRate === undefined && ADVICE_LABELS.rate.test(line.text)) {
      const rate = candidates(lines, index, ADVICE_LABELS.rate)
        .map(rateIn)
        .find((value) => value !== undefined);
      if (rate !== undefined) advice.interestRate = rate;
    }
    if (!tenure && ADVICE_LABELS.tenure.test(line.text)) {
      tenure = candidates(lines, index, ADVICE_LABELS.tenure)
        .map(tenureIn)
        .find((value) => value !== undefined);
    }
    if (advice.bank === undefined && index < 15) {
      const bank = BANK.exec(line.text);
      const shouted = bank ? undefined : BANK.exec(capitalised(line.text));
      if (bank) advice.bank = bank[1]!;
      else if (shouted) advice.bank = titleWords(shouted[1]!);
    }
  });
  if (!advice.maturityDate && advice.startDate && tenure) {
    const maturity = addTenure(advice.startDate, tenure);
    if (maturity) advice.maturityDate = maturity;
  }
  return advice;
}

const FIELD_KEYS = ["maturityAmount", "maturityDate", "principal", "startDate"] as const;

/** The generic advice format's score: the labels it finds, more when it says it is a deposit. */
export function depositAdviceScore(input: DocumentInput): number {
  if (input.type !== "pdf") return 0;
  const text = documentText(input);
  const present = FIELD_KEYS.filter((key) => ADVICE_LABELS[key].test(text));
  if (present.length < 2 || !(present.includes("maturityAmount") || present.includes("maturityDate"))) return 0;
  const deposit = /fixed deposit|term deposit|\bfd\b|deposit advice|deposit receipt/.test(text) ? 0.1 : 0;
  return Math.min(0.7, 0.3 + 0.1 * present.length + deposit);
}

function templateDate(text: string | undefined): string | undefined {
  if (text === undefined) return undefined;
  return parseDate(text) ?? findDateIn(text);
}

export function depositAdviceFromTemplate(values: TemplateValues): DepositAdvice {
  const fields = values.fields;
  const get = (key: string) => (key in fields ? fields[key] : undefined);
  const advice: DepositAdvice = {};
  const bank = get("bank")?.trim();
  if (bank) advice.bank = bank;
  const principal = parseAmount(get("principal")?.trim());
  if (principal !== undefined) advice.principal = principal;
  const maturityAmount = parseAmount(get("maturityAmount")?.trim());
  if (maturityAmount !== undefined) advice.maturityAmount = maturityAmount;
  const startDate = templateDate(get("startDate"));
  if (startDate) advice.startDate = startDate;
  const maturityDate = templateDate(get("maturityDate"));
  if (maturityDate) advice.maturityDate = maturityDate;
  const rate = /(\d{1,2}(?:\.\d{1,3})?)/.exec(get("rate") ?? "");
  if (rate) advice.interestRate = Number(rate[1]);
  return advice;
}
