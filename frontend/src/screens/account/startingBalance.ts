// What an account held before its first recorded row, kept the way money programs keep it: as
// one "Starting balance" transaction dated before everything else, so every balance rule and
// store works on it unchanged.
import type { AccountKind, TxnLine } from "./model";
import type { ImportedRow } from "./statementImport";

export const STARTING_BALANCE = "Starting balance";

export interface OpeningFacts {
  startDate?: string | undefined;
  /** A bank account's opening balance, or a card's previous balance (what was owed). */
  openingBalance?: number | undefined;
  transactions: readonly { date: string }[];
}

const isStartingBalance = (txn: Pick<TxnLine, "description">) => txn.description === STARTING_BALANCE;

function dayBefore(iso: string): string {
  const [y, m, d] = iso.split("-").map(Number);
  const day = new Date(Date.UTC(y!, m! - 1, d! - 1));
  return day.toISOString().slice(0, 10);
}

/**
 * The transaction that carries a balance of `amount` on `date` into the account: a bank
 * account's money in hand is a credit (an overdraft a debit); a card's amount owed is a debit.
 */
export function startingBalanceTxn(kind: AccountKind, amount: number, date: string): ImportedRow {
  const owedOrHeld = kind === "bank" ? amount >= 0 : amount < 0;
  return {
    date,
    description: STARTING_BALANCE,
    receiver: STARTING_BALANCE,
    type: owedOrHeld ? "credit" : "debit",
    amount: Math.abs(amount),
  };
}

/**
 * The starting balance a statement's import brings, dated the day before the statement opens;
 * null when the statement prints none (or zero), or when the account already has a starting
 * balance or a row earlier than the statement's.
 */
export function startingBalanceRow(
  kind: AccountKind,
  facts: OpeningFacts,
  recorded: readonly TxnLine[],
): ImportedRow | null {
  const opening = facts.openingBalance;
  if (opening === undefined || !Number.isFinite(opening) || opening === 0) return null;
  let first = /^\d{4}-\d{2}-\d{2}$/.test(facts.startDate ?? "") ? facts.startDate! : "";
  for (const row of facts.transactions)
    if (/^\d{4}-\d{2}-\d{2}$/.test(row.date) && (first === "" || row.date < first)) first = row.date;
  if (first === "" || facts.transactions.length === 0) return null;
  if (recorded.some((txn) => isStartingBalance(txn) || txn.date < first)) return null;
  return startingBalanceTxn(kind, opening, dayBefore(first));
}

/** The account's own starting-balance transaction, if it has one. */
export function startingBalanceOf(accountId: string, transactions: readonly TxnLine[]): TxnLine | null {
  return transactions.find((txn) => txn.accountId === accountId && isStartingBalance(txn)) ?? null;
}
