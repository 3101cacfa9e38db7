// Categorisation rules, hand mappings, applying the rules and the review list.
import { callCore } from "./bridge";
import type { Expense } from "./expense";

export type ItemSource = "transaction" | "expense";

export interface MapRule {
  id: string;
  /** The item text must contain one of these (ignoring case), when there are any. */
  contains: string[];
  /** The rule never matches a text that contains one of these. */
  excludes: string[];
  /** YYYY-MM-DD, inclusive; absent when there is no bound. */
  from?: string;
  to?: string;
  /** The category the rule gives; absent when it only adds groups. */
  category?: string;
  /** Expense groups the rule adds to matching expenses. */
  groups: string[];
  enabled: boolean;
  /** Place in the order, 0 first; a new rule comes first. */
  position: number;
}

export interface HandMapping {
  source: ItemSource | string;
  itemId: string;
  category: string;
}

export interface ReviewItem {
  source: ItemSource | string;
  id: string;
  date: string;
  /** The description the rules test. */
  text: string;
  amount: number;
  /** The account's or card's name; for an expense paid otherwise its raw account id ("cash"). */
  account: string;
  /** A transaction's receiver; empty for an expense. */
  party: string;
  /** An expense's payment type; empty for a transaction. */
  paymentType: string;
  /** The category stored on the item. */
  category: string;
  /** An expense's group names. */
  groups: string[];
  /** Empty when none. */
  handCategory: string;
  /** The rule whose category applies; empty when none. */
  categoryRuleId: string;
  ruleCategory: string;
  /** For an expense, every matching rule with groups, in rule order. */
  groupRuleIds: string[];
  ruleGroups: string[];
  mapped: boolean;
}

export interface MapperReview {
  toReview: ReviewItem[];
  mapped: ReviewItem[];
}

export interface ApplyResult {
  checked: number;
  updated: number;
}

export const ListMapRules = (profile: string) => callCore<MapRule[]>("ListMapRules", profile);
/** Saving a rule also removes the hand mappings it now makes redundant. */
export const CreateMapRule = (profile: string, rule: MapRule) => callCore<MapRule>("CreateMapRule", profile, rule);
export const UpdateMapRule = (profile: string, rule: MapRule) => callCore<MapRule>("UpdateMapRule", profile, rule);
export const DeleteMapRule = (profile: string, id: string) => callCore<void>("DeleteMapRule", profile, id);
/** Every rule's id, in the new order. */
export const ReorderMapRules = (profile: string, ids: string[]) => callCore<MapRule[]>("ReorderMapRules", profile, ids);
/** An empty source lists both. */
export const ListHandMappings = (profile: string, source: ItemSource | "") =>
  callCore<HandMapping[]>("ListHandMappings", profile, source);
/** An empty or "misc" category removes the item's hand mapping. */
export const SetHandCategory = (profile: string, source: ItemSource, itemId: string, category: string) =>
  callCore<void>("SetHandCategory", profile, source, itemId, category);
export const ApplyRulesToAccountTransactions = (profile: string) =>
  callCore<ApplyResult>("ApplyRulesToAccountTransactions", profile);
export const ApplyRulesToExpenses = (profile: string) => callCore<ApplyResult>("ApplyRulesToExpenses", profile);
/** Creates an expense entered by hand: rules fill a missing (or misc) category and add their groups. */
export const CreateExpenseWithRules = (profile: string, expense: Expense) =>
  callCore<Expense>("CreateExpenseWithRules", profile, expense);
/** Empty source, from or to means no filter; items newest first. */
export const ListMapperReview = (profile: string, source: ItemSource | "", from: string, to: string) =>
  callCore<MapperReview>("ListMapperReview", profile, source, from, to);
