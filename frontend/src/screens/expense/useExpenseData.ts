// The Expense tab's data: the paying accounts and budgets, read once per profile, and the
// lists (expenses, groups, category activity), read again after every change. The screen
// holds every expense of the profile and works out its views itself.
import { useCallback } from "react";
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
import { useCoreData } from "../../ui";
import { type AccountEntry, buildAccounts } from "./expenseRows";

export interface ExpenseData {
  /** Null until the accounts have arrived. */
  accounts: AccountEntry[] | null;
  budgets: CategoryBudgets;
  expenses: Expense[];
  groups: ExpenseGroup[];
  activity: CategoryActivity[];
  /** True once the first full load has finished (or failed). */
  ready: boolean;
  /** The latest load's failure, "" when none. */
  loadError: string;
}

interface Setup {
  accounts: AccountEntry[];
  budgets: CategoryBudgets;
}

interface Lists {
  expenses: Expense[];
  groups: ExpenseGroup[];
  activity: CategoryActivity[];
}

const NO_BUDGETS: CategoryBudgets = Object.fromEntries(EXPENSE_CATEGORIES.map((c) => [c.key, 0]));
const NO_LISTS: Lists = { expenses: [], groups: [], activity: [] };
// One list for every render: the screen's effects follow the accounts' identity.
const ONLY_CASH = buildAccounts([], []);

// Only the eleven categories carry budgets on this screen, and a missing one has none.
function keptBudgets(budgets: CategoryBudgets | null): CategoryBudgets {
  return Object.fromEntries(EXPENSE_CATEGORIES.map((c) => [c.key, Number(budgets?.[c.key]) || 0]));
}

async function loadSetup(profile: string): Promise<Setup> {
  const [banks, cards, budgets] = await Promise.all([
    ListBankAccounts(profile),
    ListCreditCards(profile),
    GetCategoryBudgets(profile),
  ]);
  return { accounts: buildAccounts(banks ?? [], cards ?? []), budgets: keptBudgets(budgets) };
}

async function loadLists(profile: string): Promise<Lists> {
  const [expenses, groups, activity] = await Promise.all([
    ListExpenses(profile, "", ""),
    ListExpenseGroups(profile),
    ListCategoryActivity(profile),
  ]);
  return { expenses: expenses ?? [], groups: groups ?? [], activity: activity ?? [] };
}

export function useExpenseData(profile: string) {
  const key = profile === "" ? null : profile;
  const setup = useCoreData(key, () => loadSetup(profile), { failureLead: "Failed to load expenses:" });
  const lists = useCoreData(key, () => loadLists(profile), { failureLead: "Failed to load expenses:" });

  const settled = (part: { data: unknown; error: string }) => part.data !== null || part.error !== "";
  const failed = setup.error !== "";
  const data: ExpenseData = {
    accounts: setup.data?.accounts ?? (failed ? ONLY_CASH : null),
    budgets: setup.data?.budgets ?? NO_BUDGETS,
    ...(lists.data ?? NO_LISTS),
    ready: settled(setup) && settled(lists),
    loadError: setup.error || lists.error,
  };

  // After a change: a failure keeps the lists on screen and shows as the load's error.
  const { reload, update } = lists;

  /** A group just made goes first, before the reload that would also bring it. */
  const putGroupFirst = useCallback(
    (group: ExpenseGroup) =>
      update((prev) => ({ ...prev, groups: [group, ...prev.groups.filter((g) => g.id !== group.id)] }), NO_LISTS),
    [update],
  );

  /** A monthly budget just set, shown at once. */
  const putBudget = useCallback(
    (category: string, amount: number) =>
      setup.update((prev) => ({ ...prev, budgets: { ...prev.budgets, [category]: amount } }), {
        accounts: ONLY_CASH,
        budgets: NO_BUDGETS,
      }),
    [setup.update],
  );

  return { data, reload, putGroupFirst, putBudget };
}
