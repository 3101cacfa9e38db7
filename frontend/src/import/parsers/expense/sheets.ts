// Expense tables read from sheets by their column names. A sheet may hold one table, or one
// block of the same columns per month side by side, with the month written above each block
// and day numbers in the date column.
import { parseDate } from "../../dates";
import type { CellValue, Sheet } from "../../document";
import { cellText } from "../../sheetHelpers";
import {
  fieldValue,
  isColumnFor,
  isSummaryText,
  monthLabel,
  normaliseColumnName,
  wholeYear,
  yearIn,
  type MonthLabel,
} from "./columns";
import type { ExpenseEntry, ExpenseRead } from "./types";

/** How far down a sheet its header row is looked for. */
const HEADER_SEARCH_ROWS = 50;

type Rows = readonly (readonly CellValue[] | undefined)[];

function headerNames(row: readonly CellValue[] | undefined): string[] {
  return (row ?? []).map((cell) => normaliseColumnName(cellText(cell)));
}

function isHeader(names: readonly string[]): boolean {
  return (
    names.some((name) => isColumnFor("date", name)) &&
    names.some((name) => isColumnFor("description", name) || isColumnFor("amount", name))
  );
}

/**
 * The row naming a date column and a description or amount column. With `fallback`, a sheet
 * without one (the only sheet of its file) takes its first non-empty row instead.
 */
export function expenseHeaderRow(rows: Rows, fallback: boolean): number | undefined {
  const limit = Math.min(rows.length, HEADER_SEARCH_ROWS);
  for (let index = 0; index < limit; index++) {
    if (isHeader(headerNames(rows[index]))) return index;
  }
  if (!fallback) return undefined;
  const first = rows.findIndex((row) => (row ?? []).some((cell) => cellText(cell) !== ""));
  return first < 0 ? undefined : first;
}

/** The normalised header of the first sheet that has one. */
export function expenseHeader(sheets: readonly Sheet[]): string[] | undefined {
  for (const sheet of sheets) {
    const index = expenseHeaderRow(sheet.rows, sheets.length === 1);
    if (index !== undefined) return headerNames(sheet.rows[index]);
  }
  return undefined;
}

interface Block {
  start: number;
  end: number;
  dateColumn?: number;
  month?: MonthLabel;
}

/** One block from column 0, and another wherever the first date column's name comes again. */
function blocksOf(names: readonly string[], width: number): Block[] {
  const first = names.findIndex((name) => isColumnFor("date", name));
  const starts = [0];
  if (first >= 0) {
    for (let col = first + 1; col < names.length; col++) if (names[col] === names[first]) starts.push(col);
  }
  return starts.map((start, i) => {
    const end = starts[i + 1] ?? Math.max(width, names.length);
    const block: Block = { start, end };
    for (let col = start; col < end; col++) {
      if (isColumnFor("date", names[col] ?? "")) {
        block.dateColumn = col;
        break;
      }
    }
    return block;
  });
}

/** The month written above a block, nearest row first. */
function monthAbove(rows: Rows, headerIndex: number, block: Block): MonthLabel | undefined {
  for (let index = headerIndex - 1; index >= 0; index--) {
    const row = rows[index] ?? [];
    for (let col = block.start; col < Math.min(block.end, row.length); col++) {
      const label = monthLabel(cellText(row[col]));
      if (label) return label;
    }
  }
  return undefined;
}

function yearHint(rows: Rows, headerIndex: number, sheetName: string, fileName: string): number | undefined {
  for (let index = 0; index < headerIndex; index++) {
    for (const cell of rows[index] ?? []) {
      const year = wholeYear(cellText(cell));
      if (year !== undefined) return year;
    }
  }
  return yearIn(sheetName) ?? yearIn(fileName.replace(/\.[^./\\]*$/, ""));
}

interface SheetContext {
  labelPrefix: string;
  fileName: string;
}

function readBlock(
  rows: Rows,
  headerIndex: number,
  names: readonly string[],
  block: Block,
  year: number | undefined,
  prefix: string,
): ExpenseEntry[] {
  const entries: ExpenseEntry[] = [];
  const month = block.month;
  const blockYear = month?.year ?? year;
  const suffix = month ? ` (${month.text})` : "";
  let carried = "";
  for (let index = headerIndex + 1; index < rows.length; index++) {
    const row = rows[index] ?? [];
    const rec: Record<string, string> = Object.create(null) as Record<string, string>;
    let filled = false;
    for (let col = block.start; col < block.end; col++) {
      const text = cellText(row[col]);
      if (text !== "") filled = true;
      const name = names[col] ?? "";
      // Of two columns with one name, the first that holds something counts.
      if (name !== "" && !rec[name]) rec[name] = text;
    }
    if (!filled) continue;
    if (fieldValue(rec, "date") === "" && isSummaryText(fieldValue(rec, "description"))) continue;

    if (block.dateColumn !== undefined) {
      let date = cellText(row[block.dateColumn]);
      if (month && blockYear !== undefined && /^\d{1,2}$/.test(date)) {
        date = parseDate(`${blockYear}-${month.month}-${date}`) ?? date;
      }
      // Exports leave the date blank under the first expense of a day.
      if (date === "") date = carried;
      else if (parseDate(date)) carried = date;
      rec[names[block.dateColumn]!] = date;
    }
    entries.push({ rec, label: `${prefix}${index + 1}${suffix}` });
  }
  return entries;
}

function readSheet(sheet: Sheet, headerIndex: number, context: SheetContext): ExpenseEntry[] {
  const rows = sheet.rows;
  const names = headerNames(rows[headerIndex]);
  const width = rows.reduce((widest, row) => Math.max(widest, row?.length ?? 0), 0);
  const year = yearHint(rows, headerIndex, sheet.name, context.fileName);
  const entries: ExpenseEntry[] = [];
  for (const block of blocksOf(names, width)) {
    const month = monthAbove(rows, headerIndex, block);
    if (month) block.month = month;
    entries.push(...readBlock(rows, headerIndex, names, block, year, context.labelPrefix));
  }
  return entries;
}

/** Every sheet's expense entries; sheets without a usable header are named in a note. */
export function readExpenseSheets(sheets: readonly Sheet[], fileName: string): ExpenseRead {
  const entries: ExpenseEntry[] = [];
  const notes: string[] = [];
  const several = sheets.length > 1;
  for (const sheet of sheets) {
    const headerIndex = expenseHeaderRow(sheet.rows, !several);
    if (headerIndex === undefined) {
      if (sheet.rows.some((row) => (row ?? []).some((cell) => cellText(cell) !== ""))) {
        notes.push(`Sheet "${sheet.name}" was left out: it has no Date column with a description or amount.`);
      }
      continue;
    }
    const labelPrefix = several ? `${sheet.name} row ` : "Row ";
    for (const entry of readSheet(sheet, headerIndex, { labelPrefix, fileName })) entries.push(entry);
  }
  return { entries, notes };
}

/** True when some sheet has an expense header row of its own (no first-row fallback). */
export function hasExpenseHeader(sheets: readonly Sheet[]): boolean {
  return sheets.some((sheet) => expenseHeaderRow(sheet.rows, false) !== undefined);
}
