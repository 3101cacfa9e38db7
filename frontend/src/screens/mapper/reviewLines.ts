// The screen's view of the review list: every item as a line with what the table needs, and
// the small texts built from lines and rules (summaries, suggested tags, counts).
import type { ItemSource, MapperReview, MapRule, ReviewItem } from "../../core/mapper";
import { categoryLabel as labelOf, isCategory, longDate, monthOfIso, paymentTypeLabel } from "../../format";
import { lowerText, matchesLowered, type RuleLike } from "./match";

export interface Line {
  /** source and id together: ids are unique only within a source. */
  key: string;
  id: string;
  source: ItemSource;
  date: string;
  month: number | null;
  text: string;
  /** The text lower-cased once, so previews and counts do not redo it per keystroke. */
  lowered: string;
  amount: number;
  sourceLabel: string;
  /** A known category key, or "". */
  category: string;
  handCategory: string;
  categoryRuleId: string;
  groupRuleIds: string[];
  ruleGroups: string[];
  mapped: boolean;
}

/** A category key as the screen knows it; anything else counts as no category. */
export function knownCategory(value: string | undefined): string {
  return isCategory(value) ? value : "";
}

/** "" for a key the program does not know: the screen shows a dash. */
export function categoryLabel(key: string): string {
  return labelOf(key, "");
}

export function sourceLabel(item: Pick<ReviewItem, "source" | "account" | "party" | "paymentType">): string {
  if (item.source === "expense") {
    if (item.paymentType === "cash" || item.account === "cash") return "Cash";
    return [item.account, paymentTypeLabel(item.paymentType)].filter((part) => part !== "").join(" · ");
  }
  return [item.account, item.party].filter((part) => part !== "").join(" · ");
}

export function toLine(item: ReviewItem): Line {
  const source: ItemSource = item.source === "expense" ? "expense" : "transaction";
  return {
    key: `${source}:${item.id}`,
    id: item.id,
    source,
    date: item.date,
    month: monthOfIso(item.date),
    text: item.text,
    lowered: lowerText(item.text),
    amount: item.amount,
    sourceLabel: sourceLabel(item),
    category: knownCategory(item.category),
    handCategory: knownCategory(item.handCategory),
    categoryRuleId: item.categoryRuleId,
    groupRuleIds: item.groupRuleIds ?? [],
    ruleGroups: item.ruleGroups ?? [],
    mapped: item.mapped,
  };
}

/** Both lists as lines, newest first (the core sends each list that way). */
export function toLines(review: MapperReview): Line[] {
  const lines = [...review.toReview, ...review.mapped].map(toLine);
  return lines.sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0));
}

/** What the line is filed as now: the hand category, else the rule's, else its own. */
export function effectiveCategory(line: Line, rules: ReadonlyMap<string, MapRule>): string {
  if (line.handCategory !== "") return line.handCategory;
  const rule = rules.get(line.categoryRuleId);
  return knownCategory(rule?.category) || line.category;
}

/** "1 Apr 2025 – 30 Apr 2025", "From 1 Apr 2025", "Until 30 Apr 2025", or "" without dates. */
export function dateRangeText(rule: Pick<RuleLike, "from" | "to">): string {
  if (rule.from && rule.to) return `${longDate(rule.from)} – ${longDate(rule.to)}`;
  if (rule.from) return `From ${longDate(rule.from)}`;
  if (rule.to) return `Until ${longDate(rule.to)}`;
  return "";
}

/** A short name for a rule: its tags, else its dates, else "any". */
export function ruleSummary(rule: Pick<RuleLike, "contains" | "from" | "to">): string {
  if (rule.contains.length > 0) return rule.contains.join(" or ");
  return dateRangeText(rule) || "any";
}

const TRANSFER_WORDS = new Set(["IMPS", "NEFT", "XXXX"]);

/**
 * The tag "Make rule" proposes. An expense's own description usually ends with the merchant
 * after a comma; a bank line buries it among reference numbers and transfer words, so the
 * first real word is taken.
 */
export function suggestTag(source: ItemSource, text: string): string {
  if (source === "expense") return text.slice(text.lastIndexOf(",") + 1).trim();
  const word = text.split(/[^A-Za-z]+/).find((run) => run.length > 3 && !TRANSFER_WORDS.has(run.toUpperCase()));
  return word ?? text.trim();
}

/** Per rule id, how many of the given lines it files (by category without a hand choice, or by groups). */
export function ruleMatchCounts(lines: readonly Line[]): Map<string, number> {
  const counts = new Map<string, number>();
  const add = (id: string) => counts.set(id, (counts.get(id) ?? 0) + 1);
  for (const line of lines) {
    const byCategory = line.categoryRuleId !== "" && line.handCategory === "" ? line.categoryRuleId : "";
    if (byCategory !== "") add(byCategory);
    for (const id of line.groupRuleIds) if (id !== byCategory) add(id);
  }
  return counts;
}

export interface DraftPreview {
  transactions: number;
  expenses: number;
  /** Up to four of the matched lines' texts. */
  samples: string[];
}

/**
 * What a draft rule would file among the lines not mapped yet. A transaction is filed only
 * by a category; an expense also by groups, so expenses always count.
 */
export function previewDraft(draft: RuleLike, lines: readonly Line[]): DraftPreview {
  const out: DraftPreview = { transactions: 0, expenses: 0, samples: [] };
  const hasCategory = (draft.category ?? "") !== "";
  for (const line of lines) {
    if (line.mapped) continue;
    if (line.source === "transaction" && !hasCategory) continue;
    if (!matchesLowered(line.lowered, line.date, draft)) continue;
    if (line.source === "transaction") out.transactions++;
    else out.expenses++;
    if (out.samples.length < 4) out.samples.push(line.text);
  }
  return out;
}
