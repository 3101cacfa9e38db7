// The add and edit form's values and rules, apart from the dialog that shows them.
import type { AccountKind, Expense } from "../../core/expense";
import { type AccountEntry, type ExpenseRow, allowedTypes } from "./expenseRows";

export interface FormValues {
  description: string;
  /** As typed. */
  amount: string;
  date: string;
  category: string;
  accountId: string;
  type: string;
  /** Group names. */
  groups: string[];
}

/** What the next new form starts from: everything of the last one but what was paid and how much. */
export type Carried = Omit<FormValues, "description" | "amount">;

/** The type stays when the new account allows it, else the account's default. */
export function typeAfterAccountChange(type: string, kind: AccountKind): string {
  const allowed = allowedTypes(kind);
  return (allowed as readonly string[]).includes(type) ? type : allowed[0]!;
}

export function canSave(values: FormValues, accounts: readonly AccountEntry[], today: string): boolean {
  const amount = Number(values.amount);
  return (
    values.description.trim() !== "" &&
    values.date !== "" &&
    values.date <= today &&
    values.amount.trim() !== "" &&
    Number.isFinite(amount) &&
    amount > 0 &&
    accounts.some((a) => a.key === values.accountId)
  );
}

/**
 * A new form: the carried values (at first today, misc, no groups, cash), with the account
 * and its type replaced by the first account when the carried one is gone, and the category
 * or group whose view is open filled in.
 */
export function newFormValues(
  carried: Carried,
  accounts: readonly AccountEntry[],
  open: { category?: string | undefined; group?: string | undefined },
): FormValues {
  const account = accounts.find((a) => a.key === carried.accountId) ?? accounts[0];
  const accountId = account?.key ?? carried.accountId;
  const type = account ? typeAfterAccountChange(carried.type, account.kind) : carried.type;
  return {
    ...carried,
    description: "",
    amount: "",
    accountId,
    type,
    category: open.category ?? carried.category,
    groups: open.group !== undefined ? [open.group] : [...carried.groups],
  };
}

export function editFormValues(row: ExpenseRow): FormValues {
  return {
    description: row.description,
    amount: String(row.amount),
    date: row.date,
    category: row.category,
    accountId: row.account,
    type: row.type,
    groups: [...row.groups],
  };
}

/** The record sent to the core; group names become ids (a name no longer known is left out). */
export function toExpense(
  values: FormValues,
  groupIdOf: (name: string) => string | undefined,
  id = "",
  recurring = false,
): Expense {
  return {
    id,
    date: values.date,
    description: values.description.trim(),
    category: values.category,
    accountId: values.accountId,
    type: values.type,
    amount: Number(values.amount),
    recurring,
    groupIds: values.groups.map(groupIdOf).filter((gid): gid is string => gid !== undefined),
    groups: [],
  };
}
