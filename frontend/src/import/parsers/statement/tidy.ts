// Lines put back together before the table is read: dates printed with spaced slashes, dates
// wrapped over two lines of a narrow date column, and a serial number run into the date.
import type { TextCell, TextLine } from "../../document";
import { readLeadingDate } from "./text";

// "23 / 06 / 2025" as one date.
const SPACED_DATE = /\b(\d{1,2})\s+([/.-])\s+(\d{1,2})\s+\2\s+(\d{2,4})\b/g;

// The part of a date left on the first line when the column is too narrow for it: "01/04/",
// "01/04/202", "01 Apr", "01-Apr-".
const DATE_HEAD =
  /^(?:\d{1,2}([/.-])\d{1,2}\1\d{0,3}|\d{1,2}[ -](?:jan|feb|mar|apr|may|jun|jul|aug|sep|sept|oct|nov|dec)[a-z]*-?)$/i;
const DATE_TAIL = /^\d{1,4}$/;
// A serial number and the date in one text item: "101 01/04/2025".
const SERIAL_AND_DATE = /^(\d{1,4})\s+(?=\d)/;

const right = (cell: TextCell) => cell.x + cell.w;
const withText = (line: TextLine, cells: TextCell[]): TextLine => ({
  ...line,
  cells,
  text: cells.map((cell) => cell.text).join("  "),
});

function fullDateOf(text: string): boolean {
  const date = readLeadingDate(text);
  return date !== undefined && "date" in date && date.rest === "";
}

/** A date head on this line and its tail on the next, in the same column: the joined date. */
function joinedDate(head: TextCell, tail: TextCell): string | undefined {
  if (!DATE_HEAD.test(head.text) || !DATE_TAIL.test(tail.text)) return undefined;
  if (tail.x >= right(head) + 2 || right(tail) <= head.x - 2) return undefined;
  const glued = /[/.-]$|\d$/.test(head.text) ? `${head.text}${tail.text}` : `${head.text} ${tail.text}`;
  if (!fullDateOf(glued)) return undefined;
  // "01/04/25" is whole already; only a head that lacks its year, or part of it, takes a tail.
  const year = /[/.-](\d*)$/.exec(head.text)?.[1];
  if (year !== undefined && (year.length === 2 || year.length === 4) && fullDateOf(head.text)) return undefined;
  return glued;
}

function splitSerial(line: TextLine): TextLine {
  const first = line.cells[0];
  if (!first) return line;
  const match = SERIAL_AND_DATE.exec(first.text);
  if (!match) return line;
  const rest = first.text.slice(match[0].length);
  if (!readLeadingDate(rest) && !DATE_HEAD.test(rest)) return line;
  const share = match[1]!.length / first.text.length;
  const serial: TextCell = { x: first.x, w: first.w * share, text: match[1]! };
  const at = first.x + first.w * (match[0].length / first.text.length);
  const dated: TextCell = { x: at, w: right(first) - at, text: rest };
  return withText(line, [serial, dated, ...line.cells.slice(1)]);
}

/** The document's lines with those pieces put back where they belong. */
export function tidyLines(lines: readonly TextLine[]): TextLine[] {
  const out: TextLine[] = lines.map((line) => {
    let changed = false;
    const cells = line.cells.map((cell) => {
      if (!/\d\s+[/.-]\s+\d/.test(cell.text)) return cell;
      const text = cell.text.replace(SPACED_DATE, "$1$2$3$2$4");
      if (text === cell.text) return cell;
      changed = true;
      return { ...cell, text };
    });
    return splitSerial(changed ? withText(line, cells) : line);
  });
  for (let i = 0; i + 1 < out.length; i++) {
    const line = out[i]!;
    const next = out[i + 1]!;
    if (next.page !== line.page || next.y - line.y > 16 || next.y <= line.y) continue;
    for (let c = 0; c < line.cells.length; c++) {
      const head = line.cells[c]!;
      if (!DATE_HEAD.test(head.text)) continue;
      const t = next.cells.findIndex((cell) => joinedDate(head, cell) !== undefined);
      if (t < 0) continue;
      const cells = line.cells.slice();
      cells[c] = {
        ...head,
        text: joinedDate(head, next.cells[t]!)!,
        w: Math.max(head.w, right(next.cells[t]!) - head.x),
      };
      out[i] = withText(line, cells);
      out[i + 1] = withText(
        next,
        next.cells.filter((_, k) => k !== t),
      );
      break;
    }
  }
  return out.filter((line) => line.cells.length > 0);
}
