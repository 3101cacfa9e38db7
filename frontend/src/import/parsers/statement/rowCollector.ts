// Collecting the table's rows: a dated line with an amount starts a row, the lines under it
// continue its description until something ends it.
import { parseAmount } from "../../amounts";
import type { TextCell, TextLine } from "../../document";
import { type LineKind, narrationAbove, rowLineSpacing, rowPitch } from "./above";
import {
  inLateNarration,
  inReference,
  isTableCode,
  moneyRole,
  nearest,
  right,
  type SplitLine,
  splitLine,
  withoutCopies,
} from "./cells";
import type { HeaderLine } from "./layout";
import { looksLikeTransaction } from "./tableLines";
import { drcrWord, isSignedAmountText, readLeadingDate, withoutLeadingTimes } from "./text";
import type { ColumnLayout, ColumnRole, RawRow } from "./types";

const STOP =
  /statement summary|^\s*(grand\s+)?total\b|opening bal|closing bal|generated (on|by)|end of statement|computer generated|^\*|page \d+ of \d+/i;
export const REFERENCE_LABEL = /^(transaction id|txn id|reference number|ref\.? ?no|utr(?: no)?)\b/i;

/** "Debit" or "Credit" spelt out under a Dr/Cr or Type column. */
function fullDrcrWord(text: string): "dr" | "cr" | undefined {
  if (/^debit$/i.test(text.trim())) return "dr";
  if (/^credit$/i.test(text.trim())) return "cr";
  return undefined;
}

function addPart(row: RawRow, text: string, cell: TextCell): void {
  row.parts.push(text);
  (row.partEnds ??= []).push(cell.x + cell.w);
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
    // A lone capital D or C under the narration is the narration's last letter cut off, not Dr/Cr.
    const letter =
      /^[CD]$/.test(cell.text.trim()) &&
      layout.columns.some((column) => column.role === "desc" && cell.x >= column.left - 4 && cell.x < column.right);
    const word = letter ? undefined : (drcrWord(cell.text) ?? (inDrcrColumn ? fullDrcrWord(cell.text) : undefined));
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
    if (rest !== "") addPart(row, rest, cell);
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
      // "500.00 Dr" says its direction in words; a sign alone means different things on bank
      // and card statements.
      const word = /(cr|dr)\.?$/i.exec(text.trim());
      if (word) row.drcr = word[1]!.toLowerCase() as "dr" | "cr";
    }
  }
  return row;
}

function continueRow(row: RawRow, line: TextLine, split: SplitLine, layout: ColumnLayout): void {
  for (const cell of split.text) {
    if (inReference(cell, layout) || (cell.x >= layout.descLeft && isTableCode(cell, layout))) continue;
    let rest = withoutLeadingTimes(cell.text);
    // The year under a date printed without one sits in the date column, left of the narration:
    // a number opening a narration line ("9265 INCL GST") is the narration's.
    if (row.partial && cell.x < layout.descLeft - 2) {
      const year = /^(\d{4})\b\s*/.exec(rest);
      if (year && row.year === undefined) {
        row.year = Number(year[1]);
        rest = rest.slice(year[0].length);
      }
      const again = /^\d{4}\b\s*/.exec(rest);
      if (again) rest = rest.slice(again[0].length);
    }
    rest = rest.trim();
    if (rest !== "" && !REFERENCE_LABEL.test(rest)) addPart(row, rest, cell);
  }
  row.page = line.page;
  row.lastY = line.y;
}

// A year under a partial date, or a time under the date, is part of the row above.
const DATE_COLUMN_EXTRA = /^(?:\d{4})?$/;

/**
 * A line whose text starts under the date column without being a date, a time or a year is not
 * narration: cardholder lines ("Add-on Card No …"), section titles and notes print there.
 */
function startsUnderDate(split: SplitLine, layout: ColumnLayout): boolean {
  const date = layout.columns.find((column) => column.role === "date");
  const first = split.text[0];
  if (!date || !first || first.x >= date.right || first.x >= layout.descLeft - 4) return false;
  if (inReference(first, layout) || isTableCode(first, layout)) return false;
  return !DATE_COLUMN_EXTRA.test(withoutLeadingTimes(first.text));
}

interface LineInfo extends LineKind {
  line: TextLine;
  split?: SplitLine;
  layout?: ColumnLayout;
  header?: HeaderLine;
}

const CARRIED_IN = /^(?:opening balance|balance b\/f|balance brought forward|brought forward|b\/f)\b/i;
const EXAMPLE_HEADING = /\b(?:illustrations?|illustrative|examples?|worked out|for instance)\b/i;

function workedExample(lines: readonly TextLine[], at: number): boolean {
  const header = lines[at]!;
  for (let k = at - 1; k >= 0 && k >= at - 3; k--) {
    const line = lines[k]!;
    if (line.page !== header.page || header.y - line.y > 40) break;
    if (EXAMPLE_HEADING.test(line.text)) return true;
  }
  return false;
}

// A line is split once per layout: the look ahead for a row's band splits the line after it.
const splits = new WeakMap<TextLine, { layout: ColumnLayout; split: SplitLine }>();
function splitOnce(line: TextLine, layout: ColumnLayout, fromSheet: boolean): SplitLine {
  const known = splits.get(line);
  if (known && known.layout === layout) return known.split;
  const split = splitLine(line, layout, fromSheet);
  splits.set(line, { layout, split });
  return split;
}

// The part of an amount left on its line when the column is too narrow: "1,88,144.0", "1,250.".
const AMOUNT_HEAD = /(?:\.\d?|,)$/;
const AMOUNT_TAIL = /^\d{1,2}$/;

/**
 * A row printed over two lines that each hold half of what makes a row: its date on one and its
 * amounts on the other (an amount set under the date, or a type column's line above the date),
 * or an amount wrapped onto the next line. The two as one line, else undefined.
 */
function joinedBand(
  line: TextLine,
  split: SplitLine,
  next: TextLine,
  layout: ColumnLayout,
  fromSheet: boolean,
): { line: TextLine; split: SplitLine; digitsOnly?: boolean } | undefined {
  if (next.page !== line.page || next.y <= line.y || next.y - line.y > 14) return undefined;
  const nextSplit = splitOnce(next, layout, fromSheet);
  const merge = (cells: TextCell[]) => {
    const merged: TextLine = { ...line, cells, text: cells.map((cell) => cell.text).join("  ") };
    return { line: merged, split: splitLine(merged, layout, fromSheet) };
  };
  // An amount wrapped in its column: its last digits under it.
  const head = split.money.find(({ text }) => AMOUNT_HEAD.test(text));
  if (head) {
    const tail = next.cells.find(
      (cell) => AMOUNT_TAIL.test(cell.text) && cell.x < right(head.cell) + 2 && right(cell) > head.cell.x - 2,
    );
    // The next line may be the row's own dated line (its date printed under its amounts), but
    // not the next row: it holds no amount of its own besides the digits.
    const ownMoney = nextSplit.money.filter(({ cell }) => cell !== tail);
    if (tail && (nextSplit.dateCell < 0 || (split.dateCell < 0 && ownMoney.length === 0))) {
      const whole = {
        ...head.cell,
        text: head.cell.text + tail.text,
        w: Math.max(right(head.cell), right(tail)) - head.cell.x,
      };
      const merged = merge(line.cells.map((cell) => (cell === head.cell ? whole : cell)));
      const rest = next.cells.filter((cell) => cell !== tail);
      return rest.length === 0
        ? { ...merged, digitsOnly: true }
        : merge([...merged.line.cells, ...rest].sort((a, b) => a.x - b.x));
    }
  }
  const datedOnly =
    split.dateCell >= 0 && split.money.length === 0 && nextSplit.dateCell < 0 && nextSplit.money.length > 0;
  const moneyOnly =
    split.dateCell < 0 && split.money.length > 0 && nextSplit.dateCell >= 0 && nextSplit.money.length === 0;
  if (!datedOnly && !moneyOnly) return undefined;
  // Nothing else of the other line may stand in the narrow columns a stop or a total uses.
  if (STOP.test(line.text) || STOP.test(next.text) || CARRIED_IN.test(line.text.trim())) return undefined;
  // Stable by x: the narration's upper line stays first.
  return merge([...line.cells, ...next.cells].sort((a, b) => a.x - b.x));
}

function classify(
  lines: readonly TextLine[],
  headers: readonly HeaderLine[],
  furniture: ReadonlySet<number>,
  fromSheet: boolean,
): LineInfo[] {
  const headerAt = new Map(headers.map((header) => [header.index, header]));
  const infos: LineInfo[] = [];
  let layout: ColumnLayout | undefined;
  for (let i = 0; i < lines.length; i++) {
    const raw = lines[i]!;
    const header = headerAt.get(i);
    if (header) {
      // A table under "Illustration" or "Example" in the terms explains how interest works; its
      // rows are nobody's transactions.
      layout = workedExample(lines, i) ? undefined : header.layout;
      infos.push({ kind: "header", page: raw.page, y: raw.y, line: raw, header });
      for (let k = 1; k < header.span && i + 1 < lines.length; k++) {
        i++;
        infos.push({ kind: "skip", page: lines[i]!.page, y: lines[i]!.y, line: lines[i]! });
      }
      continue;
    }
    if (!layout || furniture.has(i)) {
      infos.push({ kind: "skip", page: raw.page, y: raw.y, line: raw });
      continue;
    }
    let line = withoutCopies(raw, layout);
    let split = splitOnce(line, layout, fromSheet);
    // Up to three lines make one (the date's, the amounts', and an amount's wrapped digits).
    for (let joins = 0; joins < 2; joins++) {
      const next = lines[i + 1];
      if (!next || headerAt.has(i + 1) || furniture.has(i + 1)) break;
      const band = joinedBand(line, split, withoutCopies(next, layout), layout, fromSheet);
      if (!band) break;
      const y = line.y;
      ({ line, split } = band);
      infos.push({ kind: "skip", page: next.page, y: next.y, line: next });
      i++;
      // The row's lines are in; the skipped one stands where the row ends, unless it held only
      // an amount's last digits, which say nothing of where the row's narration runs.
      line = { ...line, y: band.digitsOnly ? y : next.y };
    }
    const dated = split.dateCell >= 0;
    const ends =
      dated ||
      split.money.length > 0 ||
      split.text.some(
        (cell) =>
          !inReference(cell, layout!) && !inLateNarration(cell, layout!) && right(cell) > layout!.amountStart + 6,
      ) ||
      STOP.test(line.text) ||
      startsUnderDate(split, layout);
    const kind = dated && split.money.length > 0 ? "start" : ends ? "end" : "text";
    const opens = !dated && split.money.length > 0 && CARRIED_IN.test(line.text.trim());
    infos.push({ kind, page: line.page, y: line.y, line, split, layout, ...(opens ? { opens } : {}) });
  }
  return infos;
}

// How far under a repeated header the remainder of a row cut off by the page end may start.
const HEADER_TO_REMAINDER = 40;

/** The raw rows of every table in the document. */
export function collectRows(
  lines: readonly TextLine[],
  headers: readonly HeaderLine[],
  furniture: ReadonlySet<number>,
  fromSheet = false,
): RawRow[] {
  const rows: RawRow[] = [];
  const infos = classify(lines, headers, furniture, fromSheet);
  const above = narrationAbove(infos);
  // Text set clearly further below a row than its lines usually are apart (a closing note, a
  // summary title) is not more of its narration; where no row wraps, further than rows are
  // apart. Rows printed around their dated line space their lines unevenly, so they keep the
  // fixed limit alone.
  let farther = 30;
  if (above.size === 0) {
    const spacing = rowLineSpacing(infos);
    const pitch = spacing === undefined ? rowPitch(infos) : undefined;
    if (spacing !== undefined) farther = Math.min(30, Math.max(spacing * 1.6, spacing + 5));
    else if (pitch !== undefined) farther = Math.min(30, Math.max(pitch * 1.2, pitch + 3));
  }
  const headerPages = new Set(headers.map((header) => lines[header.index]!.page));
  const txnPages = new Set(lines.filter(looksLikeTransaction).map((line) => line.page));
  const startedPages = new Set<number>();
  let row: RawRow | undefined;
  let pending: LineInfo[] = [];
  // A row cut off at the foot of a page whose next page prints the header again: its remainder
  // comes as text straight under that header, before the page's first dated line.
  let held: { row: RawRow; headerY: number } | undefined;
  const flush = () => {
    if (row) rows.push(row);
    row = undefined;
  };

  for (let i = 0; i < infos.length; i++) {
    const info = infos[i]!;
    if (info.kind === "header") {
      held = row && info.page === row.page + 1 ? { row, headerY: info.y } : undefined;
      flush();
      pending = [];
      continue;
    }
    if (info.kind === "skip") continue;
    const { line, split, layout } = info as Required<Pick<LineInfo, "line" | "split" | "layout">>;
    const resumed = held;
    held = undefined;
    if (
      info.kind === "text" &&
      resumed &&
      !above.has(i) &&
      line.page === resumed.row.page + 1 &&
      line.y - resumed.headerY <= HEADER_TO_REMAINDER &&
      rows[rows.length - 1] === resumed.row
    ) {
      rows.pop();
      row = resumed.row;
      continueRow(row, line, split, layout);
      continue;
    }
    if (info.kind === "start") {
      flush();
      row = startRow(line, split, layout);
      if (pending.length > 0) {
        const head: RawRow = { page: line.page, lastY: line.y, parts: [] };
        for (const earlier of pending) continueRow(head, earlier.line, earlier.split!, layout);
        row.parts.unshift(...head.parts);
        row.partEnds = [...(head.partEnds ?? []), ...(row.partEnds ?? [])];
        pending = [];
      }
      startedPages.add(line.page);
      continue;
    }
    if (above.has(i)) {
      flush();
      pending.push(info);
      continue;
    }
    pending = [];
    if (!row) continue;
    const current: RawRow = row;
    const carriedOver =
      line.page === current.page + 1 &&
      !headerPages.has(line.page) &&
      txnPages.has(line.page) &&
      !startedPages.has(line.page);
    const ends =
      info.kind === "end" ||
      (line.page === current.page && line.y - current.lastY > farther) ||
      (line.page !== current.page && !carriedOver);
    if (ends) flush();
    else continueRow(current, line, split, layout);
  }
  flush();
  return rows;
}
