// How a rule decides about one item, the same way the core decides it: the page uses this to
// preview a draft rule, to count what each rule files, and (with sample data) to answer the
// review list itself. Any difference from the core would show the user a promise the next
// apply does not keep, so the e2e suite checks this against the core's review list.
import type { MapRule } from "../../core/mapper";

/** What matching needs of a rule; the store's records fit as they are. */
export type RuleLike = Pick<
  MapRule,
  "id" | "contains" | "excludes" | "from" | "to" | "category" | "groups" | "enabled"
>;

// The core lower-cases code point by code point with the simple Unicode mapping. The
// browser's toLowerCase uses the full mapping, which differs in two ways: a final capital
// sigma becomes ς (the core gives σ), and İ becomes i plus a combining dot (the core gives i).
// Taking one code point at a time removes the first; the second is the only one-to-many
// lower-case mapping Unicode has, so it is spelled out.
export function lowerText(text: string): string {
  let out = "";
  for (const char of text) out += char === "\u0130" ? "i" : char.toLowerCase();
  return out;
}

/**
 * The rule alone, enabled or not: date bounds as text comparisons (inclusive), then the
 * Contains tags (one must occur) and the Excludes tags (none may), as plain substrings of the
 * lower-cased text. `loweredText` is the item's text already passed through lowerText.
 */
export function matchesLowered(loweredText: string, date: string, rule: RuleLike): boolean {
  if (rule.from && date < rule.from) return false;
  if (rule.to && date > rule.to) return false;
  if (rule.contains.length > 0 && !rule.contains.some((tag) => loweredText.includes(lowerText(tag)))) return false;
  return !rule.excludes.some((tag) => loweredText.includes(lowerText(tag)));
}

export function matchesRule(text: string, date: string, rule: RuleLike): boolean {
  return matchesLowered(lowerText(text), date, rule);
}

export interface Evaluation<R extends RuleLike = RuleLike> {
  /** The first enabled matching rule with a category: earlier rules win. */
  categoryRule: R | null;
  /** Every enabled matching rule with groups, in rule order. */
  groupRules: R[];
}

export function evaluateLowered<R extends RuleLike>(
  rules: readonly R[],
  loweredText: string,
  date: string,
): Evaluation<R> {
  let categoryRule: R | null = null;
  const groupRules: R[] = [];
  for (const rule of rules) {
    if (!rule.enabled || !matchesLowered(loweredText, date, rule)) continue;
    if (rule.category && categoryRule === null) categoryRule = rule;
    if (rule.groups.length > 0) groupRules.push(rule);
  }
  return { categoryRule, groupRules };
}

/** The enabled rules that match, taken in the order given (the stored order). */
export function evaluateRules<R extends RuleLike>(rules: readonly R[], text: string, date: string): Evaluation<R> {
  return evaluateLowered(rules, lowerText(text), date);
}

/** The groups of all group rules in order, each exact name once. */
export function ruleGroupsOf(evaluation: Evaluation): string[] {
  const out: string[] = [];
  for (const rule of evaluation.groupRules) for (const name of rule.groups) if (!out.includes(name)) out.push(name);
  return out;
}

/** A hand category files an item; so does a category rule; a group rule only files an expense. */
export function isMappedBy(evaluation: Evaluation, source: string, hand: string): boolean {
  if (hand !== "" || evaluation.categoryRule !== null) return true;
  return source === "expense" && evaluation.groupRules.length > 0;
}

/** The rule fields of a review item, as the core fills them. */
export interface RuleOutcome {
  categoryRuleId: string;
  ruleCategory: string;
  groupRuleIds: string[];
  ruleGroups: string[];
  mapped: boolean;
}

export function ruleOutcome(
  rules: readonly RuleLike[],
  source: string,
  hand: string,
  text: string,
  date: string,
): RuleOutcome {
  const evaluation = evaluateRules(rules, text, date);
  const expense = source === "expense";
  return {
    categoryRuleId: evaluation.categoryRule?.id ?? "",
    ruleCategory: evaluation.categoryRule?.category ?? "",
    groupRuleIds: expense ? evaluation.groupRules.map((rule) => rule.id) : [],
    ruleGroups: expense ? ruleGroupsOf(evaluation) : [],
    mapped: isMappedBy(evaluation, source, hand),
  };
}
