// Reading dates and amounts out of the free text of statement cells.
import { isAmountText, parseAmount } from "../../amounts";
import { parseDate } from "../../dates";
import type { PartialDate } from "./types";

const MONTH_WORD = "(?:jan|feb|mar|apr|may|jun|jul|aug|sep|sept|oct|nov|dec)[a-z]*";
const MONTHS = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"];

// Month-first dates ("Apr 01, 2025") come last: some card issuers print them.
const MONTH_FIRST = String.raw`${MONTH_WORD}[ -]\d{1,2},?[ -]\d{4}`;
const STATEMENT_DATE = String.raw`\b(?:\d{4}-\d{2}-\d{2}|\d{1,2}[-/.]\d{1,2}[-/.](?:\d{4}|\d{2})|\d{1,2}(?:st|nd|rd|th)?[-/ ]?${MONTH_WORD}[-/ ,]+(?:\d{4}|\d{2})|${MONTH_FIRST})\b`;
const MONEY_IN_TEXT = /[-+]?\s*(?:₹|rs\.?|inr)?\s*\d[\d,]*\.\d{1,2}(?:\s*(?:cr|dr)\b)?/i;
// A decimal part (also when Cr/Dr is glued straight to it, as in 1,234.00Cr) or a comma
// followed by two digits.
const MONEY_SHAPE = /\.\d{1,2}(?:\b|(?=[cd]r))|\d,\d{2}/i;
const MASKED_NUMBER = /[\dXx*•]{2,}(?:[ -][\dXx*•]{2,})*/;

/** Every date in the text that reads as one, in order. */
export function datesIn(text: string): string[] {
  const found: string[] = [];
  for (const match of text.matchAll(new RegExp(STATEMENT_DATE, "gi"))) {
    const date = parseDate(match[0]);
    if (date) found.push(date);
  }
  return found;
}

/**
 * An amount text as the amount readers take it: "(Dr)" and "(Cr)" after the number read as a
 * plain Dr or Cr, and a lone capital D or C after it (some card statements) likewise.
 */
export function moneyText(text: string): string {
  return (
    text
      .trim()
      // ".83": paise without the rupee digit.
      .replace(/^([-+(]?\s*)\.(?=\d{1,2}\b)/, "$10.")
      .replace(/\s*\(\s*(cr|dr)\s*\)\.?$/i, " $1")
      .replace(/(\d)\s+([CD])$/, (_all, digit: string, letter: string) => `${digit} ${letter}r`)
      .replace(TRAILING_SIGN, (_all, body: string, sign: string) => `${sign}${body}`)
  );
}

// Older core-banking systems print the sign after the number: "500.00-" for money out, "500.00+"
// for money in, and a negative balance as "1,200.00-".
const TRAILING_SIGN = /^((?:₹|rs\.?|inr)?\s*\d[\d,]*(?:\.\d{1,2})?)\s*([-+])$/i;

/** A whole text that is an amount with paise or digit grouping, so not a year or a count. */
export function looksLikeMoney(text: string): boolean {
  const trimmed = moneyText(text);
  return isAmountText(trimmed) && MONEY_SHAPE.test(trimmed);
}

// A sign, a rupee marker or a trailing Cr/Dr: what sets "- Rs.500" or "500 Dr" apart from a count
// or a year printed nearby.
const AMOUNT_MARK = /^[-+(]|₹|\brs\.?|\binr\b|(?:cr|dr)\.?$/i;

/**
 * An amount without paise or grouping that still says it is money: a sign, a rupee marker or
 * Cr/Dr. Wallets and some banks print whole rupees that way ("- Rs.500", "+ ₹1200", "500 Dr").
 */
export function looksLikeMarkedAmount(text: string): boolean {
  const trimmed = moneyText(text);
  return isAmountText(trimmed) && AMOUNT_MARK.test(trimmed);
}

/** The first amount with a decimal part in free text, dates left out. */
export function moneyAmountIn(text: string): number | undefined {
  const withoutDates = text.replace(new RegExp(STATEMENT_DATE, "gi"), " ");
  const match = MONEY_IN_TEXT.exec(withoutDates);
  if (!match) return undefined;
  const value = parseAmount(match[0]);
  // A minus printed after the number ("1,200.00-") makes it negative, as one before it does.
  const after = withoutDates.slice(match.index + match[0].length);
  return value !== undefined && /^-(?![\d.])/.test(after) && !/^\s*[-(]/.test(match[0]) ? -Math.abs(value) : value;
}

/** The last four digits of the first (possibly masked) number in the text. */
export function lastFourDigits(text: string): string | undefined {
  const match = MASKED_NUMBER.exec(text);
  if (!match) return undefined;
  const digits = match[0].replace(/\D/g, "");
  return digits.length >= 4 ? digits.slice(-4) : undefined;
}

// A number and nothing else: under a money column it is money even without paise ("10000").
const BARE_NUMBER = /^[-+]?\(?\d[\d,]*(?:\.\d{1,2})?\)?$/;
export const isBareNumber = (text: string) => BARE_NUMBER.test(text.trim());

/** True when the amount text carries its direction: a sign, brackets or Cr/Dr. */
export function isSignedAmountText(text: string): boolean {
  const trimmed = text.trim();
  return /^[-+(]/.test(trimmed) || /(?:cr|dr)\.?$/i.test(trimmed);
}

export type LeadingDate = { date: string; rest: string } | { partial: PartialDate; rest: string };

const FULL_DATE_FORMS = [
  /^\d{4}-\d{2}-\d{2}\b/,
  /^\d{1,2}[-/.]\d{1,2}[-/.](?:\d{4}|\d{2})(?![\d/])/,
  new RegExp(String.raw`^\d{1,2}(?:st|nd|rd|th)?[-/ ]?${MONTH_WORD}[-/ ,]+(?:\d{4}|\d{2})(?!\d)`, "i"),
  new RegExp(String.raw`^${MONTH_FIRST}(?!\d)`, "i"),
];
const PARTIAL_DATE = new RegExp(String.raw`^(\d{1,2})[- ](${MONTH_WORD})(?![a-z])`, "i");
// "Apr 01" as card issuers print it; the month spelt exactly (so a narration such as "Mayur 12"
// is not a date) and no year after the day (that is a full date).
const MONTH_NAME =
  "jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sept?(?:ember)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?";
// "05/12" in passbooks that print the year only in the period; day first, as Indian banks print.
const PARTIAL_NUMERIC = /^(\d{1,2})[/-](\d{1,2})(?![\d/.:-])(?=\s|$)/;
const PARTIAL_MONTH_FIRST = new RegExp(String.raw`^(${MONTH_NAME})\.?[ -](\d{1,2})(?![\d,/.:-])(?!\s+\d{4}\b)`, "i");

/** A date at the very start of a cell's text, with the text after it. */
export function readLeadingDate(text: string): LeadingDate | undefined {
  const trimmed = text.trim();
  for (const form of FULL_DATE_FORMS) {
    const match = form.exec(trimmed);
    if (!match) continue;
    const date = parseDate(match[0]);
    if (date) return { date, rest: trimmed.slice(match[0].length).trim() };
  }
  const partial = PARTIAL_DATE.exec(trimmed);
  const monthFirst = partial ? undefined : PARTIAL_MONTH_FIRST.exec(trimmed);
  const found = partial ?? monthFirst;
  if (found) {
    const [dayText, monthText] = partial ? [partial[1]!, partial[2]!] : [monthFirst![2]!, monthFirst![1]!];
    const day = Number(dayText);
    const month = MONTHS.indexOf(monthText.slice(0, 3).toLowerCase()) + 1;
    if (day >= 1 && day <= 31 && month >= 1) {
      return { partial: { day, month }, rest: trimmed.slice(found[0].length).trim() };
    }
  }
  const numeric = PARTIAL_NUMERIC.exec(trimmed);
  if (numeric) {
    const day = Number(numeric[1]);
    const month = Number(numeric[2]);
    if (day >= 1 && day <= 31 && month >= 1 && month <= 12) {
      return { partial: { day, month }, rest: trimmed.slice(numeric[0].length).trim() };
    }
  }
  return undefined;
}

export function startsWithDate(text: string): boolean {
  return readLeadingDate(text) !== undefined;
}

// A trailing am/pm may stand apart ("10:30 AM"), and a cell may hold only the time.
const LEADING_TIME = /^\d{1,2}:\d{2}(?::\d{2})?(?:\s*[ap]m)?(?:\s+|$)/i;

export function withoutLeadingTimes(text: string): string {
  let rest = text.trim();
  for (let match = LEADING_TIME.exec(rest); match && match[0] !== ""; match = LEADING_TIME.exec(rest)) {
    rest = rest.slice(match[0].length).trim();
  }
  return rest;
}

/** "dr" or "cr" for a cell that only says which: Dr, CR., (Dr), or a lone capital D or C. */
export function drcrWord(text: string): "dr" | "cr" | undefined {
  const match = /^\(?\s*(dr|cr)\s*\)?\.?$/i.exec(text.trim());
  if (match) return match[1]!.toLowerCase() as "dr" | "cr";
  if (text.trim() === "D") return "dr";
  if (text.trim() === "C") return "cr";
  return undefined;
}

/** Rounded to hundredths, halves away from zero (and 1.005 counts as a half). */
export function round2(value: number): number {
  const scaled = Math.round(Number((Math.abs(value) * 100).toPrecision(15)));
  const result = (Math.sign(value) * scaled) / 100;
  return result === 0 ? 0 : result;
}
