// A payslip line's cells: pieces the PDF printed too close together taken apart, and the label
// and figures of a line read against the columns of its table.
import { isAmountText, parseAmount } from "../../amounts";
import { parseDate } from "../../dates";
import type { TextCell } from "../../document";
import type { Column } from "./headings";

const AMOUNT_THEN_WORD = /^((?:₹\s*)?\(?-?\d[\d,]*(?:\.\d{1,2})?\)?)\s+([A-Za-z].*)$/;
const AMOUNT_PIECE = String.raw`(?:₹\s*)?\(?-?\d[\d,]*(?:\.\d{1,2})?\)?`;
const AMOUNTS_ONLY = new RegExp(String.raw`^${AMOUNT_PIECE}(?:\s+${AMOUNT_PIECE})+$`);
// A label run into its figure ("Tax Deducted at Source 25,412.61"): only a figure with paise or
// digit grouping, so "Section 80C" or "Overtime 2" stay labels.
const WORD_THEN_AMOUNT = /^(.*[A-Za-z.)])\s*((?:\d{1,3}(?:,\d{2,3})+|\d+)\.\d{2}|\d{1,3}(?:,\d{2,3})+)$/;

/**
 * An earnings amount printed against the next table's label ("25,000.00 Provident Fund"), or
 * two figures printed against each other ("25,000.00 3,00,000.00"), become cells of their own,
 * each given its share of the width by its share of the characters.
 */
export function splitMergedCells(cells: readonly TextCell[]): TextCell[] {
  const out: TextCell[] = [];
  for (const cell of cells) {
    const { text, x, w } = cell;
    // "27 Jul 2025" is a date, not a figure and a word.
    const merged = parseDate(text) === undefined ? AMOUNT_THEN_WORD.exec(text) : null;
    if (merged) {
      const f = (merged[1]!.length + 1) / text.length;
      out.push({ x, w: w * f - w / text.length, text: merged[1]! });
      // The word part may itself start another merged pair.
      out.push(...splitMergedCells([{ x: x + w * f, w: w - w * f, text: merged[2]! }]));
      continue;
    }
    const glued = WORD_THEN_AMOUNT.exec(text);
    if (glued) {
      const figure = glued[2]!;
      const share = (w * figure.length) / text.length;
      out.push({ x, w: w - share, text: glued[1]!.trim() }, { x: x + w - share, w: share, text: figure });
      continue;
    }
    if (AMOUNTS_ONLY.test(text)) {
      let at = 0;
      for (const piece of text.split(/\s+/)) {
        const start = text.indexOf(piece, at);
        out.push({ x: x + (w * start) / text.length, w: (w * piece.length) / text.length, text: piece });
        at = start + piece.length;
      }
      continue;
    }
    out.push(cell);
  }
  return out;
}

export interface LineNumber {
  value: number;
  centre: number;
  left: number;
  right: number;
}

export interface LineReading {
  label: string;
  numbers: LineNumber[];
}

const centreOf = (cell: TextCell) => cell.x + cell.w / 2;

/** The label (the text before the first figure) and the figures after it. */
export function readLine(cells: readonly TextCell[]): LineReading | undefined {
  const parts: string[] = [];
  const numbers: LineNumber[] = [];
  for (const cell of cells) {
    const isNumber = isAmountText(cell.text);
    if (isNumber) {
      // A serial number before the label is no figure of the line.
      if (parts.length === 0) continue;
      const value = parseAmount(cell.text);
      if (value !== undefined) numbers.push({ value, centre: centreOf(cell), left: cell.x, right: cell.x + cell.w });
    } else if (numbers.length === 0) {
      parts.push(cell.text);
    }
  }
  const label = parts
    .join(" ")
    .replace(/(?:\s|:|-|₹|\brs\.?|\binr)+$/i, "")
    .trim();
  if (label === "" || numbers.length === 0) return undefined;
  return { label, numbers };
}

export interface LineValues {
  label: string;
  amount: number;
  ytd?: number;
  /** A figure under an arrears column, paid besides the month's amount. */
  arrears?: number;
  /** Whether the amount was printed under the amount column (not 0 for want of one). */
  found: boolean;
}

// How far a figure sits from a column: by their centres, except that a figure printed under
// the heading itself (their spans overlap) is nearer than any it does not overlap. A narrow
// figure set flush right under a wide heading is far from that heading's centre.
function distance(number: LineNumber, column: Column): number {
  const apart = Math.abs(number.centre - column.centre);
  const overlaps = number.left < column.right && column.left < number.right;
  return overlaps ? apart / 1000 : apart;
}

function nearest(numbers: readonly LineNumber[], column: Column): LineNumber {
  let best = numbers[0]!;
  for (const number of numbers) if (distance(number, column) < distance(best, column)) best = number;
  return best;
}

/** The column nearest to a figure; the first on a tie. */
function owner(number: LineNumber, columns: readonly Column[]): Column {
  let best = columns[0]!;
  for (const column of columns) if (distance(number, column) < distance(number, best)) best = column;
  return best;
}

/** The figure under one column, unless it sits nearer another column. */
function under(numbers: readonly LineNumber[], column: Column, columns: readonly Column[]): number | undefined {
  const found = nearest(numbers, column);
  const own = distance(found, column);
  const closer = columns.some((other) => other !== column && distance(found, other) < own);
  return closer ? undefined : found.value;
}

/**
 * Values of a line given the columns of its side. `competing` are columns of the other side
 * that share the line (a table whose Earnings and Deductions are columns of one table).
 */
export function lineValues(
  reading: LineReading,
  columns: readonly Column[],
  competing: readonly Column[] = [],
): LineValues {
  const { label, numbers } = reading;
  const all = [...columns, ...competing];
  const amountColumn =
    columns.find((column) => column.kind === "total") ?? columns.find((column) => column.kind === "amount");
  const ytdColumn = columns.find((column) => column.kind === "ytd");
  if (!amountColumn) {
    const values: LineValues = { label, amount: numbers[0]!.value, found: true };
    if (numbers.length > 1) values.ytd = numbers[numbers.length - 1]!.value;
    return values;
  }
  const amount = under(numbers, amountColumn, all);
  const values: LineValues = { label, amount: amount ?? 0, found: amount !== undefined };
  if (ytdColumn) {
    const ytd = under(numbers, ytdColumn, all);
    if (ytd !== undefined) values.ytd = ytd;
  }
  // Arrears count only where no Total column already adds them in.
  if (amountColumn.kind === "amount") {
    let arrears = 0;
    for (const number of numbers) {
      const column = owner(number, all);
      if (column.kind === "arrears" && columns.includes(column)) arrears += number.value;
    }
    if (arrears !== 0) values.arrears = arrears;
  }
  return values;
}
