// The period control's arithmetic: whole calendar months counted as year × 12 + month − 1,
// compared with the month of each line's date. The financial year starts in April.

export type PeriodId = "All" | "1M" | "3M" | "12M" | "Current FY" | "Previous FY" | "Custom";

export const PERIODS: readonly PeriodId[] = ["All", "1M", "3M", "12M", "Current FY", "Previous FY", "Custom"];

/** Years as four-digit text and months as "1"…"12"; "" when not chosen. */
export interface CustomPeriod {
  fromYear: string;
  fromMonth: string;
  toYear: string;
  toMonth: string;
}

export const NO_CUSTOM: CustomPeriod = { fromYear: "", fromMonth: "", toYear: "", toMonth: "" };

/** First and last month number, inclusive; null for an open end. */
export interface MonthRange {
  first: number | null;
  last: number | null;
}

export function monthNumber(year: number, monthIndex: number): number {
  return year * 12 + monthIndex;
}

/** The month number of a "YYYY-MM-DD" text; null for anything else. */
export function monthOfDate(date: string): number | null {
  const match = /^(\d{4})-(\d{2})-\d{2}$/.exec(date);
  if (!match) return null;
  const month = Number(match[2]);
  return month >= 1 && month <= 12 ? monthNumber(Number(match[1]), month - 1) : null;
}

export function periodRange(period: PeriodId, custom: CustomPeriod, today: Date): MonthRange {
  const current = monthNumber(today.getFullYear(), today.getMonth());
  const fyStart = today.getMonth() >= 3 ? today.getFullYear() : today.getFullYear() - 1;
  switch (period) {
    case "All":
      return { first: null, last: null };
    case "1M":
      return { first: current, last: current };
    case "3M":
      return { first: current - 2, last: current };
    case "12M":
      return { first: current - 11, last: current };
    case "Current FY":
      return { first: monthNumber(fyStart, 3), last: monthNumber(fyStart + 1, 2) };
    case "Previous FY":
      return { first: monthNumber(fyStart - 1, 3), last: monthNumber(fyStart, 2) };
    case "Custom": {
      const first = custom.fromYear === "" ? null : monthNumber(Number(custom.fromYear), custom.fromMonth === "" ? 0 : Number(custom.fromMonth) - 1);
      const last = custom.toYear === "" ? null : monthNumber(Number(custom.toYear), custom.toMonth === "" ? 11 : Number(custom.toMonth) - 1);
      return { first, last };
    }
  }
}

/** A line without a readable date only shows when the period has no bounds. */
export function inRange(month: number | null, range: MonthRange): boolean {
  if (range.first === null && range.last === null) return true;
  if (month === null) return false;
  return (range.first === null || month >= range.first) && (range.last === null || month <= range.last);
}

/** The years the custom pickers offer: this one and the six before it. */
export function customYears(today: Date): string[] {
  return Array.from({ length: 7 }, (_, i) => String(today.getFullYear() - i));
}
