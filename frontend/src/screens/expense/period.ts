// The Expense tab's period arithmetic on top of the shared period vocabulary: which months
// the figures speak for, and the period just before to compare with.
import { type MonthRange, monthOf, type PeriodId } from "../../format";

export const DEFAULT_PERIOD: PeriodId = "1M";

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
