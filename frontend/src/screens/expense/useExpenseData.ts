import { useCallback, useEffect, useRef, useState } from "react";
import { errorText } from "../../format";
import {
  type CategoryActivity,
  type CategoryBudgets,
  EXPENSE_CATEGORIES,
  type Expense,
  type ExpenseGroup,
  GetCategoryBudgets,
  ListBankAccounts,
  ListCategoryActivity,
  ListCreditCards,
  ListExpenseGroups,
  ListExpenses,
} from "../../core/methods";
import { type AccountEntry, buildAccounts } from "./rows";

export interface ExpenseData {
  /** Null until the accounts have arrived. */
  accounts: AccountEntry[] | null;
  budgets: CategoryBudgets;
  expenses: Expense[];
  groups: ExpenseGroup[];
  activity: CategoryActivity[];
  /** True once the first full load has finished (or failed). */
  ready: boolean;
  /** The first load's failure, "" when none. */
  loadError: string;
}

const NO_BUDGETS: CategoryBudgets = Object.fromEntries(EXPENSE_CATEGORIES.map((c) => [c.key, 0]));

// Only the eleven categories carry budgets on this screen, and a missing one has none.
function keptBudgets(budgets: CategoryBudgets | null): CategoryBudgets {
  return Object.fromEntries(EXPENSE_CATEGORIES.map((c) => [c.key, Number(budgets?.[c.key]) || 0]));
}

// The screen holds every expense of the profile and works out its views itself; the core is
// asked only on opening and after each change.
export function useExpenseData(profile: string) {
  const [data, setData] = useState<ExpenseData>({
    accounts: null,
    budgets: NO_BUDGETS,
    expenses: [],
    groups: [],
    activity: [],
    ready: false,
    loadError: "",
  });
  // Answers to an older reload must not overwrite a newer one's.
  const generation = useRef(0);

  const fetchLists = useCallback(async () => {
    const ticket = ++generation.current;
    const [expenses, groups, activity] = await Promise.all([
      ListExpenses(profile, "", ""),
      ListExpenseGroups(profile),
      ListCategoryActivity(profile),
    ]);
    if (ticket !== generation.current) return;
    setData((prev) => ({ ...prev, expenses: expenses ?? [], groups: groups ?? [], activity: activity ?? [] }));
  }, [profile]);

  /** After a change: a failure is only logged, the lists on screen stay as they were. */
  const reload = useCallback(async () => {
    try {
      await fetchLists();
    } catch (err) {
      console.error("Failed to reload expenses:", err);
    }
  }, [fetchLists]);

  useEffect(() => {
    if (profile === "") return;
    let gone = false;
    (async () => {
      try {
        const [banks, cards] = await Promise.all([ListBankAccounts(profile), ListCreditCards(profile)]);
        if (gone) return;
        setData((prev) => ({ ...prev, accounts: buildAccounts(banks ?? [], cards ?? []) }));
        const budgets = await GetCategoryBudgets(profile);
        if (gone) return;
        setData((prev) => ({ ...prev, budgets: keptBudgets(budgets) }));
        await fetchLists();
        if (!gone) setData((prev) => ({ ...prev, ready: true }));
      } catch (err) {
        console.error("Failed to load expenses:", err);
        if (!gone) setData((prev) => ({ ...prev, accounts: prev.accounts ?? buildAccounts([], []), ready: true, loadError: errorText(err) }));
      }
    })();
    return () => {
      gone = true;
    };
  }, [profile, fetchLists]);

  /** A group just made goes first, before the reload that would also bring it. */
  const putGroupFirst = useCallback((group: ExpenseGroup) => {
    setData((prev) => ({ ...prev, groups: [group, ...prev.groups.filter((g) => g.id !== group.id)] }));
  }, []);

  return { data, reload, putGroupFirst };
}
