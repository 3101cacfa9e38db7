// The items of the category and group choosers, and the split of the tables into the lines
// used within the last year and the rest under "More".
import type { CategoryActivity, ExpenseGroup } from "../../core/expense";
import { EXPENSE_CATEGORIES } from "../../format";
import { type RecencyChoice, isRecent, orderByLastUse } from "../../ui";
import { categoryLabel } from "./expenseRows";

/** Every category in the fixed order (then any other key the core reported), `misc` pinned. */
export function categoryChoices(activity: readonly CategoryActivity[]): RecencyChoice[] {
  const used = new Map(activity.map((a) => [a.category, a.lastUpdated]));
  const extra = activity.map((a) => a.category).filter((key) => !EXPENSE_CATEGORIES.some((c) => c.key === key));
  return [...EXPENSE_CATEGORIES.map((c) => c.key as string), ...extra].map((key) => ({
    value: key,
    label: categoryLabel(key),
    lastUsed: used.get(key) ?? "",
    pinned: key === "misc",
  }));
}

/** Groups by name; a group without expenses counts as used on the day it was made. */
export function groupChoices(groups: readonly ExpenseGroup[]): RecencyChoice[] {
  return orderByLastUse(
    groups.map((group) => ({
      value: group.name,
      label: group.name,
      lastUsed: group.lastUpdated !== "" ? group.lastUpdated : group.createdAt.slice(0, 10),
    })),
  );
}

/** Newest use first, split into those used within the last year and the rest. */
export function splitByRecency<T extends RecencyChoice>(items: readonly T[], now: Date): { active: T[]; more: T[] } {
  const ordered = orderByLastUse(items);
  return {
    active: ordered.filter((item) => isRecent(item, now)),
    more: ordered.filter((item) => !isRecent(item, now)),
  };
}

/** The group of that name, any case; the core takes groups by id. */
export function findGroup(groups: readonly ExpenseGroup[], name: string): ExpenseGroup | undefined {
  const wanted = name.trim().toLowerCase();
  return groups.find((group) => group.name.toLowerCase() === wanted);
}
