// The summary view's figures: the three totals with their comparison badges and shares, and
// the charts' bars by stream and by month or year.
import type { IncomeEntry, IncomeStream } from "../../core/income";
import {
  type CustomPeriod,
  inMonthRange,
  MONTH_NAMES_SHORT,
  monthCount,
  type MonthRange,
  type PeriodId,
  periodMonths,
} from "../../format";
import { type ColourGroup, colourGroups, type EntryFilters, entryMonth, passesFilters, streamNames } from "./model";

export interface Totals {
  received: number;
  deductions: number;
  tax: number;
}

export type TotalKey = keyof Totals;

const ZERO: Totals = { received: 0, deductions: 0, tax: 0 };

export function totalsOf(entries: readonly IncomeEntry[]): Totals {
  return entries.reduce(
    (sum, entry) => ({
      received: sum.received + (entry.amount || 0),
      deductions: sum.deductions + (entry.deductions || 0),
      tax: sum.tax + (entry.taxAmount || 0),
    }),
    ZERO,
  );
}

export interface Badge {
  text: string;
  tone: "good" | "bad" | "warn";
}

export const NOTHING_EARLIER = "Nothing earlier to compare with";

/** "+12.5%" from a change of one figure against an earlier one; null when there is none to compare. */
export function changeBadge(now: number, before: number, suffix = ""): Badge | null {
  if (!before) return null;
  const change = Math.round(((now - before) / before) * 1000) / 10;
  const text = `${change >= 0 ? "+" : ""}${change.toFixed(1)}%${suffix}`;
  return { text, tone: change > 0 ? "good" : change < 0 ? "bad" : "warn" };
}

const BOUNDED: readonly PeriodId[] = ["1M", "3M", "12M", "Current FY", "Previous FY"];

export interface Bucket {
  key: number;
  label: string;
  entries: IncomeEntry[];
}

/** Entries by month, or by year when they cover more than 23 distinct months; oldest first. */
export function buckets(entries: readonly IncomeEntry[], range: MonthRange): Bucket[] {
  const months = new Set<number>();
  for (const entry of entries) {
    const month = entryMonth(entry);
    if (month !== null) months.add(month);
  }
  const byYear = months.size > 23;
  const keyOf = (month: number) => (byYear ? Math.floor(month / 12) : month);
  const label = (key: number) => {
    if (byYear) return String(key);
    const year = Math.floor(key / 12);
    return `${MONTH_NAMES_SHORT[key - year * 12]} '${String(year % 100).padStart(2, "0")}`;
  };
  const known = [...months].map(keyOf);
  const first = range.first !== null && !byYear ? range.first : Math.min(...known);
  const last = range.last !== null && !byYear ? range.last : Math.max(...known);
  if (!Number.isFinite(first) || !Number.isFinite(last) || last < first) return [];
  const list: Bucket[] = [];
  for (let key = first; key <= last; key++) list.push({ key, label: label(key), entries: [] });
  for (const entry of entries) {
    const month = entryMonth(entry);
    if (month === null) continue;
    list[keyOf(month) - first]?.entries.push(entry);
  }
  return list;
}

export interface Card {
  key: TotalKey;
  value: number;
  badge: Badge | null;
  /** "62.5% share of total income", or null when the divisor is 0. */
  share: string | null;
}

export interface Summary {
  inView: IncomeEntry[];
  cards: Card[];
  groups: ColourGroup[];
  diversity: { group: ColourGroup; received: number; percent: number }[];
  distribution: { label: string; received: number; deductions: number; tax: number; byGroup: Record<string, number> }[];
}

const share = (part: number, whole: number) =>
  whole ? `${((part / whole) * 100).toFixed(1)}% share of total income` : null;

export function summarise(
  entries: readonly IncomeEntry[],
  streams: readonly IncomeStream[],
  filters: EntryFilters,
  period: PeriodId,
  custom: CustomPeriod,
  today: Date,
): Summary {
  const names = streamNames(streams);
  const filtered = entries.filter((entry) => passesFilters(entry, filters, names));
  const range = periodMonths(period, custom, today);
  const inView = filtered.filter((entry) => inMonthRange(entryMonth(entry), range));
  const totals = totalsOf(inView);

  let earlier: ((key: TotalKey) => Badge | null) | undefined;
  const length = monthCount(range);
  if (BOUNDED.includes(period) && length !== null && range.first !== null) {
    const before = totalsOf(
      filtered.filter((entry) =>
        inMonthRange(entryMonth(entry), { first: range.first! - length, last: range.first! - 1 }),
      ),
    );
    const suffix = ` than last ${length} ${length === 1 ? "month" : "months"}`;
    earlier = (key) => changeBadge(totals[key], before[key], suffix);
  } else {
    const list = buckets(inView, range).filter((bucket) => bucket.entries.length > 0);
    const now = list[list.length - 1];
    const before = list[list.length - 2];
    earlier = (key) => (now && before ? changeBadge(totalsOf(now.entries)[key], totalsOf(before.entries)[key]) : null);
  }
  const cards: Card[] = [
    {
      key: "received",
      value: totals.received,
      badge: earlier("received"),
      share: share(totals.received, totals.received + totals.deductions + totals.tax),
    },
    {
      key: "deductions",
      value: totals.deductions,
      badge: earlier("deductions"),
      share: share(totals.deductions, totals.received),
    },
    { key: "tax", value: totals.tax, badge: earlier("tax"), share: share(totals.tax, totals.received) },
  ];

  const groups = colourGroups(streams);
  const groupOf = new Map(groups.flatMap((group) => group.streamIds.map((id) => [id, group.name] as const)));
  const receivedBy = (list: readonly IncomeEntry[]) => {
    const sums: Record<string, number> = {};
    for (const entry of list) {
      const group = groupOf.get(entry.incomeStreamId);
      if (group !== undefined) sums[group] = (sums[group] ?? 0) + (entry.amount || 0);
    }
    return sums;
  };
  const byGroup = receivedBy(inView);
  const diversity = groups
    .map((group) => ({ group, received: byGroup[group.name] ?? 0 }))
    .filter((row) => row.received > 0)
    .map((row) => ({ ...row, percent: totals.received ? Math.round((row.received / totals.received) * 100) : 0 }));
  const distribution =
    inView.length === 0
      ? []
      : buckets(inView, range).map((bucket) => ({
          label: bucket.label,
          ...totalsOfBucket(bucket),
          byGroup: receivedBy(bucket.entries),
        }));
  return { inView, cards, groups, diversity, distribution };
}

function totalsOfBucket(bucket: Bucket) {
  const { received, deductions, tax } = totalsOf(bucket.entries);
  return { received, deductions, tax };
}
