// Collecting the table's rows: a dated line with an amount starts a row, the lines under it
// continue its description until something ends it.
import { isAmountText, parseAmount } from "../../amounts";
import type { TextCell, TextLine } from "../../document";
import { type HeaderLine, MONEY_ROLES } from "./layout";
import { dateCellIndex, looksLikeTransaction } from "./lines";
import { drcrWord, isSignedAmountText, looksLikeMoney, moneyText, readLeadingDate, withoutLeadingTimes } from "./text";
import type { ColumnLayout, ColumnRole, RawRow } from "./types";

const STOP =
  /statement summary|^\s*(grand\s+)?total\b|opening bal|closing bal|generated (on|by)|end of statement|computer generated|^\*|page \d+ of \d+/i;
export const REFERENCE_LABEL = /^(transaction id|txn id|reference number|ref\.? ?no|utr(?: no)?)\b/i;

const right = (cell: TextCell) => cell.x + cell.w;

function distance(cell: TextCell, column: { left: number; right: number }): number {
  const centre = cell.x + cell.w / 2;
  return Math.min(
    Math.abs(cell.x - column.left),
    Math.abs(right(cell) - column.right),
    Math.abs(centre - (column.left + column.right) / 2),
  );
}

function nearest<T extends { left: number; right: number }>(cell: TextCell, columns: readonly T[]): T | undefined {
  let best: T | undefined;
  for (const column of columns) if (!best || distance(cell, column) < distance(cell, best)) best = column;
  return best;
}

// Between the reference title and the next title, starting before the reference title ends,
// and nearer that title than any other: under a centred "Description" title a description
// starts left of its title, inside the span the reference column would otherwise claim.
function inReference(cell: TextCell, layout: ColumnLayout): boolean {
  if (layout.refLeft === undefined || layout.refRight === undefined) return false;
  if (cell.x < layout.refLeft - 4 || cell.x >= layout.refRight - 4) return false;
  const column = nearest(cell, [...layout.columns, ...layout.unnamed]);
  return column !== undefined && "role" in column && column.role === "ref" && cell.x < column.right;
}

/** "Debit" or "Credit" spelt out under a Dr/Cr or Type column. */
function fullDrcrWord(text: string): "dr" | "cr" | undefined {
  if (/^debit$/i.test(text.trim())) return "dr";
  if (/^credit$/i.test(text.trim())) return "cr";
  return undefined;
}

const overlaps = (cell: TextCell, column: { left: number; right: number }) => cell.x < column.right && right(cell) > column.left;

/**
 * A text cell that is not description although it is not an amount: a dash or code under an
 * amount column or past the balance (branch codes), a word under a Dr/Cr column, anything under
 * an untitled column right of the description (branch names, categories), or a single word or
 * id under one left of it (serial numbers, transaction ids). Anything overlapping the
 * description title stays text.
 */
function isTableCode(cell: TextCell, layout: ColumnLayout): boolean {
  const desc = layout.columns.filter((column) => column.role === "desc");
  if (desc.some((column) => overlaps(cell, column))) return false;
  if (cell.x >= layout.amountStart) return true;
  const column = nearest(cell, [...layout.columns, ...layout.unnamed]);
  if (column === undefined) return false;
  if ("role" in column) return column.role === "drcr";
  if (!overlaps(cell, column)) return false;
  const descRight = Math.min(...desc.map((title) => title.right));
  return column.left >= descRight || /^\S+$/.test(cell.text);
}

/** The money column an amount cell falls under. */
function moneyRole(cell: TextCell, layout: ColumnLayout): ColumnRole {
  const columns = layout.columns.filter((column) => MONEY_ROLES.includes(column.role) || column.role === "drcr");
  return nearest(cell, columns)?.role ?? "amount";
}

interface SplitLine {
  money: { cell: TextCell; text: string }[];
  text: TextCell[];
  dateCell: number;
}

function splitLine(line: TextLine, layout: ColumnLayout, fromSheet: boolean): SplitLine {
  const moneyColumns = layout.columns.filter((column) => MONEY_ROLES.includes(column.role));
  const money: SplitLine["money"] = [];
  const text: TextCell[] = [];
  for (const cell of line.cells) {
    const amount = moneyText(cell.text);
    // A spreadsheet cell under an amount column is an amount even without paise ("1500").
    const sheetAmount = fromSheet && isAmountText(amount) && moneyColumns.some((column) => Math.abs(column.left - cell.x) < 1);
    if ((looksLikeMoney(amount) || sheetAmount) && right(cell) >= layout.amountStart + 4) money.push({ cell, text: amount });
    else text.push(cell);
  }
  return { money, text, dateCell: dateCellIndex(line.cells, layout) };
}

function startRow(line: TextLine, split: SplitLine, layout: ColumnLayout): RawRow {
  const row: RawRow = { page: line.page, lastY: line.y, parts: [] };
  const leading = new Set(line.cells.slice(0, Math.max(split.dateCell, 0)));
  const roleOf = (cell: TextCell): ColumnRole | undefined => nearest(cell, layout.columns)?.role;
  const hasDrcrColumn = layout.columns.some((column) => column.role === "drcr");
  let dateFromValueColumn = false;

  for (const cell of split.text) {
    if (leading.has(cell) || inReference(cell, layout)) continue;
    const inDrcrColumn = hasDrcrColumn && roleOf(cell) === "drcr";
    const word = drcrWord(cell.text) ?? (inDrcrColumn ? fullDrcrWord(cell.text) : undefined);
    if (word) {
      // A Dr/Cr printed just after an amount (outside a Dr/Cr column) is that amount's suffix.
      // A Dr/Cr column printed after the balance signs the balance, not the row.
      const before = line.cells[line.cells.indexOf(cell) - 1];
      const owner = split.money.find((money) => money.cell === before);
      if (owner && (!inDrcrColumn || moneyRole(owner.cell, layout) === "balance")) {
        owner.text = `${owner.text} ${word === "dr" ? "Dr" : "Cr"}`;
      } else row.drcr = word;
      continue;
    }
    if (isTableCode(cell, layout)) continue;
    let rest = cell.text;
    if (cell.x >= layout.descLeft + 4) {
      const date = readLeadingDate(rest);
      if ((row.date !== undefined || row.partial !== undefined) && date && date.rest === "") continue;
    } else {
      for (let k = 0; k < 2; k++) {
        const date = readLeadingDate(rest);
        if (!date) break;
        rest = date.rest;
        if (k > 0) continue;
        // The transaction date wins over a value date printed before it.
        const role = roleOf(cell);
        const replace = dateFromValueColumn && role === "date";
        if ((row.date === undefined && row.partial === undefined) || replace) {
          delete row.date;
          delete row.partial;
          if ("date" in date) row.date = date.date;
          else row.partial = date.partial;
          dateFromValueColumn = role === "valueDate";
        }
      }
    }
    rest = withoutLeadingTimes(rest);
    if (rest !== "") row.parts.push(rest);
  }

  for (const { cell, text } of split.money) {
    const role = moneyRole(cell, layout);
    const value = parseAmount(text);
    if (value === undefined) continue;
    if (role === "balance") row.balance = value;
    else if (role === "debit") {
      if (value !== 0) row.debit = Math.abs(value);
    } else if (role === "credit") {
      if (value !== 0) row.credit = Math.abs(value);
    } else {
      row.amount = value;
      if (isSignedAmountText(text)) row.amountSigned = true;
    }
  }
  return row;
}

function continueRow(row: RawRow, line: TextLine, split: SplitLine, layout: ColumnLayout): void {
  for (const cell of split.text) {
    if (inReference(cell, layout) || (cell.x >= layout.descLeft && isTableCode(cell, layout))) continue;
    let rest = withoutLeadingTimes(cell.text);
    if (row.partial && cell.x < layout.descLeft + 4) {
      const year = /^(\d{4})\b\s*/.exec(rest);
      if (year && row.year === undefined) {
        row.year = Number(year[1]);
        rest = rest.slice(year[0].length);
      }
      const again = /^\d{4}\b\s*/.exec(rest);
      if (again) rest = rest.slice(again[0].length);
    }
    rest = rest.trim();
    if (rest !== "" && !REFERENCE_LABEL.test(rest)) row.parts.push(rest);
  }
  row.page = line.page;
  row.lastY = line.y;
}

/** The raw rows of every table in the document. */
export function collectRows(
  lines: readonly TextLine[],
  headers: readonly HeaderLine[],
  furniture: ReadonlySet<number>,
  fromSheet = false,
): RawRow[] {
  const rows: RawRow[] = [];
  const headerAt = new Map(headers.map((header) => [header.index, header]));
  const headerPages = new Set(headers.map((header) => lines[header.index]!.page));
  const txnPages = new Set(lines.filter(looksLikeTransaction).map((line) => line.page));
  const startedPages = new Set<number>();
  let layout: ColumnLayout | undefined;
  let row: RawRow | undefined;
  const flush = () => {
    if (row) rows.push(row);
    row = undefined;
  };

  for (let i = 0; i < lines.length; i++) {
    const line = lines[i]!;
    const header = headerAt.get(i);
    if (header) {
      flush();
      layout = header.layout;
      i += header.span - 1;
      continue;
    }
    if (!layout || furniture.has(i)) continue;
    const split = splitLine(line, layout, fromSheet);
    const startsWithDate = split.dateCell >= 0;
    if (startsWithDate && split.money.length > 0) {
      flush();
      row = startRow(line, split, layout);
      startedPages.add(line.page);
      continue;
    }
    if (!row) continue;
    const current: RawRow = row;
    const carriedOver =
      line.page === current.page + 1 && !headerPages.has(line.page) && txnPages.has(line.page) && !startedPages.has(line.page);
    const ends =
      startsWithDate ||
      split.money.length > 0 ||
      split.text.some((cell) => !inReference(cell, layout!) && right(cell) > layout!.amountStart + 6) ||
      STOP.test(line.text) ||
      (line.page === current.page && line.y - current.lastY > 30) ||
      (line.page !== current.page && !carriedOver);
    if (ends) flush();
    else continueRow(current, line, split, layout);
  }
  flush();
  return rows;
}
