// Lines as the row collector reads them: spreadsheets laid out as if printed, page furniture
// told apart from the table, and where a row's date cell is.
import { parseDate } from "../../dates";
import type { Sheet, TextCell, TextLine } from "../../document";
import { looksLikeMarkedAmount, looksLikeMoney, startsWithDate } from "./text";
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

/** A line that starts with a date and holds an amount (with paise or grouping, or marked as money). */
export function looksLikeTransaction(line: TextLine): boolean {
  return dateCellIndex(line.cells) >= 0 && line.cells.some((cell) => looksLikeMoney(cell.text) || looksLikeMarkedAmount(cell.text));
}

/**
 * Lines repeated at the same height on other pages (letterheads, footers, column titles),
 * unless they look like transactions. Nothing is furniture in a one-page document.
 */
export function furnitureLines(lines: readonly TextLine[]): Set<number> {
  const furniture = new Set<number>();
  if (new Set(lines.map((line) => line.page)).size < 2) return furniture;
  const groups = new Map<string, number[]>();
  lines.forEach((line, i) => {
    const key = line.text.toLowerCase().replace(/\d/g, "#").replace(/\s+/g, " ").trim();
    const group = groups.get(key);
    if (group) group.push(i);
    else groups.set(key, [i]);
  });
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
      const repeated = [bucket - 1, bucket, bucket + 1].some((b) =>
        (buckets.get(b) ?? []).some((j) => lines[j]!.page !== line.page && Math.abs(lines[j]!.y - line.y) <= 3),
      );
      if (repeated && !looksLikeTransaction(line)) furniture.add(i);
    }
  }
  return furniture;
}
