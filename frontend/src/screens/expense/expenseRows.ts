// The screen keeps every expense of the profile in memory as rows with what filtering needs
// worked out once per load (month number, day, search text), so that changing the period,
// a filter or the search never re-reads the core and never re-parses 50,000 dates.
import type { BankAccount, CreditCard } from "../../core/types";
import type { Expense } from "../../core/expense";
import {
  type AccountKind,
  CASH_ACCOUNT_ID,
  categoryLabel,
  monthOfIso,
  type PaymentType,
  paymentTypeLabel,
} from "../../format";

export interface AccountEntry {
  key: string;
  name: string;
  institution: string;
  kind: AccountKind;
}

export const CASH_ENTRY: AccountEntry = { key: CASH_ACCOUNT_ID, name: "Cash", institution: "", kind: "cash" };
export const UNKNOWN_ACCOUNT_LABEL = "Unknown account";

/** Bank accounts, then cards, then cash: the order of the form's and the filter's lists. */
export function buildAccounts(banks: readonly BankAccount[], cards: readonly CreditCard[]): AccountEntry[] {
  return [
    ...banks.map((bank) => ({ key: bank.id, name: bank.name, institution: bank.bank, kind: "bank" as const })),
    ...cards.map((card) => ({ key: card.id, name: card.name, institution: card.bank, kind: "credit_card" as const })),
    CASH_ENTRY,
  ];
}

const ALLOWED: Record<AccountKind, readonly PaymentType[]> = {
  cash: ["cash"],
  credit_card: ["card", "upi"],
  bank: ["upi", "card", "netbanking", "cheque"],
};

/** The payment types an account of this kind may use, its default first. */
export function allowedTypes(kind: AccountKind): readonly PaymentType[] {
  return ALLOWED[kind];
}

// A key the core may hold from other sources is shown as it is rather than hidden.
export { categoryLabel, paymentTypeLabel };

export interface ExpenseRow {
  id: string;
  date: string;
  description: string;
  category: string;
  account: string;
  type: string;
  amount: number;
  recurring: boolean;
  groups: readonly string[];
  groupIds: readonly string[];
  /** Month number of the date (see period.ts). */
  month: number;
  /** Day of the month. */
  day: number;
  accountLabel: string;
  /** Lower-cased text the list's search looks in. */
  haystack: string;
}

export function toRows(expenses: readonly Expense[], accounts: readonly AccountEntry[]): ExpenseRow[] {
  const names = new Map(accounts.map((account) => [account.key, account.name]));
  return expenses.map((expense) => {
    const accountLabel = names.get(expense.accountId) ?? UNKNOWN_ACCOUNT_LABEL;
    const groups = expense.groups ?? [];
    return {
      id: expense.id,
      date: expense.date,
      description: expense.description,
      category: expense.category,
      account: expense.accountId,
      type: expense.type,
      amount: expense.amount,
      recurring: expense.recurring,
      groups,
      groupIds: expense.groupIds ?? [],
      month: monthOfIso(expense.date) ?? Number.NaN,
      day: Number(expense.date.slice(8, 10)),
      accountLabel,
      haystack: [
        expense.description,
        accountLabel,
        paymentTypeLabel(expense.type),
        ...groups,
        categoryLabel(expense.category),
      ]
        .join(" ")
        .toLowerCase(),
    };
  });
}

/** The month of the oldest expense, or null when there is none. */
export function oldestMonth(rows: readonly ExpenseRow[]): number | null {
  let oldest: number | null = null;
  for (const row of rows) if (!Number.isNaN(row.month) && (oldest === null || row.month < oldest)) oldest = row.month;
  return oldest;
}
