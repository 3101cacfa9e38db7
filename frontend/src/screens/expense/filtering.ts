// Which expenses are in view: the period, the account filter and the payment-type filter.
// Each pass is one loop over the rows; the container memoises the results per input.
import { inMonthRange as inRange, type MonthRange } from "../../format";
import type { ExpenseRow } from "./expenseRows";

/** The account filter's value for expenses whose account is not in the list any more. */
export const UNKNOWN_FILTER = "\u0000unknown";

export interface Filters {
  /** "" for all accounts, an account key, or UNKNOWN_FILTER. */
  account: string;
  /** "" for all payment types, or one type key. */
  type: string;
}

export const NO_FILTERS: Filters = { account: "", type: "" };

/** Budgets describe all of a category's spending, so they are compared only when nothing is filtered out. */
export const budgetsApply = (filters: Filters) => filters.account === "" && filters.type === "";

export function passesFilters(row: ExpenseRow, filters: Filters, known: ReadonlySet<string>): boolean {
  if (filters.type !== "" && row.type !== filters.type) return false;
  if (filters.account === "") return true;
  if (filters.account === UNKNOWN_FILTER) return !known.has(row.account);
  return row.account === filters.account;
}

export function rowsInView(
  rows: readonly ExpenseRow[],
  range: MonthRange,
  filters: Filters,
  known: ReadonlySet<string>,
): ExpenseRow[] {
  return rows.filter((row) => inRange(row.month, range) && passesFilters(row, filters, known));
}

export function hasUnknownAccount(rows: readonly ExpenseRow[], known: ReadonlySet<string>): boolean {
  return rows.some((row) => !known.has(row.account));
}

/** Rows whose description, account, payment type, groups or category contain the text, any case. */
export function searchRows(rows: readonly ExpenseRow[], text: string): readonly ExpenseRow[] {
  const needle = text.trim().toLowerCase();
  if (needle === "") return rows;
  return rows.filter((row) => row.haystack.includes(needle));
}
