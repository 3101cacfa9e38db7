import { describe, expect, it } from "vitest";
import { categoryChoices, categoryLabel, EXPENSE_CATEGORIES, isCategory, paymentTypeLabel } from "./categories";

describe("categoryLabel", () => {
  it.each<[string, string | undefined, string]>([
    ["groceries", undefined, "Groceries"],
    ["misc", undefined, "Misc"],
    // A key the program does not know shows as itself, or as what the caller asks for.
    ["travel", undefined, "travel"],
    ["travel", "", ""],
    ["", "", ""],
  ])("%j (fallback %j) → %j", (key, fallback, label) => {
    expect(fallback === undefined ? categoryLabel(key) : categoryLabel(key, fallback)).toBe(label);
  });

  it("knows exactly the eleven keys", () => {
    expect(EXPENSE_CATEGORIES).toHaveLength(11);
    expect(EXPENSE_CATEGORIES.every((c) => isCategory(c.key))).toBe(true);
    expect([isCategory("Groceries"), isCategory(""), isCategory(undefined)]).toEqual([false, false, false]);
  });

  it("payment types have labels too", () => {
    expect([paymentTypeLabel("netbanking"), paymentTypeLabel("upi"), paymentTypeLabel("barter")]).toEqual([
      "Net banking",
      "UPI",
      "barter",
    ]);
  });
});

describe("categoryChoices", () => {
  it("lists the categories in their fixed order with their last use, misc pinned", () => {
    const choices = categoryChoices(
      new Map([
        ["dining", "2025-03-01"],
        ["misc", "2025-01-02"],
        ["travel", "2025-02-02"],
        ["pets", ""],
      ]),
    );
    expect(choices.map((c) => c.value)).toEqual(EXPENSE_CATEGORIES.map((c) => c.key));
    expect(choices.find((c) => c.value === "dining")).toEqual({
      value: "dining",
      label: "Dining",
      lastUsed: "2025-03-01",
      pinned: false,
    });
    // An empty stamp is no use.
    expect(choices.find((c) => c.value === "pets")?.lastUsed).toBeUndefined();
    expect(choices.filter((c) => c.pinned).map((c) => c.value)).toEqual(["misc"]);
  });
});
