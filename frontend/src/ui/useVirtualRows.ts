// Long lists render only the rows in view: a table of a hundred thousand rows scrolls as
// lightly as one of ten. Optionally the list is paged too ("Show more"), for lists a person
// reads from the top rather than scrolls through.
import { useVirtualizer, type VirtualItem } from "@tanstack/react-virtual";
import { useCallback, useLayoutEffect, useRef, useState } from "react";
import { shownCount, shownToReach, spacerHeights } from "./virtualRows";

export interface VirtualRowsOptions {
  /** Every row of the list. */
  count: number;
  /** The row height in pixels the styles give (measured rows may differ). */
  rowHeight: number | ((index: number) => number);
  overscan?: number;
  /** Rows per page of "Show more"; unpaged when absent. */
  page?: number;
  getItemKey?: (index: number) => string | number;
  /**
   * The list scrolls with the screen rather than in a box of its own: the rows are counted
   * from `anchorRef` (the table body), within the nearest scrolling ancestor.
   */
  scrollsWithScreen?: boolean;
}

export interface VirtualRows {
  /** Goes on the element that scrolls (unless the list scrolls with the screen). */
  scrollRef: React.RefObject<HTMLDivElement | null>;
  /** With `scrollsWithScreen`: goes on the element the rows start in (the table body). */
  anchorRef: React.RefObject<HTMLTableSectionElement | null>;
  /** The rows to render, by index. */
  items: VirtualItem[];
  /** Heights of the spacer rows above and below them. */
  padTop: number;
  padBottom: number;
  /** Rows within reach (all of them unless paged). */
  shown: number;
  /** Rows "Show more" would still reveal; 0 when unpaged or all shown. */
  left: number;
  showMore: () => void;
  /** Pages on far enough to reach the row (for the keyboard). */
  reach: (index: number) => void;
  /** For rows whose height is measured rather than fixed. */
  measureElement: (element: Element | null) => void;
  scrollToIndex: (index: number) => void;
}

/** The nearest ancestor that scrolls vertically; the page's own scrolling element when none does. */
export function scrollingAncestor(element: Element | null): HTMLElement | null {
  for (let at = element?.parentElement ?? null; at; at = at.parentElement) {
    const overflow = getComputedStyle(at).overflowY;
    if (overflow === "auto" || overflow === "scroll") return at;
  }
  return null;
}

export function useVirtualRows({
  count,
  rowHeight,
  overscan = 10,
  page,
  getItemKey,
  scrollsWithScreen = false,
}: VirtualRowsOptions): VirtualRows {
  const scrollRef = useRef<HTMLDivElement | null>(null);
  const anchorRef = useRef<HTMLTableSectionElement | null>(null);
  // Where the rows start within the scrolling ancestor; followed after every render, since
  // what lies above the list (a selection bar, a notice) can change its place.
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    if (!scrollsWithScreen) return;
    const anchor = anchorRef.current;
    const scroller = scrollingAncestor(anchor);
    if (!anchor || !scroller) return;
    const top = anchor.getBoundingClientRect().top - scroller.getBoundingClientRect().top + scroller.scrollTop;
    if (Math.abs(top - offset) > 1) setOffset(top);
  });
  const [shownRows, setShownRows] = useState<number | null>(page ?? null);
  const shown = shownCount(count, shownRows);
  const virtualizer = useVirtualizer({
    count: shown,
    getScrollElement: () => (scrollsWithScreen ? scrollingAncestor(anchorRef.current) : scrollRef.current),
    ...(scrollsWithScreen ? { scrollMargin: offset } : {}),
    estimateSize: typeof rowHeight === "number" ? () => rowHeight : rowHeight,
    overscan,
    ...(getItemKey ? { getItemKey } : {}),
  });
  const items = virtualizer.getVirtualItems();
  const margin = scrollsWithScreen ? offset : 0;
  // With a margin the items' places count from the scroller's top, the total from the list's.
  const { top, bottom } = spacerHeights(
    items.map((item) => ({ start: item.start - margin, end: item.end - margin })),
    virtualizer.getTotalSize(),
  );

  const showMore = useCallback(() => {
    if (page !== undefined) setShownRows((n) => (n ?? page) + page);
  }, [page]);
  const reach = useCallback(
    (index: number) => {
      if (page !== undefined) setShownRows((n) => shownToReach(index, n ?? page, page));
    },
    [page],
  );
  const scrollToIndex = useCallback(
    (index: number) => virtualizer.scrollToIndex(index, { align: "auto" }),
    [virtualizer],
  );

  return {
    scrollRef,
    anchorRef,
    items,
    padTop: top,
    padBottom: bottom,
    shown,
    left: count - shown,
    showMore,
    reach,
    measureElement: virtualizer.measureElement,
    scrollToIndex,
  };
}
