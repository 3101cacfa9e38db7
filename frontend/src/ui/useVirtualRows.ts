// Long lists render only the rows in view: a table of a hundred thousand rows scrolls as
// lightly as one of ten. Optionally the list is paged too ("Show more"), for lists a person
// reads from the top rather than scrolls through.
import { useVirtualizer, type VirtualItem } from "@tanstack/react-virtual";
import { useCallback, useRef, useState } from "react";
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
}

export interface VirtualRows {
  /** Goes on the element that scrolls. */
  scrollRef: React.RefObject<HTMLDivElement | null>;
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

export function useVirtualRows({ count, rowHeight, overscan = 10, page, getItemKey }: VirtualRowsOptions): VirtualRows {
  const scrollRef = useRef<HTMLDivElement | null>(null);
  const [shownRows, setShownRows] = useState<number | null>(page ?? null);
  const shown = shownCount(count, shownRows);
  const virtualizer = useVirtualizer({
    count: shown,
    getScrollElement: () => scrollRef.current,
    estimateSize: typeof rowHeight === "number" ? () => rowHeight : rowHeight,
    overscan,
    ...(getItemKey ? { getItemKey } : {}),
  });
  const items = virtualizer.getVirtualItems();
  const { top, bottom } = spacerHeights(items, virtualizer.getTotalSize());

  const showMore = useCallback(() => {
    if (page !== undefined) setShownRows((n) => (n ?? page) + page);
  }, [page]);
  const reach = useCallback(
    (index: number) => {
      if (page !== undefined) setShownRows((n) => shownToReach(index, n ?? page, page));
    },
    [page],
  );
  const scrollToIndex = useCallback((index: number) => virtualizer.scrollToIndex(index, { align: "auto" }), [virtualizer]);

  return {
    scrollRef,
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
