import { describe, expect, it } from "vitest";
import { evaluateRules, lowerText, matchesRule, ruleOutcome, type RuleLike } from "./match";
import { CASE_RULES, MATCH_CASES } from "./matchCases";

const rule = (fields: Partial<RuleLike>): RuleLike => ({
  id: "r",
  contains: [],
  excludes: [],
  groups: [],
  enabled: true,
  ...fields,
});

describe("ruleOutcome over the shared case table", () => {
  it.each(MATCH_CASES)("$name", (c) => {
    const outcome = ruleOutcome(CASE_RULES, c.source, "", c.text, c.date);
    expect({
      categoryRuleId: outcome.categoryRuleId,
      groupRuleIds: outcome.groupRuleIds,
      mapped: outcome.mapped,
    }).toEqual({
      categoryRuleId: c.categoryRuleId,
      groupRuleIds: c.groupRuleIds,
      mapped: c.mapped,
    });
  });

  it("gives the rule groups of every group rule once, in rule order, for expenses only", () => {
    const expense = ruleOutcome(CASE_RULES, "expense", "", "Cafe", "2025-04-02");
    expect(expense.ruleGroups).toEqual(["April Trip", "Office", "Team"]);
    expect(expense.ruleCategory).toBe("shopping");
    const transaction = ruleOutcome(CASE_RULES, "transaction", "", "Cafe", "2025-04-02");
    expect(transaction).toMatchObject({ groupRuleIds: [], ruleGroups: [], categoryRuleId: "office" });
  });

  it("counts a hand category as mapped and still reports the category rule", () => {
    expect(ruleOutcome(CASE_RULES, "transaction", "groceries", "nothing known", "2025-03-02").mapped).toBe(true);
    expect(ruleOutcome(CASE_RULES, "transaction", "groceries", "swiggy", "2025-03-02").categoryRuleId).toBe("swiggy");
  });
});

describe("matchesRule", () => {
  it.each([
    {
      name: "an item with no date never passes a From bound",
      r: rule({ from: "2025-01-01", category: "misc" }),
      text: "x",
      date: "",
      want: false,
    },
    {
      name: "an item with no date passes a To bound (empty text sorts first)",
      r: rule({ to: "2025-01-01" }),
      text: "x",
      date: "",
      want: true,
    },
    {
      name: "excludes alone apply even with no contains",
      r: rule({ from: "2025-01-01", excludes: ["refund"] }),
      text: "REFUND 2",
      date: "2025-02-01",
      want: false,
    },
    {
      name: "disabled rules still match on their own",
      r: rule({ contains: ["a"], enabled: false }),
      text: "A",
      date: "2025-02-01",
      want: true,
    },
    { name: "no word boundaries", r: rule({ contains: ["art"] }), text: "Smartphone", date: "2025-02-01", want: true },
  ])("$name", ({ r, text, date, want }) => {
    expect(matchesRule(text, date, r)).toBe(want);
  });
});

describe("evaluateRules", () => {
  it("skips disabled rules when choosing the category rule", () => {
    const rules = [
      rule({ id: "a", contains: ["fuel"], category: "transport", enabled: false }),
      rule({ id: "b", contains: ["fuel"], category: "misc" }),
    ];
    expect(evaluateRules(rules, "Fuel", "2025-01-01").categoryRule?.id).toBe("b");
  });
});

describe("lowerText", () => {
  it.each([
    ["ΟΔΟΣ", "οδοσ"],
    ["İzmir", "izmir"],
    ["ÀÉÎ Straße", "àéî straße"],
    ["ＡＢＣ", "ａｂｃ"],
  ])("%s → %s", (input, want) => {
    expect(lowerText(input)).toBe(want);
  });
});
