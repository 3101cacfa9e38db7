// From raw entries to expenses: income left out, unreadable entries listed as problems, and
// the paying account and payment type worked out from whatever the file says about them.
import { EXPENSE_CATEGORIES, type ExpenseCategory, type PaymentType } from "../../../format/categories";
import { parseAmount } from "../../amounts";
import { parseDate } from "../../dates";
import { fieldValue, isKnownColumn } from "./columns";
import {
  CASH_ACCOUNT,
  defaultPaymentType,
  type AccountOption,
  type ExpenseConversion,
  type ExpenseEntry,
  type ExpenseRead,
  type ExpenseRow,
} from "./types";

const INCOME_KINDS = new Set(["income", "credit", "cr", "deposit", "received"]);
// Categories money programs use for money coming in: such an entry is income, not an expense.
const INCOME_CATEGORIES = new Set([
  "income",
  "salary",
  "wages",
  "interest",
  "dividend",
  "dividends",
  "refund",
  "refunds",
  "cashback",
  "bonus",
  "reimbursement",
]);
const PAYMENT_METHODS = new Set([
  "upi",
  "cash",
  "card",
  "debit card",
  "credit card",
  "net banking",
  "netbanking",
  "neft",
  "imps",
  "rtgs",
  "cheque",
  "check",
  "chq",
]);

// Expense apps write dollars and euros too; the amount reader knows only rupee markers.
function amountOf(text: string): number | undefined {
  return parseAmount(text.replace(/[$€]/g, ""));
}

function isPositive(amount: number | undefined): amount is number {
  return amount !== undefined && amount > 0;
}

function categoryOf(text: string): { category: ExpenseCategory; given?: string } {
  const wanted = text.trim().toLowerCase();
  const found = EXPENSE_CATEGORIES.find(
    (category) => category.key === wanted || category.label.toLowerCase() === wanted,
  );
  if (found) return { category: found.key };
  return wanted === "" ? { category: "misc" } : { category: "misc", given: text.trim() };
}

function groupsOf(text: string): string[] {
  const names = text
    .split(/[;|]/)
    .map((name) => name.trim())
    .filter((name) => name !== "");
  return [...new Set(names)];
}

/** The payment type a text names, checked in this order so "credit card" is a card, not cash. */
export function paymentTypeIn(text: string): PaymentType | undefined {
  const lower = text.toLowerCase();
  if (lower.includes("cash")) return "cash";
  if (lower.includes("upi")) return "upi";
  if (lower.includes("card")) return "card";
  if (/cheque|check|chq/.test(lower)) return "cheque";
  if (/net|neft|imps|rtgs/.test(lower)) return "netbanking";
  return undefined;
}

/** The account a file names: by the account's name first, then by its bank. */
export function matchAccount(text: string, accounts: readonly AccountOption[]): AccountOption | undefined {
  const wanted = text.trim().toLowerCase();
  if (wanted === "") return undefined;
  if (wanted === "cash") return cashOption(accounts);
  const payable = accounts.filter((account) => account.kind !== "cash");
  return (
    payable.find((account) => account.name.trim().toLowerCase() === wanted) ??
    payable.find((account) => account.institution.trim().toLowerCase() === wanted)
  );
}

function cashOption(accounts: readonly AccountOption[]): AccountOption {
  return accounts.find((account) => account.key === CASH_ACCOUNT.key) ?? CASH_ACCOUNT;
}

type Outcome = { row: ExpenseRow } | { problem: string } | { income: true };

function convert(entry: ExpenseEntry, position: number, accounts: readonly AccountOption[]): Outcome {
  const rec = entry.rec;
  const amount = amountOf(fieldValue(rec, "amount"));
  const kind = fieldValue(rec, "kind").trim().toLowerCase();
  const categoryText = fieldValue(rec, "category");
  if (
    INCOME_KINDS.has(kind) ||
    INCOME_CATEGORIES.has(categoryText.trim().toLowerCase()) ||
    (!isPositive(amount) && isPositive(amountOf(fieldValue(rec, "income"))))
  ) {
    return { income: true };
  }

  const date = parseDate(fieldValue(rec, "date"));
  const description = fieldValue(rec, "description");
  const reason = !date
    ? "unreadable date"
    : description === ""
      ? "no description"
      : !isPositive(amount)
        ? "amount is not a positive number"
        : undefined;
  if (reason !== undefined || !date || !isPositive(amount)) return { problem: `${entry.label}: ${reason}` };

  const paidWith = fieldValue(rec, "paidWith");
  const isMethod = PAYMENT_METHODS.has(paidWith.trim().toLowerCase());
  const accountText = fieldValue(rec, "account") || (isMethod ? "" : paidWith);
  const typeText = fieldValue(rec, "type") || (isMethod ? paidWith : "");

  const namedType = paymentTypeIn(typeText);
  const account = namedType === "cash" ? cashOption(accounts) : matchAccount(accountText, accounts);
  const paysCash = account?.key === CASH_ACCOUNT.key;
  const { category, given } = categoryOf(categoryText);
  return {
    row: {
      ...(given !== undefined ? { categoryGiven: given } : {}),
      entry: position,
      label: entry.label,
      date,
      description,
      amount,
      category,
      account: account?.key ?? "",
      accountGiven: account ? "" : accountText.trim(),
      type: paysCash ? "cash" : (namedType ?? defaultPaymentType(account?.kind)),
      typeGiven: paysCash || namedType !== undefined,
      groups: groupsOf(fieldValue(rec, "groups")),
    },
  };
}

/** Expense rows from read entries, with a problem for each entry that cannot be imported. */
export function expenseRows(read: ExpenseRead, accounts: readonly AccountOption[]): ExpenseConversion {
  const rows: ExpenseRow[] = [];
  const problems: string[] = [];
  const notes = [...read.notes];
  let income = 0;
  read.entries.forEach((entry, index) => {
    const outcome = convert(entry, index + 1, accounts);
    if ("row" in outcome) rows.push(outcome.row);
    else if ("problem" in outcome) problems.push(outcome.problem);
    else income++;
  });
  if (income > 0) {
    notes.push(
      income === 1
        ? "1 income entry was left out; only expenses are imported."
        : `${income} income entries were left out; only expenses are imported.`,
    );
  }
  const unknown = new Map<string, string>();
  for (const row of rows)
    if (row.categoryGiven && !unknown.has(row.categoryGiven.toLowerCase()))
      unknown.set(row.categoryGiven.toLowerCase(), row.categoryGiven);
  if (unknown.size > 0)
    notes.push(`Categories that are not expense categories are imported as Misc: ${[...unknown.values()].join(", ")}.`);
  if (read.entries.length === 0) problems.push("No entries found in this file.");
  const ignored = new Set<string>();
  for (const entry of read.entries)
    for (const name of Object.keys(entry.rec)) if (!isKnownColumn(name)) ignored.add(name);
  return { rows, problems, notes, ...(ignored.size > 0 ? { ignoredColumns: [...ignored] } : {}) };
}
