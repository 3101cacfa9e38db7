// The items of the category and group choosers, in the shape the shared picker orders.
import type { CategoryActivity, ExpenseGroup } from "../../core/expense";
import { categoryChoices as choicesByLastUse } from "../../format";
import type { MapRule } from "../../core/mapper";
import type { RecencyChoice } from "../../ui";

/** The eleven categories with their last use; misc stays pinned at the end. */
export function categoryChoices(activity: readonly CategoryActivity[]): RecencyChoice[] {
  return choicesByLastUse(new Map(activity.map((a) => [a.category, a.lastUpdated])));
}

/**
 * Every expense group by its last use (its creation day when it has no expenses yet), and,
 * pinned, the names rules use that are no group yet: the first apply will create them.
 */
export function groupChoices(groups: readonly ExpenseGroup[], rules: readonly MapRule[]): RecencyChoice[] {
  const out: RecencyChoice[] = groups.map((g) => ({
    value: g.name,
    label: g.name,
    lastUsed: g.lastUpdated || g.createdAt.slice(0, 10),
  }));
  const known = new Set(groups.map((g) => g.name.trim().toLowerCase()));
  for (const rule of rules) {
    for (const name of rule.groups) {
      const folded = name.trim().toLowerCase();
      if (known.has(folded)) continue;
      known.add(folded);
      out.push({ value: name, label: name, pinned: true });
    }
  }
  return out;
}
