// The sums the dashboard view, the tables and the change badge are drawn from.
import { categoryLabel, formatMoney, monthLabel, shortDate, toIsoDate } from "../../format";
import { type Filters, passesFilters } from "./filtering";
import { monthKey, monthOf, type PeriodId as PeriodKey } from "../../format";
import type { MonthsInView, PreviousPeriod } from "./period";
import type { ExpenseRow } from "./expenseRows";

export interface Totals {
  amount: number;
  count: number;
}

export function totalOf(rows: readonly ExpenseRow[]): Totals {
  let amount = 0;
  for (const row of rows) amount += row.amount;
  return { amount, count: rows.length };
}

function add(map: Map<string, Totals>, key: string, amount: number): void {
  const totals = map.get(key);
  if (totals) {
    totals.amount += amount;
    totals.count += 1;
  } else map.set(key, { amount, count: 1 });
}

export function byCategory(rows: readonly ExpenseRow[]): Map<string, Totals> {
  const map = new Map<string, Totals>();
  for (const row of rows) add(map, row.category, row.amount);
  return map;
}

/** By group name; an expense in two groups counts in both. */
export function byGroup(rows: readonly ExpenseRow[]): Map<string, Totals> {
  const map = new Map<string, Totals>();
  for (const row of rows) for (const name of row.groups) add(map, name, row.amount);
  return map;
}

export interface Share {
  key: string;
  amount: number;
  /** Whole percent of the total in view. */
  percent: number;
}

/** The five largest above zero, largest first. */
export function topFive(totals: ReadonlyMap<string, Totals>, total: number): Share[] {
  return [...totals.entries()]
    .filter(([, t]) => t.amount > 0)
    .sort((a, b) => b[1].amount - a[1].amount)
    .slice(0, 5)
    .map(([key, t]) => ({ key, amount: t.amount, percent: total > 0 ? Math.round((t.amount / total) * 100) : 0 }));
}

/** How far spending went past a budget, or null when there is no budget or it held. */
export function overBy(spent: number, budget: number): number | null {
  return budget > 0 && spent > budget ? spent - budget : null;
}

/**
 * The total of the previous period (account and type filters applied; in its month that lies
 * one period-length back, only the days up to today's day), turned into a percentage change.
 * Null when the earlier total is nothing or the data does not reach back to its start.
 */
export function previousChange(
  rows: readonly ExpenseRow[],
  filters: Filters,
  known: ReadonlySet<string>,
  previous: PreviousPeriod | null,
  oldestMonth: number | null,
  totalNow: number,
): number | null {
  if (previous === null || oldestMonth === null || oldestMonth > previous.first) return null;
  let before = 0;
  for (const row of rows) {
    if (row.month < previous.first || row.month > previous.last) continue;
    if (row.month === previous.partialMonth && row.day > previous.partialDay) continue;
    if (passesFilters(row, filters, known)) before += row.amount;
  }
  if (!(before > 0)) return null;
  return ((totalNow - before) / before) * 100;
}

export type BadgeTone = "good" | "warn" | "bad";

/** "+4.2% than previous period": amber when flat, red when spending grew, green when it fell. */
export function changeBadge(change: number): { text: string; tone: BadgeTone } {
  // Halves away from zero, as every figure of the program rounds (Math.round sends −72.5 to −72).
  const tenths = Math.sign(change) * Math.round(Math.abs(change) * 10);
  const shown = Math.abs(tenths / 10).toFixed(1);
  const text = `${tenths >= 0 ? "+" : "\u2212"}${shown}% than previous period`;
  return { text, tone: tenths === 0 ? "warn" : tenths > 0 ? "bad" : "good" };
}

export interface ChartBar {
  label: string;
  /** The tooltip's title. */
  title: string;
  amount: number;
}

export interface ChartSeries {
  title: "Spending by day" | "Spending by month";
  bars: ChartBar[];
}

/**
 * One bar per day when the view is a single month of a bounded period (days up to today in
 * the running month), else one bar per month in view.
 */
export function chartSeries(
  rows: readonly ExpenseRow[],
  period: PeriodKey,
  view: MonthsInView,
  today: Date,
): ChartSeries {
  if (view.count === 1 && period !== "All") {
    const year = Math.floor(view.first / 12);
    const monthIndex = view.first % 12;
    const lastDay = view.first === monthOf(today) ? today.getDate() : new Date(year, monthIndex + 1, 0).getDate();
    const amounts = new Array<number>(lastDay).fill(0);
    for (const row of rows)
      if (row.month === view.first && row.day >= 1 && row.day <= lastDay) amounts[row.day - 1]! += row.amount;
    return {
      title: "Spending by day",
      bars: amounts.map((amount, i) => ({
        label: String(i + 1),
        title: shortDate(toIsoDate(new Date(year, monthIndex, i + 1))),
        amount,
      })),
    };
  }
  const amounts = new Array<number>(view.count).fill(0);
  for (const row of rows) {
    const index = row.month - view.first;
    if (index >= 0 && index < view.count) amounts[index]! += row.amount;
  }
  return {
    title: "Spending by month",
    bars: amounts.map((amount, i) => {
      const label = monthLabel(monthKey(view.first + i));
      return { label, title: label, amount };
    }),
  };
}

export interface Budgeted {
  /** What the budgeted categories spent. */
  spent: number;
  /** Their budgets over the months in view. */
  budget: number;
  /** Their labels, in the budgets' order. */
  names: string[];
}

/**
 * The spending of the categories that have a budget, set against those budgets over `months`
 * months; null when no category has one. Spending without a budget stays out, so the share
 * compares like with like.
 */
export function budgeted(
  spent: ReadonlyMap<string, Totals>,
  budgets: Readonly<Record<string, number>>,
  months: number,
): Budgeted | null {
  if (months < 1) return null;
  const result: Budgeted = { spent: 0, budget: 0, names: [] };
  for (const [category, monthly] of Object.entries(budgets)) {
    if (!(monthly > 0)) continue;
    result.spent += spent.get(category)?.amount ?? 0;
    result.budget += monthly * months;
    result.names.push(categoryLabel(category));
  }
  return result.budget > 0 ? result : null;
}

function budgetedWhich(names: readonly string[]): string {
  if (names.length === 1) return names[0]!;
  if (names.length === 2) return `${names[0]} and ${names[1]}`;
  return `${names.length} budgeted categories`;
}

/** "12 payments · Groceries: 84% of ₹40,000 budget" (the budget part only when there is one). */
export function totalNote(count: number, against: Budgeted | null, currency: string): string {
  const parts = [paymentsText(count)];
  if (against !== null) {
    const share = Math.round((against.spent / against.budget) * 100);
    parts.push(`${budgetedWhich(against.names)}: ${share}% of ${formatMoney(against.budget, currency)} budget`);
  }
  return parts.join(" · ");
}

export const paymentsText = (count: number) => `${count} ${count === 1 ? "payment" : "payments"}`;
