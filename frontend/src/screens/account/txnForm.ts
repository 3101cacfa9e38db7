// The transaction dialog's fields as typed, their checks, and the record they become.
import type { Transaction } from "../../core/transaction";
import { type CategoryChoice, categoryChoices as choicesByLastUse } from "../../format";
import type { TxnLine } from "./model";

export interface TxnForm {
  accountId: string;
  type: "credit" | "debit";
  amount: string;
  date: string;
  receiver: string;
  description: string;
  category: string;
}

export function emptyTxnForm(accountId: string, today: string): TxnForm {
  return { accountId, type: "debit", amount: "", date: today, receiver: "", description: "", category: "misc" };
}

export function txnFormFrom(line: TxnLine): TxnForm {
  return {
    accountId: line.accountId,
    type: line.type === "credit" ? "credit" : "debit",
    amount: String(line.amount),
    date: line.date,
    receiver: line.party,
    description: line.description,
    category: line.category || "misc",
  };
}

const AMOUNT_ERROR = "Amount must be at least 0.01.";

/** The amount's complaint, shown under the field; nothing while the field is empty. */
export function amountError(text: string): string {
  const trimmed = text.trim();
  if (trimmed === "") return "";
  const value = Number(trimmed);
  return Number.isFinite(value) && value >= 0.01 ? "" : AMOUNT_ERROR;
}

export function canSubmitTxn(form: TxnForm): boolean {
  return (
    form.accountId !== "" &&
    form.date.trim() !== "" &&
    form.amount.trim() !== "" &&
    amountError(form.amount) === "" &&
    form.receiver.trim() !== ""
  );
}

/** The record to send; a credit carries no category. */
export function txnRecord(form: TxnForm, id: string): Transaction {
  return {
    id,
    entityId: form.accountId,
    type: form.type,
    amount: Number(form.amount.trim()),
    date: form.date.trim(),
    receiver: form.receiver.trim(),
    description: form.description.trim(),
    category: form.type === "debit" ? form.category : "",
  };
}

/** The categories for the picker, each dated by its latest debit; "misc" stays pinned. */
export function categoryChoices(transactions: readonly TxnLine[]): CategoryChoice[] {
  const latest = new Map<string, string>();
  for (const txn of transactions) {
    if (txn.type !== "debit" || !txn.category) continue;
    const seen = latest.get(txn.category);
    if (seen === undefined || txn.date > seen) latest.set(txn.category, txn.date);
  }
  return choicesByLastUse(latest);
}

export function txnDeleteText(description: string): string {
  return `Are you sure you want to delete "${description.trim() || "this transaction"}"? This can't be undone.`;
}
