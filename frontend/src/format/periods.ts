// The period vocabulary of every screen: the presets a person picks ("All", "1M", …), the
// custom span of months, financial years and month keys, with one table of month names.
//
// A month is counted as one number (year × 12 + month − 1), so ranges, lengths and "one period
// earlier" are plain arithmetic. Screens that count whole calendar months use `periodMonths`;
// screens whose "1M" means "since this day last month" use `periodDates`.

export const MONTH_NAMES_SHORT = [
  "Jan",
  "Feb",
  "Mar",
  "Apr",
  "May",
  "Jun",
  "Jul",
  "Aug",
  "Sep",
  "Oct",
  "Nov",
  "Dec",
] as const;
export const MONTH_NAMES_LONG = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
] as const;

export type PeriodId = "All" | "1M" | "3M" | "12M" | "1Y" | "3Y" | "5Y" | "Current FY" | "Previous FY" | "Custom";

/** The presets of the screens that count months: Expense, Mapper, Account, Income. */
export const MONTH_PERIODS: readonly PeriodId[] = ["All", "1M", "3M", "12M", "Current FY", "Previous FY", "Custom"];
/** The presets of the screens that look years back (Investments). */
export const YEAR_PERIODS: readonly PeriodId[] = ["All", "1Y", "3Y", "5Y", "Current FY", "Previous FY", "Custom"];

const MONTHS_BACK: Partial<Record<PeriodId, number>> = { "1M": 1, "3M": 3, "12M": 12, "1Y": 12, "3Y": 36, "5Y": 60 };

/** The custom pickers' values: a four-digit year or "", a month "1"–"12" or "". */
export interface CustomPeriod {
  fromYear: string;
  fromMonth: string;
  toYear: string;
  toMonth: string;
}

export const NO_CUSTOM: CustomPeriod = { fromYear: "", fromMonth: "", toYear: "", toMonth: "" };

/** Inclusive month numbers; null is an open end. */
export interface MonthRange {
  first: number | null;
  last: number | null;
}

/** Inclusive calendar days (YYYY-MM-DD); null is an open end. */
export interface DateRange {
  first: string | null;
  last: string | null;
}

export const monthNumber = (year: number, monthIndex: number): number => year * 12 + monthIndex;

export function monthOf(date: Date): number {
  return monthNumber(date.getFullYear(), date.getMonth());
}

/** The month number of a "YYYY-MM-DD" or "YYYY-MM" text; null when it is not one. */
export function monthOfIso(iso: string): number | null {
  const match = /^(\d{4})-(\d{2})(?:-\d{2})?$/.exec(iso.trim());
  if (!match) return null;
  const month = Number(match[2]);
  return month >= 1 && month <= 12 ? monthNumber(Number(match[1]), month - 1) : null;
}

/** "2025-03" for a month number. */
export function monthKey(month: number): string {
  const year = Math.floor(month / 12);
  return `${String(year).padStart(4, "0")}-${String(month - year * 12 + 1).padStart(2, "0")}`;
}

/** The start year of the financial year holding the date: April opens it, so January to March belong to the year before. */
export function financialYearStart(date: Date): number {
  return date.getMonth() < 3 ? date.getFullYear() - 1 : date.getFullYear();
}

/** The same for a "YYYY-MM-DD" or "YYYY-MM" text; null when it is not one. */
export function financialYearOfIso(iso: string): number | null {
  const month = monthOfIso(iso);
  if (month === null) return null;
  const year = Math.floor(month / 12);
  return month - year * 12 < 3 ? year - 1 : year;
}

/** "FY 2025-26" for the year that starts in April 2025. */
export function financialYearLabel(startYear: number): string {
  return `FY ${startYear}-${String((startYear + 1) % 100).padStart(2, "0")}`;
}

export function financialYearMonths(startYear: number): { first: number; last: number } {
  return { first: monthNumber(startYear, 3), last: monthNumber(startYear + 1, 2) };
}

export function financialYearDates(startYear: number): { first: string; last: string } {
  return { first: `${startYear}-04-01`, last: `${startYear + 1}-03-31` };
}

function customMonthIndex(text: string, fallback: number): number {
  const month = Number(text);
  return text !== "" && Number.isInteger(month) && month >= 1 && month <= 12 ? month - 1 : fallback;
}

/** The custom span in months: an empty month is January at the start and December at the end; an empty year leaves that end open. */
function customMonths(custom: CustomPeriod): MonthRange {
  const first =
    custom.fromYear === "" ? null : monthNumber(Number(custom.fromYear), customMonthIndex(custom.fromMonth, 0));
  const last = custom.toYear === "" ? null : monthNumber(Number(custom.toYear), customMonthIndex(custom.toMonth, 11));
  return { first, last };
}

/**
 * The period as whole calendar months: "1M" is this month, "3M" and "12M" (and the year
 * presets) end with it, a financial year runs April to March.
 */
export function periodMonths(period: PeriodId, custom: CustomPeriod, today: Date): MonthRange {
  const current = monthOf(today);
  const back = MONTHS_BACK[period];
  if (back !== undefined) return { first: current - back + 1, last: current };
  switch (period) {
    case "Current FY":
      return financialYearMonths(financialYearStart(today));
    case "Previous FY":
      return financialYearMonths(financialYearStart(today) - 1);
    case "Custom":
      return customMonths(custom);
    default:
      return { first: null, last: null };
  }
}

const pad2 = (value: number) => String(value).padStart(2, "0");
const isoOf = (date: Date) =>
  `${String(date.getFullYear()).padStart(4, "0")}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;

// The same day some months back; a day the shorter month lacks becomes its last day
// (31 May less three months is 28 or 29 February, not 2 or 3 March).
function sameDayMonthsBack(today: Date, months: number): Date {
  const target = new Date(today.getFullYear(), today.getMonth() - months, 1);
  const lastDay = new Date(target.getFullYear(), target.getMonth() + 1, 0).getDate();
  target.setDate(Math.min(today.getDate(), lastDay));
  return target;
}

/**
 * The period as calendar days: "1M", "3M", "12M" and the year presets run from the same day
 * that many months earlier to today; financial years and custom spans cover whole months.
 */
export function periodDates(period: PeriodId, custom: CustomPeriod, now: Date): DateRange {
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  const back = MONTHS_BACK[period];
  if (back !== undefined) return { first: isoOf(sameDayMonthsBack(today, back)), last: isoOf(today) };
  if (period === "All") return { first: null, last: null };
  const months = period === "Custom" ? customMonths(custom) : periodMonths(period, custom, today);
  return {
    first: months.first === null ? null : `${monthKey(months.first)}-01`,
    last: months.last === null ? null : lastDayOfMonth(months.last),
  };
}

function lastDayOfMonth(month: number): string {
  const year = Math.floor(month / 12);
  const index = month - year * 12;
  const day = new Date(year, index + 1, 0).getDate();
  return `${monthKey(month)}-${pad2(day)}`;
}

/** Whether a month lies in the range; a month that could not be read (null, NaN) shows only when the range is open on both ends. */
export function inMonthRange(month: number | null, range: MonthRange): boolean {
  if (range.first === null && range.last === null) return true;
  if (month === null || Number.isNaN(month)) return false;
  return (range.first === null || month >= range.first) && (range.last === null || month <= range.last);
}

/** Whether a calendar day lies in the range; a date that cannot be read always passes. */
export function inDateRange(date: string, range: DateRange): boolean {
  if (range.first === null && range.last === null) return true;
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date.trim());
  if (!match) return true;
  const day = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  if (day.getMonth() !== Number(match[2]) - 1 || day.getDate() !== Number(match[3])) return true;
  const text = isoOf(day);
  return (range.first === null || text >= range.first) && (range.last === null || text <= range.last);
}

/**
 * The years the custom pickers offer, newest first: this one back to the year of the earliest
 * record (an ISO date), and never fewer than this year and the six before it.
 */
export function customYears(today: Date, earliest?: string | null): number[] {
  const current = today.getFullYear();
  const match = /^(\d{4})-/.exec(earliest ?? "");
  const first = Math.min(current - 6, match ? Number(match[1]) : current);
  return Array.from({ length: current - first + 1 }, (_, i) => current - i);
}

/** The earliest ISO date among records' dates; null when there is none. */
export function earliestDate(dates: Iterable<string>): string | null {
  let first: string | null = null;
  for (const date of dates) if (/^\d{4}-/.test(date) && (first === null || date < first)) first = date;
  return first;
}

/** How many months a bounded range spans; null for an open one. */
export function monthCount(range: MonthRange): number | null {
  return range.first === null || range.last === null ? null : range.last - range.first + 1;
}
