// The Expense tab's container hook: its data and every change to it. Each change is written,
// then the lists are read back. A list action that fails is told by the frame with the core's
// text; the lists are reloaded whatever happened.
import { useCallback, useMemo } from "react";
import {
  AddExpensesToGroup,
  SetCategoryBudget,
  BulkCreateExpenses,
  CreateExpenseGroup,
  CreateExpenseWithRules,
  DeleteExpense,
  type Expense,
  type ExpenseGroup,
  RemoveExpensesFromGroup,
  SetHandCategory,
  UpdateExpense,
} from "../../core/methods";
import { pdfPasswordSource } from "../../core/pdfPasswords";
import { useReportFailure } from "../../ui";
import { findGroup } from "./choosers";
import { type FormValues, toExpense } from "./form";
import { importedText } from "./import/texts";
import type { ExpenseRow } from "./expenseRows";
import { useExpenseData } from "./useExpenseData";

export function useExpenseScreen(profile: string) {
  const { data, reload, putGroupFirst, putBudget } = useExpenseData(profile);
  const reportFailure = useReportFailure();
  // A locked PDF picked for import is tried with the profile's saved passwords.
  const passwords = useMemo(() => pdfPasswordSource(profile), [profile]);
  const groupIdOf = (name: string) => findGroup(data.groups, name)?.id;

  /** Throws the core's error, which the form shows. */
  const saveExpense = async (values: FormValues, editing: ExpenseRow | null) => {
    if (editing === null) {
      await CreateExpenseWithRules(profile, toExpense(values, groupIdOf));
    } else {
      const saved = await UpdateExpense(profile, toExpense(values, groupIdOf, editing.id, editing.recurring));
      // A category chosen by hand outlives later rule runs; choosing misc hands it back to them.
      if (values.category !== editing.category) await SetHandCategory(profile, "expense", saved.id, values.category);
    }
    await reload();
  };

  /** A category's monthly budget; 0 takes it away. A failure is told by the frame. */
  const setBudget = async (category: string, amount: number): Promise<void> => {
    try {
      await SetCategoryBudget(profile, category, amount);
      putBudget(category, amount);
    } catch (err) {
      reportFailure("Could not set the budget.", err, "Failed to set category budget:");
    }
  };

  /** Throws the core's error, which the dialog shows. */
  const createGroup = async (name: string): Promise<ExpenseGroup> => {
    const group = await CreateExpenseGroup(profile, name);
    putGroupFirst(group);
    void reload();
    return group;
  };

  const listAction = async (what: string, action: () => Promise<void>) => {
    try {
      await action();
    } catch (err) {
      reportFailure(`Could not ${what}.`, err, `Failed to ${what}:`);
    }
    await reload();
  };

  const addToGroup = (ids: string[], name: string) => {
    const group = findGroup(data.groups, name);
    if (!group) return Promise.resolve();
    return listAction("add those expenses to the group", () => AddExpensesToGroup(profile, ids, group.id));
  };
  const removeFromGroup = (ids: string[], name: string) => {
    const group = findGroup(data.groups, name);
    if (!group) return Promise.resolve();
    return listAction("remove those expenses from the group", () => RemoveExpensesFromGroup(profile, ids, group.id));
  };
  const deleteExpenses = (ids: string[]) =>
    listAction(ids.length === 1 ? "delete that expense" : "delete those expenses", async () => {
      for (const id of ids) await DeleteExpense(profile, id);
    });

  /** The core stores the whole list or nothing; resolves with the text that says what happened. */
  const importExpenses = useCallback(
    async (expenses: Expense[]) => {
      const result = await BulkCreateExpenses(profile, expenses);
      await reload();
      return importedText(result);
    },
    [profile, reload],
  );

  return {
    data,
    passwords,
    actions: { saveExpense, setBudget, createGroup, addToGroup, removeFromGroup, deleteExpenses, importExpenses },
  };
}
