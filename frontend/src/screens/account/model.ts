// The screen's own view of the records: one list of accounts (bank accounts, then cards), one
// of transaction lines and one of statement lines, plus the fixed choice lists of its forms.
import type { Transaction } from "../../core/transaction";
import type { BankAccount, CreditCard, Statement } from "../../core/types";
import { customYears, MONTH_NAMES_SHORT } from "../../format";

export type AccountKind = "bank" | "credit_card";

export interface AccountLine {
  id: string;
  name: string;
  kind: AccountKind;
  institution: string;
  /** Bank account type or card network. */
  subtype: string;
  number: string;
  /** Card limit; 0 means none (and always 0 for a bank account). */
  limit: number;
  /** The stored record, which the edit dialog starts from. */
  record: BankAccount | CreditCard;
}

export interface TxnLine {
  id: string;
  accountId: string;
  type: string;
  amount: number;
  date: string;
  party: string;
  description: string;
  category: string;
}

export interface StatementLine {
  id: string;
  accountId: string;
  /** YYYY-MM-DD, or YYYY-MM when the day is empty; empty without a month-year. */
  startDate: string;
  endDate: string;
  fileName: string;
  billingAmount: number;
  filePath: string;
  record: Statement;
}

export const BANKS = [
  "None",
  "State Bank of India",
  "HDFC Bank",
  "ICICI Bank",
  "Axis Bank",
  "Punjab National Bank",
  "Bank of Baroda",
  "Kotak Mahindra Bank",
  "Canara Bank",
  "Union Bank of India",
  "IDBI Bank",
  "Yes Bank",
  "IndusInd Bank",
  "Other",
] as const;

export const KIND_OPTIONS = [
  { value: "bank", label: "Bank" },
  { value: "credit_card", label: "Credit Card" },
] as const;

export const NETWORKS = [
  { value: "visa", label: "Visa" },
  { value: "rupay", label: "RuPay" },
  { value: "mastercard", label: "Mastercard" },
  { value: "amex", label: "Amex" },
  { value: "diners", label: "Diners Club" },
  { value: "other", label: "Other" },
] as const;

export const BANK_ACCOUNT_TYPES = [
  { value: "savings", label: "Savings" },
  { value: "current", label: "Current" },
  { value: "od", label: "OD" },
] as const;

/** The statement form's month select: statement periods are written "MM/YY". */
export const MONTHS = MONTH_NAMES_SHORT.map((label, index) => ({ value: String(index + 1).padStart(2, "0"), label }));

export const DAYS = Array.from({ length: 31 }, (_, index) => String(index + 1).padStart(2, "0"));

/** This year back to the earliest record's (and at least the six before it), newest first. */
export function yearChoices(today: Date, earliest?: string | null): string[] {
  return customYears(today, earliest).map(String);
}

export function bankLine(account: BankAccount): AccountLine {
  return {
    id: account.id,
    name: account.name,
    kind: "bank",
    institution: account.bank,
    subtype: account.type,
    number: account.accountNumber,
    limit: 0,
    record: account,
  };
}

export function cardLine(card: CreditCard): AccountLine {
  return {
    id: card.id,
    name: card.name,
    kind: "credit_card",
    institution: card.bank,
    subtype: card.type,
    number: card.cardNumber,
    limit: card.limit > 0 ? card.limit : 0,
    record: card,
  };
}

export function txnLine(transaction: Transaction): TxnLine {
  return {
    id: transaction.id,
    accountId: transaction.entityId,
    type: transaction.type,
    amount: transaction.amount,
    date: transaction.date,
    party: transaction.receiver,
    description: transaction.description,
    category: transaction.category,
  };
}

/** "DD" and "MM/YY" back to YYYY-MM-DD, or YYYY-MM without a day; empty without a month-year. */
export function periodDate(day: string, monthYear: string): string {
  const match = /^(\d{2})\/(\d{2})$/.exec(monthYear);
  if (!match) return "";
  const month = `20${match[2]}-${match[1]}`;
  return day ? `${month}-${day}` : month;
}

/** The last part of a path written with either kind of slash. */
export function fileNameOf(path: string): string {
  const parts = path.split(/[\\/]/);
  return parts[parts.length - 1] ?? "";
}

export function statementLine(statement: Statement): StatementLine {
  return {
    id: statement.id,
    accountId: statement.entityId,
    startDate: periodDate(statement.startDay, statement.startMonthYear),
    endDate: periodDate(statement.endDay, statement.endMonthYear),
    fileName: fileNameOf(statement.filePath),
    billingAmount: statement.billingAmount > 0 ? statement.billingAmount : 0,
    filePath: statement.filePath,
    record: statement,
  };
}

/**
 * What one transaction does to its account's balance: a bank account gains its credits, a card
 * owes its debits (so a payment on a card lowers what is owed).
 */
export function signedEffect(kind: AccountKind, type: string, amount: number): number {
  const effect = type === "credit" ? amount : type === "debit" ? -amount : 0;
  return kind === "bank" ? effect : -effect;
}

/** Each account's balance from its transactions, keyed by account id. */
export function balances(accounts: readonly AccountLine[], transactions: readonly TxnLine[]): Map<string, number> {
  const kinds = new Map(accounts.map((account) => [account.id, account.kind]));
  const result = new Map(accounts.map((account) => [account.id, 0]));
  for (const txn of transactions) {
    const kind = kinds.get(txn.accountId);
    if (kind === undefined) continue;
    result.set(txn.accountId, result.get(txn.accountId)! + signedEffect(kind, txn.type, txn.amount));
  }
  return result;
}

/** Newest date first; rows of one date keep the order they came in (the core's newest-added first). */
export function byDateDescending(lines: readonly TxnLine[]): TxnLine[] {
  return lines
    .map((line, index) => ({ line, index }))
    .sort((a, b) => (a.line.date === b.line.date ? a.index - b.index : a.line.date < b.line.date ? 1 : -1))
    .map(({ line }) => line);
}
