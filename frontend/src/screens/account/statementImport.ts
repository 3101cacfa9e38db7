// The seam between the statement dialog and the reading of statement files. The dialog hands
// the chosen file to a `StatementImportPanel`; the panel reads it, fills the form through
// `onFill` and reports the rows the user picked through `onPick`. Images are only attached.
import type { ComponentType } from "react";
import type { Investment } from "../../core/investment";
import type { Transaction } from "../../core/transaction";
import type { CoveredPeriod } from "./import/coverage";
import type { AccountLine, StatementLine, TxnLine } from "./model";
import type { StatementForm } from "./statementForm";
import type { PdfPasswordSource } from "../../import/passwords";

export interface ImportedRow {
  date: string;
  description: string;
  receiver: string;
  type: "credit" | "debit";
  amount: number;
}

export interface ImportedFd {
  date: string;
  amount: number;
  fd: "invest" | "redemption";
  fdName?: string | undefined;
}

export interface StatementImportPick {
  transactions: ImportedRow[];
  fds: ImportedFd[];
  /** What the account held before the statement, when nothing earlier is recorded. */
  starting?: ImportedRow | null;
}

export const NOTHING_PICKED: StatementImportPick = { transactions: [], fds: [] };

export interface StatementImportProps {
  /** The file just chosen; null when none (the panel then resets). */
  file: File | null;
  /** The profile's saved PDF passwords, tried on a locked statement. */
  passwords: PdfPasswordSource;
  accounts: readonly AccountLine[];
  /** The account chosen in the form, whose recorded rows mark duplicates. */
  account: AccountLine | null;
  recorded: readonly TxnLine[];
  /** The chosen account's other statements, to tell of overlaps and gaps. */
  earlier?: readonly CoveredPeriod[];
  currency: string;
  onFill: (fill: Partial<StatementForm>) => void;
  onPick: (pick: StatementImportPick) => void;
}

export type StatementImportPanel = ComponentType<StatementImportProps>;

/** Files that hold rows to read; images are only attached. */
export function importableFile(name: string): boolean {
  return /\.(pdf|xlsx|xls|csv)$/i.test(name);
}

/** " & import 12 + 1 FD" after "Submit" or "Save Changes". */
export function submitLabel(base: string, pick: StatementImportPick): string {
  const rows = pick.transactions.length > 0 ? ` & import ${pick.transactions.length}` : "";
  const fds = pick.fds.length > 0 ? ` + ${pick.fds.length} FD` : "";
  return base + rows + fds;
}

/** Picked rows as transactions of the account; the core's rules give debits their category. */
export function importedTransactions(rows: readonly ImportedRow[], accountId: string): Transaction[] {
  return rows.map((row) => ({
    id: "",
    entityId: accountId,
    type: row.type,
    amount: row.amount,
    date: row.date,
    receiver: row.receiver,
    description: row.description,
    category: "",
  }));
}

/** A fixed-deposit row as an investment of the bank account: a booking or a payout. */
export function fdInvestment(row: ImportedFd, accountId: string): Investment {
  return {
    id: "",
    category: "fixed_deposit",
    type: row.fd,
    name: row.fdName || "Fixed Deposit",
    accountId,
    investedAmount: row.amount,
    currentValue: row.amount,
    investmentDate: row.date,
    maturityDate: "",
    attachment: "",
    status: "",
    parentId: "",
    valueDate: "",
  };
}

/**
 * The account's statements other than the one being edited, as periods; a card statement's
 * amount due is what it closed at.
 */
export function earlierPeriods(
  statements: readonly StatementLine[],
  account: AccountLine | null,
  editingId: string | undefined,
): CoveredPeriod[] {
  if (!account) return [];
  return statements
    .filter((statement) => statement.accountId === account.id && statement.id !== editingId)
    .map((statement) => ({
      startDate: statement.startDate,
      endDate: statement.endDate,
      ...(account.kind === "credit_card" && statement.billingAmount > 0
        ? { closingBalance: statement.billingAmount }
        : {}),
    }));
}
