// Periods are whole calendar months. A month is counted as one number (year × 12 + month − 1)
// so that ranges, lengths and "one period earlier" are plain arithmetic.

export type PeriodKey = "All" | "1M" | "3M" | "12M" | "Current FY" | "Previous FY" | "Custom";

export const PERIODS: readonly PeriodKey[] = ["All", "1M", "3M", "12M", "Current FY", "Previous FY", "Custom"];
export const DEFAULT_PERIOD: PeriodKey = "1M";

/** The custom pickers' values: a four-digit year or "", a month 1–12 as text or "". */
export interface CustomMonths {
  fromYear: string;
  fromMonth: string;
  toYear: string;
  toMonth: string;
}

export const NO_CUSTOM: CustomMonths = { fromYear: "", fromMonth: "", toYear: "", toMonth: "" };

/** Inclusive month numbers; null is an open end. */
export interface MonthRange {
  first: number | null;
  last: number | null;
}

export const monthNumber = (year: number, monthIndex: number) => year * 12 + monthIndex;

export function monthOf(date: Date): number {
  return monthNumber(date.getFullYear(), date.getMonth());
}

/** The month number of a "YYYY-MM-DD" (or "YYYY-MM") text; NaN when it is not one. */
export function monthOfIso(iso: string): number {
  const year = Number(iso.slice(0, 4));
  const month = Number(iso.slice(5, 7));
  if (iso.length < 7 || iso[4] !== "-" || !Number.isInteger(year) || !(month >= 1 && month <= 12)) return Number.NaN;
  return monthNumber(year, month - 1);
}

/** "2025-03" for a month number. */
export function monthKey(month: number): string {
  const year = Math.floor(month / 12);
  return `${String(year).padStart(4, "0")}-${String((month % 12) + 1).padStart(2, "0")}`;
}

// April opens the financial year: January to March still belong to the one that began the
// April before.
function financialYearStart(today: Date): number {
  return today.getMonth() < 3 ? today.getFullYear() - 1 : today.getFullYear();
}

export function periodRange(period: PeriodKey, custom: CustomMonths, today: Date): MonthRange {
  const current = monthOf(today);
  switch (period) {
    case "All":
      return { first: null, last: null };
    case "1M":
      return { first: current, last: current };
    case "3M":
      return { first: current - 2, last: current };
    case "12M":
      return { first: current - 11, last: current };
    case "Current FY": {
      const start = financialYearStart(today);
      return { first: monthNumber(start, 3), last: monthNumber(start + 1, 2) };
    }
    case "Previous FY": {
      const start = financialYearStart(today) - 1;
      return { first: monthNumber(start, 3), last: monthNumber(start + 1, 2) };
    }
    case "Custom": {
      const first = custom.fromYear === "" ? null : monthNumber(Number(custom.fromYear), monthIndex(custom.fromMonth, 0));
      const last = custom.toYear === "" ? null : monthNumber(Number(custom.toYear), monthIndex(custom.toMonth, 11));
      return { first, last };
    }
  }
}

function monthIndex(text: string, fallback: number): number {
  return text === "" ? fallback : Number(text) - 1;
}

export function inRange(month: number, range: MonthRange): boolean {
  return (range.first === null || month >= range.first) && (range.last === null || month <= range.last);
}

export interface MonthsInView {
  first: number;
  last: number;
  /** Never below 0. */
  count: number;
}

/**
 * The months the figures speak for: from the later of the period's start and the first month
 * with data (or this month, when there is none yet), to the earlier of the period's end and
 * this month. Budgets are multiplied by `count`.
 */
export function monthsInView(range: MonthRange, oldestMonth: number | null, today: Date): MonthsInView {
  const current = monthOf(today);
  const dataStart = oldestMonth === null ? current : Math.min(oldestMonth, current);
  const first = range.first === null ? dataStart : Math.max(range.first, dataStart);
  const last = range.last === null ? current : Math.min(range.last, current);
  return { first, last, count: Math.max(0, last - first + 1) };
}

export interface PreviousPeriod {
  first: number;
  last: number;
  /** The month one period-length before this one: only its days up to today's day count. */
  partialMonth: number;
  partialDay: number;
}

/**
 * The period just before a bounded one, of the same length, or null when there is nothing to
 * compare (an open end, or no month in view).
 */
export function previousPeriod(range: MonthRange, inView: MonthsInView, today: Date): PreviousPeriod | null {
  if (range.first === null || range.last === null || inView.count < 1) return null;
  const length = range.last - range.first + 1;
  if (length < 1) return null;
  return {
    first: range.first - length,
    last: range.first - 1,
    partialMonth: monthOf(today) - length,
    partialDay: today.getDate(),
  };
}

/** The custom pickers offer this year and the six before it, newest first. */
export function customYears(today: Date): number[] {
  return Array.from({ length: 7 }, (_, i) => today.getFullYear() - i);
}
