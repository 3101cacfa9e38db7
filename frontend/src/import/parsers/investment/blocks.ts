// Tables as fund and broker statements lay them out: a header, data rows in sections under
// headings of their own ("Equity", "Debt"), sub-totals and a grand total, blank rows between,
// and titles, merged over the width of the table, above it all.
import { isAmountText } from "../../amounts";
import { allDatesIn, findDateIn } from "../../dates";
import type { CellValue } from "../../document";
import {
  type HeaderRow,
  cellDate,
  cellNumber,
  cellText,
  isBlankRow,
  isTotalRow,
  normaliseHeader,
  sectionTitleAbove,
} from "../../sheetHelpers";
import type { TotalCheck } from "./types";

export type Row = readonly CellValue[];

/**
 * The first row from `from` on that names a column for every required key. A column named
 * exactly by any of a field's synonyms wins over one that only starts with one, so "Fund House"
 * before "Fund" does not take the fund's column, nor "Transaction Amount" the transaction type's.
 */
export function findHeader<K extends string>(
  rows: readonly (Row | undefined)[],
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
      const free = (at: number) => !taken.has(at);
      let column = -1;
      for (const synonym of synonyms[field]) {
        column = headers.findIndex((header, at) => free(at) && header === synonym);
        if (column >= 0) break;
      }
      for (const synonym of column < 0 ? synonyms[field] : []) {
        column = headers.findIndex((header, at) => free(at) && header.startsWith(`${synonym} `));
        if (column >= 0) break;
      }
      if (column >= 0) {
        taken.add(column);
        col[field] = column;
      }
    }
    if (required.every((key) => col[key] !== undefined)) return { index, col };
  }
  return undefined;
}

/**
 * A title merged over several columns comes out of a workbook reader once per column. A row
 * whose filled cells are all the same text is therefore one title.
 */
export function withMergedTitlesOnce(rows: readonly CellValue[][]): CellValue[][] {
  return rows.map((row) => {
    const filled = row.filter((cell) => cellText(cell) !== "");
    if (
      filled.length < 2 ||
      !filled.every((cell) => typeof cell === "string" && cellText(cell) === cellText(filled[0]))
    )
      return row;
    let kept = false;
    return row.map((cell) => {
      if (cellText(cell) === "") return cell;
      if (kept) return null;
      kept = true;
      return cell;
    });
  });
}

const UNITS_TEXT = /^\(?([+-])?\s*(\d[\d,]*(?:\.\d+)?|\.\d+)\)?$/;

/** Units, quantities and prices: like amounts, but with as many decimals as printed. */
export function quantityOf(value: CellValue | undefined): number | undefined {
  if (typeof value === "number") return Number.isFinite(value) ? value : undefined;
  const text = cellText(value);
  const match = UNITS_TEXT.exec(text);
  if (!match) return cellNumber(value);
  const number = Number(match[2]!.replace(/,/g, ""));
  if (!Number.isFinite(number)) return undefined;
  const negative = match[1] === "-" || (text.startsWith("(") && text.endsWith(")"));
  return negative ? -number : number;
}

/** Money to the paisa, halves away from zero. */
export function round2(value: number): number {
  const rounded = Math.round(Math.abs(value) * 100 + 1e-9) / 100;
  return value < 0 ? -rounded : rounded;
}

const TOTAL_LABEL = /^(?:grand |sub ?)?total\b|\btotal\s*:?$/i;
// "Total Market Index Fund" is a fund, not a total.
const A_NAME = /\b(?:fund|index|etf|scheme|plan|growth|idcw|ltd|limited)\b/i;

/** "Total", and the ways statements print it besides: "Total:", "Grand Total (₹)", "Total Investment", "Scheme Total". */
export function isTotalLike(row: Row | undefined): boolean {
  if (!row) return false;
  if (isTotalRow(row)) return true;
  const first = row.find((cell) => cellText(cell) !== "");
  if (typeof first !== "string") return false;
  const text = cellText(first);
  return TOTAL_LABEL.test(text) && !A_NAME.test(text);
}

/** One text cell that is not a figure: a section heading, a note or a footer line. */
export function headingOf(row: Row | undefined): string | undefined {
  if (!row) return undefined;
  const filled = row.filter((cell) => cellText(cell) !== "");
  if (filled.length !== 1 || typeof filled[0] !== "string") return undefined;
  const text = cellText(filled[0]);
  return isAmountText(text) ? undefined : text;
}

export interface Segment {
  /** The heading the rows stand under, else the block's title. */
  title: string;
  /** Every heading printed since the rows before, in order. */
  headings: string[];
  rows: CellValue[][];
  total?: CellValue[];
}

export interface Block {
  title: string;
  segments: Segment[];
  /** The row after the block. */
  end: number;
}

export interface BlockRules {
  /** Another table's header starts here. */
  isHeader(index: number): boolean;
  /** After a gap, a heading or a total, only rows that look like data carry the table on. */
  looksLikeData(row: Row): boolean;
}

/**
 * The rows under a header, in sections. Rows right after one another are the table's, read or
 * not; past a blank row, a heading or a total the table goes on only where rows look like
 * data, so a footer or a disclaimer below it is never a row that failed to read.
 */
export function readBlock(rows: readonly Row[], headerIndex: number, rules: BlockRules): Block {
  const title = sectionTitleAbove(rows, headerIndex);
  const segments: Segment[] = [{ title, headings: title === "" ? [] : [title], rows: [] }];
  const current = () => segments[segments.length - 1]!;
  let guarded = true;
  let index = headerIndex + 1;
  for (; index < rows.length; index++) {
    const row = rows[index];
    if (isBlankRow(row)) {
      guarded = true;
      continue;
    }
    if (rules.isHeader(index)) break;
    if (isTotalLike(row)) {
      current().total = [...row!];
      segments.push({ title: current().title, headings: [], rows: [] });
      guarded = true;
      continue;
    }
    const heading = headingOf(row);
    if (heading !== undefined) {
      if (current().rows.length > 0 || current().total)
        segments.push({ title: heading, headings: [heading], rows: [] });
      else {
        current().title = heading;
        current().headings.push(heading);
      }
      guarded = true;
      continue;
    }
    if (guarded && !rules.looksLikeData(row!)) {
      // Past the table: nothing below it reads as its rows.
      if (segments.some((segment) => segment.rows.length > 0)) break;
      continue;
    }
    current().rows.push([...row!]);
    guarded = false;
  }
  return { title, segments: segments.filter((segment) => segment.rows.length > 0 || segment.total), end: index };
}

export type CheckField = TotalCheck["field"];

/**
 * The statement's totals against the rows read. A total covers the rows since the total
 * before it; when there are none, or it does not agree with those but does with every row
 * above it, it is a grand total and is compared with every row.
 */
export function blockChecks(
  sheetName: string,
  block: Block,
  fields: readonly { field: CheckField; column: number | undefined; value(row: CellValue[]): number | undefined }[],
  counted: (row: CellValue[]) => boolean,
): TotalCheck[] {
  const checks: TotalCheck[] = [];
  const sinceTotal: CellValue[][] = [];
  const all: CellValue[][] = [];
  for (const segment of block.segments) {
    for (const row of segment.rows) {
      if (!counted(row)) continue;
      sinceTotal.push(row);
      all.push(row);
    }
    if (!segment.total) continue;
    const section = segment.title === "" ? sheetName : `${sheetName} / ${segment.title}`;
    for (const { field, column, value } of fields) {
      if (column === undefined) continue;
      const stated = cellNumber(segment.total[column]);
      if (stated === undefined) continue;
      const sum = (list: CellValue[][]) => round2(list.reduce((total, row) => total + (value(row) ?? 0), 0));
      let parsed = sum(sinceTotal);
      const wider = all.length > sinceTotal.length;
      if (wider && (sinceTotal.length === 0 || (Math.abs(parsed - stated) > 1 && Math.abs(sum(all) - stated) <= 1)))
        parsed = sum(all);
      checks.push({ section, field, stated: round2(stated), parsed });
    }
    sinceTotal.length = 0;
  }
  return checks;
}

const AS_OF_PHRASE = /\b(?:as on|as of|as at|valuation date|statement date|value date|holding date|nav date)\b/i;
const PERIOD_PHRASE = /\b(?:period|from)\b.*\bto\b/i;
const TO_DATE_LABEL = /^(?:to date|to|period to|end date|statement date|as on date|as on|valuation date)\s*:?$/i;

/**
 * The date values are given for, read from the text around a table: "Holdings as on
 * 31-Mar-2025" in a title of any column, "Valuation date" followed by a date cell, or the end
 * of a printed period ("01-Apr-2024 to 31-Mar-2025").
 */
export function asOfAround(rows: readonly Row[], headerIndex: number): string | undefined {
  const above = rows.slice(0, Math.max(0, headerIndex));
  const ordered = [...above, ...rows.slice(Math.max(0, headerIndex))];
  for (const row of ordered) {
    if (!row) continue;
    for (let col = 0; col < row.length; col++) {
      const text = cellText(row[col]);
      const phrase = AS_OF_PHRASE.exec(text);
      if (!phrase) continue;
      const after = findDateIn(text.slice(phrase.index));
      if (after) return after;
      const next = row
        .slice(col + 1)
        .map(cellDate)
        .find((date) => date !== undefined);
      if (next) return next;
    }
  }
  for (const row of above) {
    if (!row) continue;
    for (let col = 0; col < row.length; col++) {
      const text = cellText(row[col]);
      if (PERIOD_PHRASE.test(text)) {
        const dates = allDatesIn(text);
        if (dates.length > 0) return dates[dates.length - 1];
      }
      if (TO_DATE_LABEL.test(text)) {
        const next = row
          .slice(col + 1)
          .map(cellDate)
          .find((date) => date !== undefined);
        if (next) return next;
      }
    }
  }
  return undefined;
}

/**
 * The first date on a row whose first filled cell is the label, such as "From Date" beside its
 * date; the label may stand in any column, as tables often start in the second.
 */
export function dateAfterLabel(rows: readonly (Row | undefined)[], label: RegExp): string | undefined {
  for (const row of rows) {
    if (!row) continue;
    const first = row.findIndex((cell) => cellText(cell) !== "");
    if (first < 0 || !label.test(cellText(row[first]))) continue;
    const date = row
      .slice(first + 1)
      .map(cellDate)
      .find((value) => value !== undefined);
    if (date) return date;
  }
  return undefined;
}
