import { describe, expect, it } from "vitest";
import type { MapRule } from "../../core/mapper";
import { categoryChoices, groupChoices } from "./choices";

const rule = (groups: string[]): MapRule => ({
  id: "r",
  contains: ["x"],
  excludes: [],
  groups,
  enabled: true,
  position: 0,
});

describe("choosers", () => {
  it("offers all eleven categories with their last use, misc pinned", () => {
    const choices = categoryChoices([
      { category: "dining", lastUpdated: "2025-03-01", expenseCount: 2 },
      { category: "odd", lastUpdated: "2025-03-02", expenseCount: 1 },
    ]);
    expect(choices).toHaveLength(11);
    expect(choices.find((c) => c.value === "dining")?.lastUsed).toBe("2025-03-01");
    expect(choices.filter((c) => c.pinned).map((c) => c.value)).toEqual(["misc"]);
    expect(choices.some((c) => c.value === "odd")).toBe(false);
  });

  it("dates a group without expenses by its creation and pins rule groups that are no group yet, once", () => {
    const choices = groupChoices(
      [
        { id: "1", name: "Goa Trip", createdAt: "2025-01-02T10:00:00Z", lastUpdated: "", expenseCount: 0 },
        { id: "2", name: "Office", createdAt: "2024-01-02T10:00:00Z", lastUpdated: "2025-02-03", expenseCount: 4 },
      ],
      [rule(["goa trip", "Diwali"]), rule(["DIWALI ", "Office"])],
    );
    expect(choices).toEqual([
      { value: "Goa Trip", label: "Goa Trip", lastUsed: "2025-01-02" },
      { value: "Office", label: "Office", lastUsed: "2025-02-03" },
      { value: "Diwali", label: "Diwali", pinned: true },
    ]);
  });
});
