// Text is read along its own baseline. A landscape statement on a turned page (/Rotate with
// text drawn turned the other way so it shows upright), or a page printed sideways, has its
// text running up or down the page's own coordinates; grouping such items by their raw y
// would splice columns into lines and reverse words. So each item's direction is taken from
// its matrix, the page reads in the direction that carries most of its text, and items are
// turned into that direction's frame before lines are built. Text in another direction (a
// note up the margin) makes lines of its own, placed among the others by where they start.
import type { TextLine } from "../document";
import { buildLines, type TextItem } from "../textLines";

/** A text run as pdf.js places it: the text matrix, and the advance and height in page units. */
export interface PlacedText {
  str: string;
  /** [a, b, c, d, e, f]: (a, b) runs along the baseline, (e, f) is the origin. */
  transform: readonly number[];
  w: number;
  h: number;
}

/** The page's box in its own units: x1, y1, x2, y2. */
export type PageBox = readonly [number, number, number, number];

type Quarter = 0 | 1 | 2 | 3;

/** The direction of a baseline, to the nearest quarter turn counter-clockwise. */
export function quarterOf(transform: readonly number[]): Quarter {
  const angle = Math.atan2(transform[1] ?? 0, transform[0] ?? 1);
  return (((Math.round(angle / (Math.PI / 2)) % 4) + 4) % 4) as Quarter;
}

// Turning by -q quarter turns makes a baseline of direction q run left to right.
function turn(q: Quarter, x: number, y: number): [number, number] {
  switch (q) {
    case 0:
      return [x, y];
    case 1:
      return [y, -x];
    case 2:
      return [-x, -y];
    case 3:
      return [-y, x];
  }
}

/** A reading frame: page coordinates turned so its direction runs left to right, y upward. */
class Frame {
  private readonly dx: number;
  private readonly dy: number;

  constructor(
    readonly q: Quarter,
    box: PageBox,
  ) {
    // Upright text keeps its page coordinates as they are; a turned frame is shifted so the
    // turned page box starts at 0, as a reader of the turned page would measure.
    if (q === 0) {
      this.dx = 0;
      this.dy = 0;
      return;
    }
    const corners = [turn(q, box[0], box[1]), turn(q, box[2], box[3])];
    this.dx = -Math.min(corners[0]![0], corners[1]![0]);
    this.dy = -Math.min(corners[0]![1], corners[1]![1]);
  }

  point(x: number, y: number): [number, number] {
    const [tx, ty] = turn(this.q, x, y);
    return [tx + this.dx, ty + this.dy];
  }

  /** The page point at frame coordinates (x, y). */
  pagePoint(x: number, y: number): [number, number] {
    const back = ((4 - this.q) % 4) as Quarter;
    return turn(back, x - this.dx, y - this.dy);
  }
}

const weight = (text: string) => text.replace(/\s+/g, "").length;

/** The page's lines, read in its main direction, top of the page first. */
export function orientedLines(texts: readonly PlacedText[], page: number, box: PageBox): TextLine[] {
  const groups = new Map<Quarter, PlacedText[]>();
  for (const text of texts) {
    if (text.str.trim() === "") continue;
    const q = quarterOf(text.transform);
    const group = groups.get(q);
    if (group) group.push(text);
    else groups.set(q, [text]);
  }
  if (groups.size === 0) return [];

  let main: Quarter = 0;
  let best = -1;
  for (const q of [0, 1, 2, 3] as const) {
    const total = (groups.get(q) ?? []).reduce((sum, text) => sum + weight(text.str), 0);
    if (total > best) [main, best] = [q, total];
  }
  const mainFrame = new Frame(main, box);

  const mainLines: Placed[] = [];
  const others: Placed[] = [];
  for (const [q, group] of groups) {
    const frame = q === main ? mainFrame : new Frame(q, box);
    const items: TextItem[] = group.map((text) => {
      const [x, y] = frame.point(text.transform[4] ?? 0, text.transform[5] ?? 0);
      return { str: text.str, x, y, w: text.w, h: text.h };
    });
    const top = Math.max(...items.map((item) => item.y));
    for (const line of buildLines(items, page)) {
      // Where the line starts, measured up the main frame.
      const [px, py] = frame.pagePoint(line.cells[0]!.x, top - line.y);
      (q === main ? mainLines : others).push({ line, height: mainFrame.point(px, py)[1] });
    }
  }
  if (others.length === 0) return mainLines.map((entry) => entry.line);

  // The main lines keep their order; the others go in above the first main line they start
  // higher than.
  others.sort((a, b) => b.height - a.height);
  const merged: Placed[] = [];
  let next = 0;
  for (const entry of mainLines) {
    while (next < others.length && others[next]!.height > entry.height) merged.push(others[next++]!);
    merged.push(entry);
  }
  merged.push(...others.slice(next));
  const highest = Math.max(...merged.map((entry) => entry.height));
  return merged.map(({ line, height }) => ({ ...line, y: highest - height }));
}

interface Placed {
  line: TextLine;
  height: number;
}
