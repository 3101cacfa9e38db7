import { describe, expect, it } from "vitest";
import type { ReviewItem } from "../../core/mapper";
import { toLine } from "./reviewLines";
import { datesOutOfOrder, draftOf, emptyForm, formFromLine, isComplete, withTag } from "./ruleDraft";

describe("withTag", () => {
  it.each([
    { tags: [], text: "  swiggy ", want: ["swiggy"] },
    { tags: ["Swiggy"], text: "SWIGGY", want: ["Swiggy"] },
    { tags: ["a"], text: "   ", want: ["a"] },
  ])("$text onto $tags", ({ tags, text, want }) => {
    expect(withTag(tags, text)).toEqual(want);
  });
});

describe("draftOf and isComplete", () => {
  it.each([
    { name: "a tag still being typed counts", form: { containsText: "zepto" }, complete: true, contains: ["zepto"] },
    { name: "a date alone is a condition", form: { from: "2025-01-01" }, complete: true, contains: [] },
    { name: "no condition", form: { excludesText: "refund" }, complete: false, contains: [] },
    { name: "no effect", form: { contains: ["a"], category: "" }, complete: false, contains: ["a"] },
    {
      name: "a group is an effect",
      form: { contains: ["a"], category: "", groups: ["Trip"] },
      complete: true,
      contains: ["a"],
    },
  ])("$name", ({ form, complete, contains }) => {
    const draft = draftOf({ ...emptyForm(), ...form });
    expect(draft.contains).toEqual(contains);
    expect(isComplete(draft)).toBe(complete);
  });

  it.each([
    { from: "2025-05-01", to: "2025-04-30", want: true },
    { from: "2025-04-30", to: "2025-04-30", want: false },
    { from: "2025-05-01", to: "", want: false },
  ])("dates $from to $to out of order: $want", ({ from, to, want }) => {
    expect(datesOutOfOrder({ from, to })).toBe(want);
  });
});

describe("formFromLine", () => {
  const base: ReviewItem = {
    source: "expense",
    id: "1",
    date: "2025-03-05",
    text: "Weekly groceries, BigBasket",
    amount: 1,
    account: "cash",
    party: "",
    paymentType: "cash",
    category: "groceries",
    groups: [],
    handCategory: "pets",
    categoryRuleId: "",
    ruleCategory: "",
    groupRuleIds: [],
    ruleGroups: [],
    mapped: true,
  };
  it.each([
    {
      name: "review tab: its category",
      item: base,
      mappedTab: false,
      want: { contains: ["BigBasket"], category: "groceries" },
    },
    {
      name: "mapped tab: its hand category",
      item: base,
      mappedTab: true,
      want: { contains: ["BigBasket"], category: "pets" },
    },
    {
      name: "no category: misc; an empty suggestion is left out",
      item: { ...base, text: "paid,", category: "Food" },
      mappedTab: false,
      want: { contains: [], category: "misc" },
    },
  ])("$name", ({ item, mappedTab, want }) => {
    expect(formFromLine(toLine(item), mappedTab)).toMatchObject(want);
  });
});
