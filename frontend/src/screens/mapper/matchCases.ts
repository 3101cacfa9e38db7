// One table of rules and items whose outcomes are known. The unit tests check the page's
// matching against it, and the e2e suite stores the same rules and items in a real profile and
// checks that the core's review list says the same, so the two cannot drift apart.
import type { ItemSource } from "../../core/mapper";
import type { RuleLike } from "./match";

export const CASE_RULES: readonly RuleLike[] = [
  { id: "swiggy", contains: ["swiggy", "Zomato"], excludes: ["instamart"], category: "dining", groups: [], enabled: true },
  { id: "uber", contains: ["uber"], excludes: ["eats"], category: "transport", groups: [], enabled: true },
  { id: "april", contains: [], excludes: [], from: "2025-04-01", to: "2025-04-30", groups: ["April Trip"], enabled: true },
  { id: "office", contains: ["cafe"], excludes: [], category: "shopping", groups: ["Office"], enabled: true },
  { id: "cafe-dining", contains: ["cafe"], excludes: [], category: "dining", groups: ["Office", "Team"], enabled: true },
  { id: "off", contains: ["amazon"], excludes: [], category: "shopping", groups: [], enabled: false },
  { id: "since", contains: ["rent"], excludes: [], from: "2025-06-01", category: "housing", groups: [], enabled: true },
  { id: "until", contains: ["petrol"], excludes: [], to: "2025-01-31", category: "transport", groups: [], enabled: true },
  { id: "greek", contains: ["σοφια"], excludes: [], category: "education", groups: [], enabled: true },
  { id: "dotted", contains: ["istanbul"], excludes: [], category: "health", groups: [], enabled: true },
  { id: "umlaut", contains: ["MÜNCHEN"], excludes: [], category: "utilities", groups: [], enabled: true },
];

export interface MatchCase {
  name: string;
  source: ItemSource;
  text: string;
  date: string;
  categoryRuleId: string;
  groupRuleIds: string[];
  mapped: boolean;
}

export const MATCH_CASES: readonly MatchCase[] = [
  { name: "a tag inside a longer word", source: "expense", text: "SWIGGYORDER 8812", date: "2025-03-02",
    categoryRuleId: "swiggy", groupRuleIds: [], mapped: true },
  { name: "the second contains tag, any case", source: "expense", text: "zomato gold", date: "2025-03-02",
    categoryRuleId: "swiggy", groupRuleIds: [], mapped: true },
  { name: "an excludes tag vetoes", source: "expense", text: "Swiggy Instamart", date: "2025-03-02",
    categoryRuleId: "", groupRuleIds: [], mapped: false },
  { name: "uber inside another word", source: "transaction", text: "Suberb rides", date: "2025-03-02",
    categoryRuleId: "uber", groupRuleIds: [], mapped: true },
  { name: "uber with eats excluded", source: "transaction", text: "Uber Eats order", date: "2025-03-02",
    categoryRuleId: "", groupRuleIds: [], mapped: false },
  { name: "the last day of a date-only range", source: "expense", text: "anything", date: "2025-04-30",
    categoryRuleId: "", groupRuleIds: ["april"], mapped: true },
  { name: "the day after the range", source: "expense", text: "anything", date: "2025-05-01",
    categoryRuleId: "", groupRuleIds: [], mapped: false },
  { name: "a group-only rule leaves a transaction unmapped", source: "transaction", text: "anything", date: "2025-04-01",
    categoryRuleId: "", groupRuleIds: [], mapped: false },
  { name: "the first category wins, later rules still add groups", source: "expense", text: "Blue Tokai Cafe", date: "2025-04-12",
    categoryRuleId: "office", groupRuleIds: ["april", "office", "cafe-dining"], mapped: true },
  { name: "a disabled rule files nothing", source: "expense", text: "Amazon order", date: "2025-03-02",
    categoryRuleId: "", groupRuleIds: [], mapped: false },
  { name: "from bound: before it", source: "transaction", text: "Rent May", date: "2025-05-31",
    categoryRuleId: "", groupRuleIds: [], mapped: false },
  { name: "from bound: on it", source: "transaction", text: "Rent June", date: "2025-06-01",
    categoryRuleId: "since", groupRuleIds: [], mapped: true },
  { name: "to bound: on it", source: "expense", text: "PETROL PUMP", date: "2025-01-31",
    categoryRuleId: "until", groupRuleIds: [], mapped: true },
  { name: "to bound: after it", source: "expense", text: "PETROL PUMP", date: "2025-02-01",
    categoryRuleId: "", groupRuleIds: [], mapped: false },
  { name: "a final capital sigma lowers to σ", source: "expense", text: "ΣΟΦΙΑΣ books", date: "2025-03-02",
    categoryRuleId: "greek", groupRuleIds: [], mapped: true },
  { name: "a dotted capital I lowers to a plain i", source: "expense", text: "İSTANBUL clinic", date: "2025-03-02",
    categoryRuleId: "dotted", groupRuleIds: [], mapped: true },
  { name: "a capital tag with an umlaut", source: "expense", text: "Stadtwerke München", date: "2025-03-02",
    categoryRuleId: "umlaut", groupRuleIds: [], mapped: true },
];
