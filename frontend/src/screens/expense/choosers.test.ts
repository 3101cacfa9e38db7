import { describe, expect, it } from "vitest";
import type { ExpenseGroup } from "../../core/expense";
import { recencyList, initialCount } from "../../ui";
import { categoryChoices, findGroup, groupChoices, splitByRecency } from "./choosers";

const now = new Date(2025, 5, 15);
const group = (name: string, lastUpdated: string, createdAt = "2020-01-01T00:00:00Z"): ExpenseGroup => ({
  id: `id-${name}`,
  name,
  createdAt,
  lastUpdated,
  expenseCount: lastUpdated ? 1 : 0,
});

describe("category chooser", () => {
  const activity = [
    { category: "dining", lastUpdated: "2025-06-10", expenseCount: 4 },
    { category: "pets", lastUpdated: "2025-06-12", expenseCount: 1 },
    { category: "misc", lastUpdated: "2025-06-14", expenseCount: 9 },
    { category: "housing", lastUpdated: "2024-06-14", expenseCount: 2 },
    { category: "Food", lastUpdated: "2023-01-01", expenseCount: 1 },
  ];
  const choices = categoryChoices(activity);

  it("offers the recent categories by last use, then the pinned misc, the rest behind More", () => {
    const count = initialCount(choices, now);
    const { entries, hidden } = recencyList(choices, count, "All Categories");
    expect(entries.map((e) => e.label)).toEqual(["All Categories", "Pets", "Dining", "Misc"]);
    // Eight other categories (housing, used over a year ago, among them) and the stray key.
    expect(hidden).toBe(9);
  });

  it("splits the table at a year ago, the same day counting as recent", () => {
    const { active, more } = splitByRecency(choices, now);
    expect(active.map((c) => c.value)).toEqual(["misc", "pets", "dining"]);
    expect(more.map((c) => c.value)).toEqual([
      "housing",
      "Food",
      "groceries",
      "transport",
      "utilities",
      "shopping",
      "health",
      "subscriptions",
      "education",
    ]);
  });
});

describe("group chooser", () => {
  it("orders by latest expense, a group without any by the day it was made", () => {
    const groups = [
      group("Diwali", "2024-11-02"),
      group("New flat", "", "2025-06-01T10:00:00Z"),
      group("Goa", "2025-05-20"),
    ];
    expect(groupChoices(groups).map((c) => c.value)).toEqual(["New flat", "Goa", "Diwali"]);
  });

  it("finds a group by name without regard to case", () => {
    const groups = [group("Goa Trip", "2025-05-20")];
    expect(findGroup(groups, " goa trip ")?.id).toBe("id-Goa Trip");
    expect(findGroup(groups, "Goa")).toBeUndefined();
  });
});
