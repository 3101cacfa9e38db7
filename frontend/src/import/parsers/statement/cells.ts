// Where a cell of a table line stands: which column it falls under, whether it is an amount,
// a code or narration, and the repeats merged workbook cells leave.
import { isAmountText } from "../../amounts";
import type { TextCell, TextLine } from "../../document";
import { MONEY_ROLES } from "./layout";
import { dateCellIndex } from "./tableLines";
import { isBareNumber, looksLikeMarkedAmount, looksLikeMoney, moneyText } from "./text";
import type { ColumnLayout, ColumnRole } from "./types";

export const right = (cell: TextCell) => cell.x + cell.w;

function distance(cell: TextCell, column: { left: number; right: number }): number {
  const centre = cell.x + cell.w / 2;
  return Math.min(
    Math.abs(cell.x - column.left),
    Math.abs(right(cell) - column.right),
    Math.abs(centre - (column.left + column.right) / 2),
  );
}

export function nearest<T extends { left: number; right: number }>(
  cell: TextCell,
  columns: readonly T[],
): T | undefined {
  let best: T | undefined;
  for (const column of columns) if (!best || distance(cell, column) < distance(cell, best)) best = column;
  return best;
}

// Between the reference title and the next title, starting before the reference title ends,
// and nearer that title than any other: under a centred "Description" title a description
// starts left of its title, inside the span the reference column would otherwise claim.
export function inReference(cell: TextCell, layout: ColumnLayout): boolean {
  if (layout.refLeft === undefined || layout.refRight === undefined) return false;
  if (cell.x < layout.refLeft - 4 || cell.x >= layout.refRight - 4) return false;
  const column = nearest(cell, [...layout.columns, ...layout.unnamed]);
  return column !== undefined && "role" in column && column.role === "ref" && cell.x < column.right;
}

const overlaps = (cell: TextCell, column: { left: number; right: number }) =>
  cell.x < column.right && right(cell) > column.left;

/**
 * A text cell that is not description although it is not an amount: a dash or code under an
 * amount column or past the balance (branch codes), a word under a Dr/Cr column, anything under
 * an untitled column right of the description (branch names, categories), or a single word or
 * id under one left of it (serial numbers, transaction ids). Anything overlapping the
 * description title stays text.
 */
export function isTableCode(cell: TextCell, layout: ColumnLayout): boolean {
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

/**
 * A text cell under a description column printed right of a money column (a balance straight
 * after the date): narration, although it lies past where the amounts begin.
 */
export function inLateNarration(cell: TextCell, layout: ColumnLayout): boolean {
  return layout.columns.some(
    (column) =>
      column.role === "desc" && column.left > layout.amountStart && cell.x >= column.left - 4 && cell.x < column.right,
  );
}

/** The money column an amount cell falls under. */
export function moneyRole(cell: TextCell, layout: ColumnLayout): ColumnRole {
  const columns = layout.columns.filter((column) => MONEY_ROLES.includes(column.role) || column.role === "drcr");
  return nearest(cell, columns)?.role ?? "amount";
}

const isMoneyColumn = (column: { left: number; right: number } | undefined): boolean =>
  column !== undefined && "role" in column && MONEY_ROLES.includes((column as { role: ColumnRole }).role);

const CURRENCY_ONLY = /^(?:₹|rs\.?|inr)$/i;

/** "Rs." or "₹" set apart before an amount, outside the description: it says nothing of the row. */
function loneCurrency(cell: TextCell, layout: ColumnLayout): boolean {
  return (
    CURRENCY_ONLY.test(cell.text.trim()) &&
    !layout.columns.some((column) => column.role === "desc" && overlaps(cell, column))
  );
}

export interface SplitLine {
  money: { cell: TextCell; text: string }[];
  text: TextCell[];
  dateCell: number;
}

export function splitLine(line: TextLine, layout: ColumnLayout, fromSheet: boolean): SplitLine {
  const moneyColumns = layout.columns.filter((column) => MONEY_ROLES.includes(column.role));
  const money: SplitLine["money"] = [];
  const text: TextCell[] = [];
  for (const cell of line.cells) {
    const amount = moneyText(cell.text);
    // A spreadsheet cell under an amount column is an amount even without paise ("1500").
    const sheetAmount =
      fromSheet && isAmountText(amount) && moneyColumns.some((column) => Math.abs(column.left - cell.x) < 1);
    // A printed whole-rupee amount ("- Rs.500", "500 Dr") counts when it says it is money and
    // stands under a money column.
    const markedAmount =
      !fromSheet &&
      looksLikeMarkedAmount(amount) &&
      isMoneyColumn(nearest(cell, [...layout.columns, ...layout.unnamed]));
    // Under a money column a number is money, with or without paise ("10000", "140", ".83").
    const bareAmount =
      !fromSheet &&
      isBareNumber(amount) &&
      isAmountText(amount) &&
      isMoneyColumn(nearest(cell, [...layout.columns, ...layout.unnamed]));
    if ((looksLikeMoney(amount) || sheetAmount || markedAmount || bareAmount) && right(cell) >= layout.amountStart + 4)
      money.push({ cell, text: amount });
    else if (!loneCurrency(cell, layout)) text.push(cell);
  }
  return { money, text, dateCell: dateCellIndex(line.cells, layout) };
}

/** The line without the repeats a merged cell leaves under a repeated title. */
export function withoutCopies(line: TextLine, layout: ColumnLayout): TextLine {
  const copies = layout.copies;
  if (!copies) return line;
  const cells = line.cells.filter(
    (cell, i) => i === 0 || cell.text !== line.cells[i - 1]!.text || !copies.some((x) => Math.abs(x - cell.x) < 1),
  );
  return cells.length === line.cells.length
    ? line
    : { ...line, cells, text: cells.map((cell) => cell.text).join("  ") };
}
