// Which items the palette shows for a given text, in which groups, and what it says when there
// are none. Pure, so the rules can be tried without a browser.
import { GROUP_ORDER, type PaletteGroup, type PaletteItem } from "./items";

/** The core's answer, kept with the exact (trimmed) text it answers. */
export interface SearchAnswer {
  query: string;
  items: PaletteItem[];
}

// Search results beyond the first few per group are noise; the user narrows down instead.
export const GROUP_LIMIT = 5;
const UNLIMITED_GROUPS: readonly PaletteGroup[] = ["Add & import", "Profiles"];

export function queryWords(text: string): string[] {
  return text
    .toLowerCase()
    .split(/\s+/)
    .filter((word) => word !== "");
}

export function matchesWords(item: PaletteItem, words: readonly string[]): boolean {
  const haystack = [item.label, item.hint ?? "", item.keywords ?? ""].join(" ").toLowerCase();
  return words.every((word) => haystack.includes(word));
}

/** Whether the kept answer is for exactly what is typed now; an older one must never show. */
export function answerIsCurrent(answer: SearchAnswer | null, text: string): answer is SearchAnswer {
  return answer !== null && answer.query === text.trim();
}

/**
 * The items for the text: with no words, the quick actions; otherwise the local items that hold
 * every word, then the search hits when they answer this very text.
 */
export function filterItems(text: string, local: readonly PaletteItem[], answer: SearchAnswer | null): PaletteItem[] {
  const words = queryWords(text);
  if (words.length === 0) return local.filter((item) => item.group === "Add & import");
  const matching = local.filter((item) => matchesWords(item, words));
  return answerIsCurrent(answer, text) ? [...matching, ...answer.items] : matching;
}

export interface PaletteSection {
  group: PaletteGroup;
  items: PaletteItem[];
  /** "2 more in expenses, refine the search to narrow down", when items were left out. */
  more: string | null;
}

export function groupItems(items: readonly PaletteItem[]): PaletteSection[] {
  const sections: PaletteSection[] = [];
  for (const group of GROUP_ORDER) {
    const inGroup = items.filter((item) => item.group === group);
    if (inGroup.length === 0) continue;
    const limit = UNLIMITED_GROUPS.includes(group) ? inGroup.length : GROUP_LIMIT;
    const hidden = inGroup.length - Math.min(limit, inGroup.length);
    sections.push({
      group,
      items: inGroup.slice(0, limit),
      more: hidden > 0 ? `${hidden} more in ${group.toLowerCase()}, refine the search to narrow down` : null,
    });
  }
  return sections;
}

/** What an empty list says: still waiting for the core, or nothing found for this text. */
export function emptyText(text: string, answer: SearchAnswer | null): string {
  return answerIsCurrent(answer, text) ? `No matches for “${text.trim()}”.` : "Searching…";
}

/** The next selected position, wrapping past either end; -1 when there is nothing to select. */
export function moveSelection(current: number, step: 1 | -1, count: number): number {
  if (count === 0) return -1;
  if (current < 0 || current >= count) return step === 1 ? 0 : count - 1;
  return (((current + step) % count) + count) % count;
}
