// Lines as the row collector reads them: spreadsheets laid out as if printed, page furniture
// told apart from the table, and where a row's date cell is.
import { parseDate } from "../../dates";
import type { Sheet, TextCell, TextLine } from "../../document";
import { looksLikeMarkedAmount, looksLikeMoney, readLeadingDate, startsWithDate } from "./text";
import type { ColumnLayout } from "./types";

function sheetCellText(value: unknown): string {
  if (value === null || value === undefined) return "";
  if (value instanceof Date) return parseDate(value) ?? "";
  if (typeof value === "number") return Number.isFinite(value) ? value.toFixed(2) : "";
  return String(value).replace(/\s+/g, " ").trim();
}

/** Each sheet as a page, each row as a line, columns 120 units apart. */
export function sheetAsLines(sheets: readonly Sheet[]): TextLine[] {
  const lines: TextLine[] = [];
  sheets.forEach((sheet, s) => {
    sheet.rows.forEach((row, r) => {
      const cells: TextCell[] = [];
      row.forEach((value, c) => {
        const text = sheetCellText(value);
        if (text !== "") cells.push({ x: 120 * c, w: 100, text });
      });
      if (cells.length === 0) return;
      lines.push({ page: s + 1, y: 12 * r, cells, text: cells.map((cell) => cell.text).join("  ") });
    });
  });
  return lines;
}

// Serial numbers ("Sl No"), transaction ids and the like printed before the date: one token.
const LEADING_CODE = /^\S{1,20}$/;
// A spreadsheet prints a serial number 1 as "1.00".
const WHOLE_NUMBER = /^\d{1,6}(?:\.0{1,2})?$/;

/**
 * Index of the cell a row's date is read from: the first cell, or the first after at most two
 * leading code cells (a serial number or an id column before the date). -1 when the line does
 * not start with a date. With a layout the date cell must lie left of the money columns, and a
 * date after leading codes must lie left of the description.
 */
export function dateCellIndex(cells: readonly TextCell[], layout?: ColumnLayout): number {
  for (let i = 0; i < Math.min(cells.length, 3); i++) {
    const cell = cells[i]!;
    if (layout && cell.x >= layout.amountStart) return -1;
    if (i > 0 && layout && cell.x >= layout.descLeft + 4) return -1;
    if (startsWithDate(cell.text)) return i;
    if (!LEADING_CODE.test(cell.text) || (looksLikeMoney(cell.text) && !WHOLE_NUMBER.test(cell.text))) return -1;
  }
  return -1;
}

// A date spelt out in full, or a day and a month named exactly ("5 MARINE DRIVE" is an address).
const DAY_AND_MONTH =
  /^\d{1,2}[ -](?:jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sep(?:t(?:ember)?)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\b/i;
function startsDated(line: TextLine): boolean {
  const first = line.cells[0]?.text ?? "";
  const date = readLeadingDate(first);
  return date !== undefined && ("date" in date || DAY_AND_MONTH.test(first));
}

/** A line that starts with a date and holds an amount (with paise or grouping, or marked as money). */
export function looksLikeTransaction(line: TextLine): boolean {
  return (
    dateCellIndex(line.cells) >= 0 &&
    line.cells.some((cell) => looksLikeMoney(cell.text) || looksLikeMarkedAmount(cell.text))
  );
}

/**
 * Lines repeated at the same height on other pages (letterheads, footers, column titles),
 * unless they look like transactions. Nothing is furniture in a one-page document.
 */
export function furnitureLines(
  lines: readonly TextLine[],
  headers: readonly { index: number; span: number }[] = [],
): Set<number> {
  const furniture = new Set<number>();
  if (new Set(lines.map((line) => line.page)).size < 2) return furniture;
  const groups = new Map<string, number[]>();
  lines.forEach((line, i) => {
    const key = line.text.toLowerCase().replace(/\d/g, "#").replace(/\s+/g, " ").trim();
    const group = groups.get(key);
    if (group) group.push(i);
    else groups.set(key, [i]);
  });
  // Letterheads, column titles and footers sit above a page's first row or below its last; a
  // row's own lines (the first row's dated line among them) are the table's, even when another
  // page has their twin at the same height.
  const span = new Map<number, { first: number; last: number }>();
  // A row may print its date and its amounts on lines of their own, so either marks the table.
  const inRows = (line: TextLine) => startsDated(line) || line.cells.some((cell) => looksLikeMoney(cell.text));
  for (const line of lines) {
    if (!inRows(line)) continue;
    const known = span.get(line.page);
    if (!known) span.set(line.page, { first: line.y, last: line.y });
    else {
      known.first = Math.min(known.first, line.y);
      known.last = Math.max(known.last, line.y);
    }
  }
  const pageCount = new Set(lines.map((line) => line.page)).size;
  // The last row of a page may go on in lines set close under it, and the first may start in
  // lines set close above its date. A footer or column titles printed just as close are told
  // apart by being on most pages; a narration's twin at that height is on a few.
  const tail = new Set<number>();
  const byPage = new Map<number, { line: TextLine; i: number }[]>();
  lines.forEach((line, i) => {
    const list = byPage.get(line.page);
    if (list) list.push({ line, i });
    else byPage.set(line.page, [{ line, i }]);
  });
  for (const [page, known] of span) {
    const onPage = byPage.get(page) ?? [];
    let last = known.last;
    for (const { line, i } of onPage) {
      if (line.y <= known.last) continue;
      if (line.y - last > 16) break;
      tail.add(i);
      last = line.y;
    }
    let first = known.first;
    for (const { line, i } of [...onPage].reverse()) {
      if (line.y >= known.first) continue;
      if (first - line.y > 16) break;
      tail.add(i);
      first = line.y;
    }
  }
  // Between a page's column titles and its first row only the table prints.
  const titlesEnd = new Map<number, number>();
  for (const header of headers) {
    const last = lines[header.index + header.span - 1];
    if (last && !titlesEnd.has(last.page)) titlesEnd.set(last.page, last.y);
  }
  const insideTable = (line: TextLine, i: number, samePlace: number) => {
    const known = span.get(line.page);
    const titles = titlesEnd.get(line.page);
    if (known !== undefined && titles !== undefined && line.y > titles && line.y < known.first) return true;
    if (known !== undefined && line.y > known.first && line.y < known.last) return true;
    // A row's amounts printed on a line of their own under its date.
    if (inRows(line)) return true;
    return tail.has(i) && 2 * samePlace < pageCount;
  };
  for (const group of groups.values()) {
    if (group.length < 2) continue;
    // Buckets 3 units tall: a partner within 3 units lies in the same or a neighbouring bucket.
    const buckets = new Map<number, number[]>();
    for (const i of group) {
      const bucket = Math.floor(lines[i]!.y / 3);
      const members = buckets.get(bucket);
      if (members) members.push(i);
      else buckets.set(bucket, [i]);
    }
    for (const i of group) {
      const line = lines[i]!;
      const bucket = Math.floor(line.y / 3);
      // The pages that print this line at this height.
      const pages = new Set<number>();
      for (const b of [bucket - 1, bucket, bucket + 1]) {
        for (const j of buckets.get(b) ?? []) if (Math.abs(lines[j]!.y - line.y) <= 3) pages.add(lines[j]!.page);
      }
      const repeated = pages.size > 1;
      // A dated line is a row's even without its amounts (printed on the line under it).
      if (repeated && !looksLikeTransaction(line) && !insideTable(line, i, pages.size) && !startsDated(line))
        furniture.add(i);
    }
  }
  return furniture;
}
