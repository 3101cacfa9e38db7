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
  /** The month one period-length before this one, when the period runs to today: only its days up to today's day count. */
  partialMonth: number | null;
  partialDay: number;
}

/**
 * The stretch one period-length before a bounded one that matches what the figures cover: a
 * period still running (this financial year, the running month) is set against the same days
 * of the one before, not the whole of it. Null when there is nothing to compare (an open end,
 * or no month in view).
 */
export function previousPeriod(range: MonthRange, inView: MonthsInView, today: Date): PreviousPeriod | null {
  if (range.first === null || range.last === null || inView.count < 1) return null;
  const length = range.last - range.first + 1;
  if (length < 1) return null;
  const running = inView.last === monthOf(today);
  return {
    first: range.first - length,
    last: inView.last - length,
    partialMonth: running ? inView.last - length : null,
    partialDay: today.getDate(),
  };
}
