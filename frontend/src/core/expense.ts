// Expenses, their groups, category activity and budgets, as the core sends and takes them.
import { callCore } from "./bridge";

// The categories and payment types live with their labels in format/, where views read them.
import type { ExpenseCategory, PaymentType } from "../format/categories";
export {
  type AccountKind,
  CASH_ACCOUNT_ID,
  EXPENSE_CATEGORIES,
  type ExpenseCategory,
  PAYMENT_TYPES,
  type PaymentType,
} from "../format/categories";

export interface Expense {
  id: string;
  /** YYYY-MM-DD. */
  date: string;
  description: string;
  /** A category key; empty becomes "misc". */
  category: ExpenseCategory | string;
  /** "cash", or the id of a bank account or credit card. */
  accountId: string;
  /** A payment type key; empty takes the account's default. */
  type: PaymentType | string;
  amount: number;
  recurring: boolean;
  /** The groups' ids, in the expense's own group order. */
  groupIds: string[];
  /** The groups' names, in the order of groupIds; on input only bulk creation reads them. */
  groups: string[];
}

export interface ExpenseGroup {
  id: string;
  name: string;
  createdAt: string;
  /** The latest date among the group's expenses; empty when it has none. */
  lastUpdated: string;
  expenseCount: number;
}

export interface CategoryActivity {
  category: ExpenseCategory | string;
  /** The latest expense date in the category; empty when none. */
  lastUpdated: string;
  expenseCount: number;
}

export interface ExpenseBulkResult {
  created: number;
  skipped: number;
}

/** Category key to monthly amount; every category is present, 0 meaning no budget. */
export type CategoryBudgets = Record<string, number>;

/** Both bounds inclusive; an empty bound is an open end. Newest first. */
export const ListExpenses = (profile: string, from: string, to: string) =>
  callCore<Expense[]>("ListExpenses", profile, from, to);
/** Without the rules; the Expenses screen uses CreateExpenseWithRules (mapper.ts). */
export const CreateExpense = (profile: string, expense: Expense) =>
  callCore<Expense>("CreateExpense", profile, expense);
/** Sets every field, the group list included: an empty groupIds leaves every group. */
export const UpdateExpense = (profile: string, expense: Expense) =>
  callCore<Expense>("UpdateExpense", profile, expense);
export const DeleteExpense = (profile: string, id: string) => callCore<void>("DeleteExpense", profile, id);
/** All or nothing: an invalid record fails with "entry N: ...". Duplicates are skipped. */
export const BulkCreateExpenses = (profile: string, expenses: Expense[]) =>
  callCore<ExpenseBulkResult>("BulkCreateExpenses", profile, expenses);
export const AddExpensesToGroup = (profile: string, ids: string[], groupId: string) =>
  callCore<void>("AddExpensesToGroup", profile, ids, groupId);
export const RemoveExpensesFromGroup = (profile: string, ids: string[], groupId: string) =>
  callCore<void>("RemoveExpensesFromGroup", profile, ids, groupId);
export const ListExpenseGroups = (profile: string) => callCore<ExpenseGroup[]>("ListExpenseGroups", profile);
export const CreateExpenseGroup = (profile: string, name: string) =>
  callCore<ExpenseGroup>("CreateExpenseGroup", profile, name);
/** The eleven categories in their order, then any other category found. */
export const ListCategoryActivity = (profile: string) => callCore<CategoryActivity[]>("ListCategoryActivity", profile);
export const GetCategoryBudgets = (profile: string) => callCore<CategoryBudgets>("GetCategoryBudgets", profile);
export const SetCategoryBudget = (profile: string, category: string, monthlyAmount: number) =>
  callCore<void>("SetCategoryBudget", profile, category, monthlyAmount);
