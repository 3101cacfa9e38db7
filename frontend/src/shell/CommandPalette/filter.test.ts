import { describe, expect, it } from "vitest";
import { answerIsCurrent, emptyText, filterItems, groupItems, moveSelection, type SearchAnswer } from "./filter";
import { type PaletteGroup, type PaletteItem, profileItems, QUICK_ACTIONS } from "./items";

const LOCAL = [...QUICK_ACTIONS, ...profileItems(["Guest", "Asha"], "Guest")];

const hitItem = (group: PaletteGroup, label: string): PaletteItem => ({
  id: `hit:${group}:${label}`,
  group,
  label,
  icon: "document",
  action: { kind: "navigate", tab: "vault" },
});

const labels = (items: readonly PaletteItem[]) => items.map((item) => item.label);

describe("filterItems", () => {
  it.each([
    { text: "", expected: labels(QUICK_ACTIONS) },
    { text: "   ", expected: labels(QUICK_ACTIONS) },
    // "add" is a keyword of every quick action; the profile item does not hold it.
    { text: "add", expected: labels(QUICK_ACTIONS) },
    { text: "ADD", expected: labels(QUICK_ACTIONS) },
    { text: "csv", expected: ["Import expenses", "Import bank statement"] },
    // Words in any order, anywhere in label, hint or keywords.
    { text: "fund import", expected: ["Import investments"] },
    { text: "vault group", expected: ["New vault group"] },
    { text: "  card   statement ", expected: ["Import bank statement", "Add statement"] },
    { text: "salary", expected: ["Add income entry", "Add income stream"] },
    { text: "switch", expected: ["Switch to Asha"] },
    { text: "profile", expected: ["Switch to Asha"] },
    { text: "add zebra", expected: [] },
  ])("“$text” keeps $expected", ({ text, expected }) => {
    expect(labels(filterItems(text, LOCAL, null))).toEqual(expected);
  });

  it("adds the hits after the local items only when they answer exactly the trimmed text", () => {
    const answer: SearchAnswer = { query: "vault", items: [hitItem("Documents", "Passport")] };
    expect(labels(filterItems(" vault ", LOCAL, answer))).toEqual([
      "Add document to vault",
      "New vault folder",
      "New vault group",
      "Passport",
    ]);
    // An answer for a shorter text, a longer one, or one differing in case is not shown.
    for (const text of ["vaul", "vault f", "Vault"]) {
      expect(labels(filterItems(text, LOCAL, answer))).not.toContain("Passport");
    }
  });

  it("shows no hits for an empty text even when an answer is kept", () => {
    const answer: SearchAnswer = { query: "", items: [hitItem("Documents", "Passport")] };
    expect(labels(filterItems("", LOCAL, answer))).toEqual(labels(QUICK_ACTIONS));
  });
});

describe("answerIsCurrent and emptyText", () => {
  it.each([
    { text: "lunch", answer: null, current: false, empty: "Searching…" },
    { text: "lunch", answer: { query: "lunc", items: [] }, current: false, empty: "Searching…" },
    { text: "lunch", answer: { query: "lunch", items: [] }, current: true, empty: "No matches for “lunch”." },
    { text: "  lunch  ", answer: { query: "lunch", items: [] }, current: true, empty: "No matches for “lunch”." },
    { text: "lunch box", answer: { query: "lunch", items: [] }, current: false, empty: "Searching…" },
  ])("text “$text”, answer for $answer.query", ({ text, answer, current, empty }) => {
    expect(answerIsCurrent(answer, text)).toBe(current);
    expect(emptyText(text, answer)).toBe(empty);
  });
});

describe("groupItems", () => {
  it("orders the groups, hides empty ones and caps search groups at five", () => {
    const expenses = Array.from({ length: 7 }, (_, i) => hitItem("Expenses", `Lunch ${i + 1}`));
    const items = [
      hitItem("Documents", "Passport"),
      ...expenses,
      hitItem("Accounts", "Savings"),
      ...profileItems(["A", "B", "C", "D", "E", "F", "G"], "none"),
      ...QUICK_ACTIONS,
    ];
    const sections = groupItems(items);
    expect(sections.map((s) => [s.group, s.items.length, s.more])).toEqual([
      ["Add & import", QUICK_ACTIONS.length, null],
      ["Profiles", 7, null],
      ["Accounts", 1, null],
      ["Expenses", 5, "2 more in expenses, refine the search to narrow down"],
      ["Documents", 1, null],
    ]);
    expect(labels(sections[3]!.items)).toEqual(["Lunch 1", "Lunch 2", "Lunch 3", "Lunch 4", "Lunch 5"]);
  });

  it.each([
    { count: 5, more: null },
    { count: 6, more: "1 more in investments, refine the search to narrow down" },
    { count: 100, more: "95 more in investments, refine the search to narrow down" },
  ])("$count investments → $more", ({ count, more }) => {
    const items = Array.from({ length: count }, (_, i) => hitItem("Investments", `Fund ${i}`));
    expect(groupItems(items)).toEqual([{ group: "Investments", items: items.slice(0, 5), more }]);
  });

  it("gives no sections for no items", () => {
    expect(groupItems([])).toEqual([]);
  });
});

describe("moveSelection", () => {
  it.each([
    { current: 0, step: 1, count: 3, next: 1 },
    { current: 2, step: 1, count: 3, next: 0 },
    { current: 0, step: -1, count: 3, next: 2 },
    { current: 1, step: -1, count: 3, next: 0 },
    { current: 0, step: 1, count: 1, next: 0 },
    { current: 0, step: -1, count: 0, next: -1 },
    // A selection past the end (the list just shrank) starts over from an end.
    { current: 7, step: 1, count: 3, next: 0 },
    { current: -1, step: -1, count: 3, next: 2 },
  ] as const)("$current by $step among $count → $next", ({ current, step, count, next }) => {
    expect(moveSelection(current, step, count)).toBe(next);
  });
});
