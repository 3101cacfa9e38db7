// Helpers for reading tables out of sheets of raw cell values: header rows found by synonyms,
// the data block below them, and the titles and labelled dates around them.
import { isAmountText, parseAmount } from "./amounts";
import { parseDate } from "./dates";
import type { CellValue } from "./document";

type Row = readonly CellValue[] | undefined;

// String(1e21) is "1e+21"; a cell shows digits, so exponents are written out.
function plainNumber(value: number): string {
  const text = String(value);
  const match = /^(-?)(\d)(?:\.(\d+))?e([+-]\d+)$/.exec(text);
  if (!match) return text;
  const [, sign = "", lead = "", fraction = "", exponent = "0"] = match;
  const digits = lead + fraction;
  const point = 1 + Number(exponent);
  if (point <= 0) return `${sign}0.${"0".repeat(-point)}${digits}`;
  if (point >= digits.length) return sign + digits + "0".repeat(point - digits.length);
  return `${sign}${digits.slice(0, point)}.${digits.slice(point)}`;
}

export function cellText(value: CellValue | undefined): string {
  if (value === null || value === undefined) return "";
  if (value instanceof Date) return parseDate(value) ?? "";
  const text = typeof value === "number" ? plainNumber(value) : String(value);
  return text.replace(/\s+/g, " ").trim();
}

export function normaliseHeader(text: string): string {
  return text
    .toLowerCase()
    .replace(/[^a-z0-9%&]+/g, " ")
    .trim();
}

export function cellNumber(value: CellValue | undefined): number | undefined {
  if (typeof value === "number") return Number.isFinite(value) ? value : undefined;
  return parseAmount(cellText(value));
}

export function cellDate(value: CellValue | undefined): string | undefined {
  if (value instanceof Date) return parseDate(value);
  return parseDate(cellText(value));
}

export function isBlankRow(row: Row): boolean {
  return !row || row.every((cell) => cellText(cell) === "");
}

const TOTAL_WORDS = new Set(["total", "sub total", "subtotal", "grand total"]);

export function isTotalRow(row: Row): boolean {
  return !!row && row.some((cell) => TOTAL_WORDS.has(cellText(cell).toLowerCase()));
}

function filledCount(row: Row): number {
  return row ? row.filter((cell) => cellText(cell) !== "").length : 0;
}

export interface HeaderRow<K extends string> {
  index: number;
  col: Partial<Record<K, number>>;
}

/**
 * The first row from `from` on that names a column for every required key. The synonym table
 * maps field keys to normalised header texts; its order decides which field takes a column.
 */
export function findHeaderRow<K extends string>(
  rows: readonly Row[],
  synonyms: Readonly<Record<K, readonly string[]>>,
  required: readonly K[],
  from = 0,
): HeaderRow<K> | undefined {
  for (let index = Math.max(0, from); index < rows.length; index++) {
    const row = rows[index];
    if (!row) continue;
    const headers = row.map((cell) => normaliseHeader(cellText(cell)));
    if (headers.filter((text) => text !== "").length < required.length) continue;

    const taken = new Set<number>();
    const col: Partial<Record<K, number>> = {};
    for (const field of Object.keys(synonyms) as K[]) {
      for (const synonym of synonyms[field]) {
        const column = headers.findIndex(
          (header, at) => !taken.has(at) && (header === synonym || header.startsWith(`${synonym} `)),
        );
        if (column >= 0) {
          taken.add(column);
          col[field] = column;
          break;
        }
      }
    }
    if (required.every((key) => col[key] !== undefined)) return { index, col };
  }
  return undefined;
}

const ONLY_FIGURES = /^[\d.,\- ]*$/;

/** A lone caption just above the header row, such as a section or account name. */
export function sectionTitleAbove(rows: readonly Row[], headerIndex: number): string {
  for (let index = headerIndex - 1; index >= Math.max(0, headerIndex - 3); index--) {
    const filled = (rows[index] ?? []).map(cellText).filter((text) => text !== "");
    if (filled.length > 1) return "";
    if (filled.length === 1 && !ONLY_FIGURES.test(filled[0]!)) return filled[0]!;
  }
  return "";
}

export interface DataBlock {
  data: CellValue[][];
  total?: CellValue[];
  /** The row after the block. */
  end: number;
}

export function dataRowsBelow(rows: readonly Row[], headerIndex: number): DataBlock {
  const data: CellValue[][] = [];
  let index = headerIndex + 1;
  for (; index < rows.length; index++) {
    const row = rows[index];
    if (isBlankRow(row)) {
      if (data.length === 0) continue;
      break;
    }
    if (isTotalRow(row)) return { data, total: [...row!], end: index + 1 };
    const first = row!.find((cell) => cellText(cell) !== "");
    if (filledCount(row) === 1 && typeof first === "string" && !isAmountText(first)) break;
    data.push([...row!]);
  }
  return { data, end: index };
}

/** The first date printed on a row whose first cell matches the label. */
export function dateAfterLabelRow(rows: readonly Row[], label: RegExp): string | undefined {
  const pattern = new RegExp(label.source, label.flags.replace(/[gy]/g, ""));
  for (const row of rows) {
    if (!row || !pattern.test(cellText(row[0]))) continue;
    for (const cell of row.slice(1)) {
      const date = cellDate(cell);
      if (date) return date;
    }
  }
  return undefined;
}
