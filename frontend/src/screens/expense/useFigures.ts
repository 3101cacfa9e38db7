import { useMemo } from "react";
import type { CategoryActivity, CategoryBudgets, ExpenseGroup } from "../../core/expense";
import { formatMoney, longDate } from "../../format";
import { categoryChoices, groupChoices, splitByRecency } from "./choosers";
import { type Filters, budgetsApply, hasUnknownAccount, rowsInView } from "./filtering";
import {
  byCategory,
  byGroup,
  budgeted,
  changeBadge,
  chartSeries,
  overBy,
  previousChange,
  topFive,
  totalNote,
  totalOf,
} from "./figures";
import type { KindLine } from "./KindTable";
import {
  type CustomPeriod as CustomMonths,
  type PeriodId as PeriodKey,
  periodMonths as periodRange,
} from "../../format";
import { monthsInView, previousPeriod } from "./period";
import type { ShareLine } from "./SharePanel";
import { type AccountEntry, type ExpenseRow, categoryLabel, oldestMonth } from "./expenseRows";

interface FigureInputs {
  rows: readonly ExpenseRow[];
  accounts: readonly AccountEntry[];
  groups: readonly ExpenseGroup[];
  activity: readonly CategoryActivity[];
  budgets: CategoryBudgets;
  period: PeriodKey;
  custom: CustomMonths;
  filters: Filters;
  currency: string;
  today: Date;
}

// Everything the views draw, worked out from the rows held in memory. Each step is memoised on
// its own inputs, so typing in a dialog or opening a menu recomputes nothing over the rows.
export function useFigures({
  rows,
  accounts,
  groups,
  activity,
  budgets,
  period,
  custom,
  filters,
  currency,
  today,
}: FigureInputs) {
  const known = useMemo(() => new Set(accounts.map((a) => a.key)), [accounts]);
  const oldest = useMemo(() => oldestMonth(rows), [rows]);
  const range = useMemo(() => periodRange(period, custom, today), [period, custom, today]);
  const view = useMemo(() => monthsInView(range, oldest, today), [range, oldest, today]);
  const inView = useMemo(() => rowsInView(rows, range, filters, known), [rows, range, filters, known]);
  const unknownAccounts = useMemo(() => hasUnknownAccount(rows, known), [rows, known]);
  const total = useMemo(() => totalOf(inView), [inView]);
  const categories = useMemo(() => byCategory(inView), [inView]);
  const groupTotals = useMemo(() => byGroup(inView), [inView]);
  const change = useMemo(
    () => previousChange(rows, filters, known, previousPeriod(range, view, today), oldest, total.amount),
    [rows, filters, known, range, view, today, oldest, total.amount],
  );
  const series = useMemo(() => chartSeries(inView, period, view, today), [inView, period, view, today]);

  const withBudgets = budgetsApply(filters);
  const budgetFor = (category: string) => (withBudgets ? (budgets[category] ?? 0) * view.count : 0);
  const money = (amount: number) => formatMoney(amount, currency);

  const against = withBudgets ? budgeted(categories, budgets, view.count) : null;
  const card = {
    value: money(total.amount),
    badge: change === null ? null : changeBadge(change),
    note: totalNote(total.count, against, currency),
  };

  const categoryShares: ShareLine[] = topFive(categories, total.amount).map((share) => {
    const budget = budgetFor(share.key);
    const over = overBy(share.amount, budget);
    return {
      key: share.key,
      label: categoryLabel(share.key),
      amount: money(share.amount),
      percent: share.percent,
      overHint: over === null ? undefined : `${money(over)} over its ${money(budget)} budget`,
    };
  });
  const groupShares: ShareLine[] = topFive(groupTotals, total.amount).map((share) => ({
    key: share.key,
    label: share.key,
    amount: money(share.amount),
    percent: share.percent,
  }));

  const categoryItems = useMemo(() => categoryChoices(activity), [activity]);
  const groupItems = useMemo(() => groupChoices(groups), [groups]);

  const categoryLines = (): { active: KindLine[]; more: KindLine[] } => {
    const lastUsed = new Map(activity.map((a) => [a.category, a.lastUpdated]));
    const { active, more } = splitByRecency(categoryItems, today);
    const line = (item: { value: string; label: string }): KindLine => {
      const spent = categories.get(item.value)?.amount ?? 0;
      const budget = budgetFor(item.value);
      const over = overBy(spent, budget);
      const last = lastUsed.get(item.value) ?? "";
      return {
        key: item.value,
        label: item.label,
        payments: categories.get(item.value)?.count ?? 0,
        spent: money(spent),
        budget:
          budget > 0
            ? {
                text: over !== null ? `Over by ${money(over)}` : `${money(budget - spent)} of ${money(budget)} left`,
                value: spent,
                max: budget,
                over: over !== null,
              }
            : null,
        lastExpense: last === "" ? "Never" : longDate(last),
        monthly: budgets[item.value] ?? 0,
      };
    };
    return { active: active.map(line), more: more.map(line) };
  };

  const groupLines = (): { active: KindLine[]; more: KindLine[] } => {
    const byName = new Map(groups.map((g) => [g.name, g]));
    const { active, more } = splitByRecency(groupItems, today);
    const line = (item: { value: string; label: string }): KindLine => {
      const totals = groupTotals.get(item.value);
      const last = byName.get(item.value)?.lastUpdated ?? "";
      return {
        key: item.value,
        label: item.label,
        payments: totals?.count ?? 0,
        spent: money(totals?.amount ?? 0),
        lastExpense: last === "" ? "Never" : longDate(last),
      };
    };
    return { active: active.map(line), more: more.map(line) };
  };

  return {
    inView,
    unknownAccounts,
    card,
    series,
    categoryShares,
    groupShares,
    categoryItems,
    groupItems,
    categoryLines,
    groupLines,
  };
}
