// The arithmetic of long lists: how many rows a paged list shows, the "Show more" text, and
// the heights of the spacer rows that stand in for the rows out of view.

export interface VirtualSpan {
  start: number;
  end: number;
}

/** Heights of the spacers above and below the rows in the page; 0 when none is needed. */
export function spacerHeights(items: readonly VirtualSpan[], totalSize: number): { top: number; bottom: number } {
  if (items.length === 0) return { top: 0, bottom: 0 };
  return { top: Math.max(0, items[0]!.start), bottom: Math.max(0, totalSize - items[items.length - 1]!.end) };
}

/** Rows a paged list shows when paging has reached `shown`; every row when unpaged (null). */
export function shownCount(total: number, shown: number | null): number {
  return shown === null ? total : Math.max(0, Math.min(shown, total));
}

/** How far paging must reach so the row at `index` is among those shown. */
export function shownToReach(index: number, shown: number, page: number): number {
  if (index < shown) return shown;
  return Math.max(shown + page, index + 1);
}

export function showMoreText(left: number): string {
  return `Show more (${left} left)`;
}
