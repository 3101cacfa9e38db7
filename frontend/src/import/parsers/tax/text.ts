// Reading a tax document's text: the comparison form of a text, its amounts, and its labelled
// rows ("items"), each a label with the amounts printed beside it.
import type { TextCell, TextLine } from "../../document";
import { isAmountText, parseAmount } from "../../amounts";

/**
 * Lower case, one space for each white-space run, no space before an opening parenthesis (so
 * "section 16 (ia)" reads like "section 16(ia)"), every dash a hyphen, trimmed.
 */
export function normalise(text: string): string {
  return text
    .toLowerCase()
    .replace(/[\u2010-\u2015\u2212]/g, "-")
    .replace(/\s+/g, " ")
    .replace(/ \(/g, "(")
    .trim();
}

// Forms print whole rupees as "25,000/-"; the marker says nothing about the value.
function amountBody(text: string): string {
  return text
    .trim()
    .replace(/^₹\s*/, "")
    .replace(/\s*\/-$/, "")
    .trim();
}

export function isTaxAmount(text: string): boolean {
  const body = amountBody(text);
  return body !== "" && isAmountText(body);
}

/** The value of an amount as tax forms print it; 0 when unreadable. */
export function taxAmount(text: string): number {
  return parseAmount(amountBody(text)) ?? 0;
}

// A cell that is only an item mark: (a), (iv), (viii).
const ITEM_MARK = /^\((?:[a-z]{1,3}|[ivxl]{1,5})\)$/i;
// What starts a new labelled row: an item number or mark, a return's schedule code (B1, D13) or
// row numeral (iii, iva) in a cell of its own, a section (80C - …), a quarter of a quarterly table.
const ROW_START =
  /^(?:\d{1,2}\.?(?=\s|$)|\(?(?:[a-z]{1,3}|[ivxl]{1,5})\)|[a-e]\d{1,2}\b|[ivx]{1,4}[a-e]?\.?$|80[a-z]{0,4}\b|q[1-4]\b)/i;
// Leading item numbers and marks, left out of the text patterns are matched against.
const LEADING_MARKS =
  /^(?:(?:\d{1,2}\.|\d{1,2}(?=\s)|\((?:[a-z]{1,3}|[ivxl]{1,5})\)|(?:[ivx]{1,4}[a-e]?|[a-h])\))\s*)+/i;

export const MIN_AMOUNT_X = 150;
const MARKED_ROWS = 5;
const BLOCK_GAP = 10;

/** A labelled row of a form: its label and the amounts printed on its lines. */
export interface Item {
  page: number;
  /** The label, normalised. */
  text: string;
  /** The label without its leading item numbers and marks. */
  bare: string;
  amounts: number[];
}

interface LineParts {
  texts: string[];
  amounts: number[];
  starts: boolean;
}

function partsOf(cells: readonly TextCell[]): LineParts {
  const texts: string[] = [];
  const amounts: number[] = [];
  let starts = false;
  cells.forEach((cell) => {
    if (cell.x >= MIN_AMOUNT_X && isTaxAmount(cell.text)) {
      amounts.push(taxAmount(cell.text));
      return;
    }
    if (texts.length === 0 && ROW_START.test(cell.text.trim())) starts = true;
    if (ITEM_MARK.test(cell.text.trim())) return;
    texts.push(cell.text);
  });
  return { texts, amounts, starts };
}

function newItem(page: number): Item & { raw: string[] } {
  return { page, text: "", bare: "", amounts: [], raw: [] };
}

// A wrapped label goes on in lower case or with a bracket, or after a word that cannot end one
// ("contribution by / Employer"); a new heading starts with a capital.
const CONTINUES = /^[a-z[(&/,-]/;
const UNFINISHED = /(?:[,/&-]|\b(?:of|to|by|under|the|and|or|in|for|from|on|with|at|as|a|an|u\/s|section|sec\.?))$/i;

/**
 * The rows of a form. Lines close together (at most 10 units apart on one page) form a block, as
 * a printed table does; within a block a row ends where the next numbered or marked row starts,
 * or where a labelled line with amounts follows a row that has its amounts already. A label
 * wrapped over lines stays one row whichever of its lines carries the amounts.
 */
export function readItems(lines: readonly TextLine[]): Item[] {
  const parts = lines.map((line) => partsOf(line.cells));
  // Where rows are numbered or marked, a line without a mark of its own never starts one.
  const marked = parts.filter((part) => part.starts).length >= MARKED_ROWS;
  const items: Item[] = [];
  let current: (Item & { raw: string[] }) | undefined;
  let previous: TextLine | undefined;
  const finish = () => {
    if (!current) return;
    const text = normalise(current.raw.join(" "));
    if (text !== "" || current.amounts.length > 0) {
      items.push({ page: current.page, text, bare: text.replace(LEADING_MARKS, "").trim(), amounts: current.amounts });
    }
    current = undefined;
  };
  lines.forEach((line, at) => {
    const part = parts[at]!;
    const hasText = part.texts.length > 0;
    const newBlock = !previous || previous.page !== line.page || line.y - previous.y > BLOCK_GAP || line.y < previous.y;
    previous = line;
    if (!hasText && part.amounts.length === 0) return;
    if (newBlock) finish();
    if (current && hasText) {
      const hasAmounts = current.amounts.length > 0;
      const hasLabel = current.raw.length > 0;
      const labelSoFar = current.raw.join(" ");
      const goesOn =
        marked ||
        CONTINUES.test(part.texts[0]!.trim()) ||
        UNFINISHED.test(labelSoFar.trim()) ||
        (labelSoFar.match(/\(/g) ?? []).length > (labelSoFar.match(/\)/g) ?? []).length;
      // A section number after "under section" is the label going on, not a row of its own.
      const marks = part.starts && !UNFINISHED.test(labelSoFar.trim());
      const startsRow = marks || (hasAmounts && hasLabel && (part.amounts.length > 0 || !goesOn));
      if (startsRow) finish();
    }
    current ??= newItem(line.page);
    current.raw.push(...part.texts);
    current.amounts.push(...part.amounts);
  });
  finish();
  return items;
}

/** The value of the first row matching the pattern that has an amount: its last amount, or its first. */
export function figureValue(
  items: readonly Item[],
  pattern: RegExp,
  which: "first" | "last" = "last",
): number | undefined {
  for (const item of items) {
    if (item.amounts.length === 0) continue;
    if (!pattern.test(item.bare) && !pattern.test(item.text)) continue;
    return which === "first" ? item.amounts[0] : item.amounts[item.amounts.length - 1];
  }
  return undefined;
}

/** The normalised texts of the first `count` lines (all when undefined), joined with spaces. */
export function headText(lines: readonly TextLine[], count?: number): string {
  return (count === undefined ? lines : lines.slice(0, count)).map((line) => normalise(line.text)).join(" ");
}

/** Rounded to the paisa, so sums of printed amounts compare exactly. */
export const cents = (value: number) => Math.round(value * 100) / 100;
