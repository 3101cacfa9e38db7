import { describe, expect, it } from "vitest";
import type { MapRule, ReviewItem } from "../../core/mapper";
import {
  effectiveCategory,
  previewDraft,
  ruleMatchCounts,
  ruleSummary,
  sourceLabel,
  suggestTag,
  toLine,
  toLines,
  type Line,
} from "./reviewLines";
import type { RuleLike } from "./match";

function item(fields: Partial<ReviewItem>): ReviewItem {
  return {
    source: "transaction",
    id: "1",
    date: "2025-03-05",
    text: "",
    amount: 100,
    account: "HDFC Savings",
    party: "",
    paymentType: "",
    category: "",
    groups: [],
    handCategory: "",
    categoryRuleId: "",
    ruleCategory: "",
    groupRuleIds: [],
    ruleGroups: [],
    mapped: false,
    ...fields,
  };
}

const line = (fields: Partial<ReviewItem>): Line => toLine(item(fields));

describe("suggestTag", () => {
  it.each([
    { source: "expense", text: "Weekly groceries, BigBasket", want: "BigBasket" },
    { source: "expense", text: "Plain text ", want: "Plain text" },
    { source: "expense", text: "ends with a comma,", want: "" },
    { source: "transaction", text: "UPI/433812907/ZEPTO MARKETPLACE", want: "ZEPTO" },
    { source: "transaction", text: "NEFT-XXXX1234-IMPS-ACME_PAYROLL", want: "ACME" },
    { source: "transaction", text: "neft imps Rent", want: "Rent" },
    { source: "transaction", text: "ATM 42 ABC", want: "ATM 42 ABC" },
    { source: "transaction", text: "Café Mocha", want: "Mocha" },
  ] as const)("$source “$text” → “$want”", ({ source, text, want }) => {
    expect(suggestTag(source, text)).toBe(want);
  });
});

describe("sourceLabel", () => {
  it.each([
    { fields: { account: "HDFC Savings", party: "Zepto" }, want: "HDFC Savings · Zepto" },
    { fields: { account: "HDFC Savings", party: "" }, want: "HDFC Savings" },
    { fields: { source: "expense", account: "cash", paymentType: "cash" }, want: "Cash" },
    { fields: { source: "expense", account: "Regalia", paymentType: "cash" }, want: "Cash" },
    { fields: { source: "expense", account: "Regalia", paymentType: "card" }, want: "Regalia · Card" },
    {
      fields: { source: "expense", account: "HDFC Savings", paymentType: "netbanking" },
      want: "HDFC Savings · Net banking",
    },
  ] as const)("$want", ({ fields, want }) => {
    expect(sourceLabel(item(fields))).toBe(want);
  });
});

describe("ruleSummary", () => {
  it.each([
    { rule: { contains: ["swiggy", "zomato"] }, want: "swiggy or zomato" },
    { rule: { contains: [], from: "2025-04-01", to: "2025-04-30" }, want: "1 Apr 2025 – 30 Apr 2025" },
    { rule: { contains: [], from: "2025-04-01" }, want: "From 1 Apr 2025" },
    { rule: { contains: [], to: "2025-04-30" }, want: "Until 30 Apr 2025" },
    { rule: { contains: [] }, want: "any" },
  ])("$want", ({ rule, want }) => {
    expect(ruleSummary(rule)).toBe(want);
  });
});

describe("toLine and effectiveCategory", () => {
  const rules = new Map<string, MapRule>([
    ["r1", { id: "r1", contains: ["x"], excludes: [], category: "dining", groups: [], enabled: true, position: 0 }],
  ]);
  it.each([
    {
      name: "hand category first",
      fields: { handCategory: "pets", categoryRuleId: "r1", category: "misc" },
      want: "pets",
    },
    { name: "then the category rule", fields: { categoryRuleId: "r1", category: "misc" }, want: "dining" },
    { name: "then its own", fields: { category: "health" }, want: "health" },
    { name: "unknown keys count as none", fields: { category: "Food", handCategory: "DINING" }, want: "" },
  ])("$name", ({ fields, want }) => {
    expect(effectiveCategory(line(fields), rules)).toBe(want);
  });

  it("keeps a transaction and an expense with the same id apart, newest first", () => {
    const lines = toLines({
      toReview: [item({ id: "7", date: "2025-01-01" })],
      mapped: [item({ id: "7", source: "expense", date: "2025-02-01", mapped: true })],
    });
    expect(lines.map((l) => l.key)).toEqual(["expense:7", "transaction:7"]);
  });
});

describe("ruleMatchCounts", () => {
  it("counts a category rule only without a hand category, and each group rule once per line", () => {
    const counts = ruleMatchCounts([
      line({ id: "a", categoryRuleId: "cat" }),
      line({ id: "b", categoryRuleId: "cat", handCategory: "pets" }),
      line({ id: "c", source: "expense", categoryRuleId: "both", groupRuleIds: ["both", "grp"] }),
      line({ id: "d", source: "expense", groupRuleIds: ["grp"] }),
    ]);
    expect(Object.fromEntries(counts)).toEqual({ cat: 1, both: 1, grp: 2 });
  });
});

describe("previewDraft", () => {
  const lines = [
    line({ id: "1", text: "Swiggy order 1" }),
    line({ id: "2", text: "Swiggy order 2", mapped: true }),
    line({ id: "3", source: "expense", text: "Lunch, Swiggy" }),
    line({ id: "4", source: "expense", text: "Dinner, SWIGGY", date: "2024-12-31" }),
    line({ id: "5", text: "swiggy 5" }),
    line({ id: "6", text: "swiggy 6" }),
  ];
  const draft = (fields: Partial<RuleLike>): RuleLike => ({
    id: "",
    contains: ["swiggy"],
    excludes: [],
    groups: [],
    enabled: true,
    ...fields,
  });

  it.each([
    {
      name: "with a category",
      fields: { category: "dining" },
      transactions: 3,
      expenses: 2,
      samples: ["Swiggy order 1", "Lunch, Swiggy", "Dinner, SWIGGY", "swiggy 5"],
    },
    {
      name: "groups only: transactions cannot be filed",
      fields: { groups: ["Trips"] },
      transactions: 0,
      expenses: 2,
      samples: ["Lunch, Swiggy", "Dinner, SWIGGY"],
    },
    {
      name: "dates narrow it",
      fields: { category: "dining", from: "2025-01-01" },
      transactions: 3,
      expenses: 1,
      samples: ["Swiggy order 1", "Lunch, Swiggy", "swiggy 5", "swiggy 6"],
    },
  ])("$name", ({ fields, transactions, expenses, samples }) => {
    expect(previewDraft(draft(fields), lines)).toEqual({ transactions, expenses, samples });
  });
});
