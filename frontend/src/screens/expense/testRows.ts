// Rows for the tests: an expense is written as "date description amount", with what else a
// case needs given by name.
import type { Expense } from "../../core/expense";
import { type AccountEntry, CASH_ENTRY, type ExpenseRow, toRows } from "./expenseRows";

export const ACCOUNTS: AccountEntry[] = [
  { key: "hdfc", name: "HDFC Savings", institution: "HDFC Bank", kind: "bank" },
  { key: "regalia", name: "Regalia", institution: "HDFC Bank", kind: "credit_card" },
  CASH_ENTRY,
];

export function expense(date: string, description: string, amount: number, extra: Partial<Expense> = {}): Expense {
  return {
    id: `${date}-${description}`,
    date,
    description,
    category: "misc",
    accountId: "hdfc",
    type: "upi",
    amount,
    recurring: false,
    groupIds: (extra.groups ?? []).map((name) => `id-${name.toLowerCase()}`),
    groups: [],
    ...extra,
  };
}

export const rowsOf = (...expenses: Expense[]): ExpenseRow[] => toRows(expenses, ACCOUNTS);
