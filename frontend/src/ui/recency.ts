import { parseIsoDate } from "../format";

export interface RecencyChoice {
  value: string;
  label: string;
  /** A calendar date ("2025-03-05") or an RFC 3339 stamp; absent when never used. */
  lastUsed?: string | undefined;
  pinned?: boolean | undefined;
}

export interface RecencyEntry {
  value: string;
  label: string;
}

/** How many more unpinned choices each press of "More" reveals. */
export const MORE_STEP = 5;
const MAX_INITIAL = 5;

function usedAt(choice: RecencyChoice): number | null {
  const text = choice.lastUsed?.trim();
  if (!text) return null;
  const time = (parseIsoDate(text) ?? new Date(text)).getTime();
  return Number.isNaN(time) ? null : time;
}

// "Within the last year" means on or after the same calendar date a year ago, from its start.
function yearAgo(now: Date): number {
  const cutoff = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  cutoff.setFullYear(now.getFullYear() - 1);
  return cutoff.getTime();
}

export function isRecent(choice: RecencyChoice, now: Date): boolean {
  const time = usedAt(choice);
  return time !== null && time >= yearAgo(now);
}

/** Newest use first; never-used choices last; ties keep the caller's order. */
export function orderByLastUse<T extends RecencyChoice>(choices: readonly T[]): T[] {
  return choices
    .map((choice, index) => ({ choice, index, time: usedAt(choice) }))
    .sort((a, b) => {
      if (a.time !== b.time) {
        if (a.time === null) return 1;
        if (b.time === null) return -1;
        return b.time - a.time;
      }
      return a.index - b.index;
    })
    .map(({ choice }) => choice);
}

/** The unpinned choices shown before "More": the recent ones, at most five; five when none is recent. */
export function initialCount(choices: readonly RecencyChoice[], now: Date): number {
  const recent = choices.filter((choice) => !choice.pinned && isRecent(choice, now)).length;
  return recent === 0 ? MAX_INITIAL : Math.min(MAX_INITIAL, recent);
}

export interface RecencyList {
  entries: RecencyEntry[];
  /** Unpinned choices still behind "More". */
  hidden: number;
}

/**
 * What the open picker lists: the empty entry when the caller offers one, the first `count`
 * unpinned choices by last use (recent ones come first by that order), then every pinned one.
 */
export function recencyList(choices: readonly RecencyChoice[], count: number, emptyLabel?: string): RecencyList {
  const ordered = orderByLastUse(choices);
  const unpinned = ordered.filter((choice) => !choice.pinned);
  const pinned = ordered.filter((choice) => choice.pinned);
  const shown = unpinned.slice(0, Math.max(0, count));
  const entries: RecencyEntry[] = [];
  if (emptyLabel !== undefined) entries.push({ value: "", label: emptyLabel });
  for (const choice of [...shown, ...pinned]) entries.push({ value: choice.value, label: choice.label });
  return { entries, hidden: unpinned.length - shown.length };
}

export interface PopupPlacement {
  side: "below" | "above";
  /** Distance from the viewport's top (below) or bottom (above) edge. */
  offset: number;
  left: number;
  width: number;
  maxHeight: number;
}

const POPUP_MAX_HEIGHT = 360;
const POPUP_MIN_WIDTH = 240;
const GAP = 4;
const EDGE = 8;

/**
 * Where the list opens for a control at `anchor` in a viewport of the given size: below,
 * unless the room below is less than min(360, room above); as wide as the control but at
 * least 240 px; at most 360 px high, and never past the window's edges.
 */
export function popupPlacement(
  anchor: { top: number; bottom: number; left: number; width: number },
  viewport: { width: number; height: number },
): PopupPlacement {
  const roomBelow = Math.max(0, viewport.height - anchor.bottom);
  const roomAbove = Math.max(0, anchor.top);
  const above = roomBelow < Math.min(POPUP_MAX_HEIGHT, roomAbove);
  // The gap to the control and a margin to the window's edge come out of the usable height.
  const usable = Math.max(0, (above ? roomAbove : roomBelow) - GAP - EDGE);
  const width = Math.min(Math.max(anchor.width, POPUP_MIN_WIDTH), Math.max(0, viewport.width - 2 * EDGE));
  const left = Math.max(EDGE, Math.min(anchor.left, viewport.width - EDGE - width));
  return {
    side: above ? "above" : "below",
    offset: above ? viewport.height - anchor.top + GAP : anchor.bottom + GAP,
    left,
    width,
    maxHeight: Math.min(POPUP_MAX_HEIGHT, usable),
  };
}
