import type { TextCell, TextLine } from "./document";

/** One text item of a PDF page: baseline origin (y grows upward), width and height. */
export interface TextItem {
  str: string;
  x: number;
  y: number;
  w: number;
  h: number;
}

// Baselines of one printed line wander by a unit or two (superscripts, right-aligned amounts
// set in another font); words of one cell sit closer than the gutter between two columns.
const SAME_LINE = 3;
const SAME_CELL = 8;

/** Groups a page's text items into lines of cells, top of the page first. */
export function buildLines(items: readonly TextItem[], page: number): TextLine[] {
  const kept = items
    .filter((item) => item.str.trim() !== "")
    .slice()
    .sort((a, b) => b.y - a.y || a.x - b.x);

  // An item joins the first row, in the order rows were made, whose first item lies within
  // SAME_LINE of it. Items come top first, so the rows' first items descend and those within
  // reach are the last few made: walking back from the newest row finds the first of them
  // without looking at every row for every item.
  const rows: TextItem[][] = [];
  for (const item of kept) {
    let at = rows.length;
    while (at > 0 && Math.abs(rows[at - 1]![0]!.y - item.y) <= SAME_LINE) at--;
    if (at < rows.length) rows[at]!.push(item);
    else rows.push([item]);
  }
  rows.sort((a, b) => b[0]!.y - a[0]!.y);
  if (rows.length === 0) return [];
  const top = rows[0]![0]!.y;

  return rows.map((row) => {
    const ordered = row.slice().sort((a, b) => a.x - b.x);
    const cells: TextCell[] = [];
    for (const item of ordered) {
      const last = cells[cells.length - 1];
      const gap = last ? item.x - (last.x + last.w) : 0;
      if (last && gap < SAME_CELL) {
        // Glyph runs a unit apart or overlapping are one word split by the producer.
        last.text += (gap > 1 ? " " : "") + item.str;
        last.w = item.x + item.w - last.x;
      } else {
        cells.push({ x: item.x, w: item.w, text: item.str });
      }
    }
    for (const cell of cells) cell.text = cell.text.replace(/\s+/g, " ").trim();
    return {
      page,
      y: top - ordered[0]!.y,
      cells,
      text: cells.map((cell) => cell.text).join("  "),
    };
  });
}
