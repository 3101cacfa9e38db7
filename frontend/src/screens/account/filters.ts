// What the detailed view's tables show for the chosen account, type and range, and the texts
// that describe statements.
import { localeDate } from "../../format";
import type { StatementLine, TxnLine } from "./model";
import { type DateRange, inDateRange as inRange, monthLabel } from "../../format";

export type TypeFilter = "all" | "credit" | "debit";

export const TYPE_OPTIONS: ReadonlyArray<{ value: TypeFilter; label: string }> = [
  { value: "all", label: "All" },
  { value: "credit", label: "Credit" },
  { value: "debit", label: "Debit" },
];

/**
 * The transaction table's rows: the selected account's (every account's when none is chosen),
 * of the chosen type, in range; the input is already newest first and keeps that order.
 */
export function visibleTransactions(
  transactions: readonly TxnLine[],
  accountId: string | null,
  type: TypeFilter,
  range: DateRange,
): TxnLine[] {
  return transactions.filter(
    (txn) =>
      (accountId === null || txn.accountId === accountId) &&
      (type === "all" || txn.type === type) &&
      inRange(txn.date, range),
  );
}

/** Statements ignore the range: a statement is found by its account alone. */
export function visibleStatements(statements: readonly StatementLine[], accountId: string | null): StatementLine[] {
  return accountId === null ? [...statements] : statements.filter((s) => s.accountId === accountId);
}

/** "Mar 2024" for a month, the locale's date for a day. */
export function periodDateLabel(date: string): string {
  if (/^\d{4}-\d{2}$/.test(date)) return monthLabel(date, "yyyy");
  return localeDate(date);
}

export function periodText(line: StatementLine): string {
  const start = periodDateLabel(line.startDate);
  return line.endDate ? `${start} - ${periodDateLabel(line.endDate)}` : start;
}

export function statementDeleteText(line: StatementLine): string {
  const name = line.fileName || `${periodDateLabel(line.startDate)} statement`;
  return `Are you sure you want to delete "${name}"? This can't be undone.`;
}

export function attachmentRemoveText(fileName: string): string {
  return `Remove "${fileName}"? The statement itself is kept. This can't be undone.`;
}

/** The empty table's line: nothing recorded at all, or nothing passing the filters. */
export function emptyTransactionsText(total: number): string {
  return total === 0 ? "No transactions recorded yet." : "No transactions match the current filters.";
}

export function emptyStatementsText(total: number): string {
  return total === 0 ? "No statements added yet." : "No statements match the current selection.";
}
