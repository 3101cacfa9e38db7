// The transaction or line table of a taught format: found by its header phrases, cut into the
// header's columns, and walked line by line with the rules for wrapped text, dates split over
// two lines, repeated page headers and page furniture.
import { parseDate } from "../dates";
import type { TextCell } from "../document";
import { type FormatLine, hasWords, squash, wordForm } from "./formatLines";
import type { ColumnSpec, TableSpec } from "./definition";

/** Row-field key → raw text. Keys are the user's, so records have no prototype. */
export type RowRecord = Record<string, string>;

const newRecord = (): RowRecord => Object.create(null) as RowRecord;

interface Column {
  x: number;
  w: number;
  field: string | undefined;
}

function headerPhrases(table: Pick<TableSpec, "header">): string[] {
  return table.header.map(wordForm).filter((phrase) => phrase !== "");
}

function isHeaderLine(line: FormatLine, phrases: readonly string[]): boolean {
  return phrases.length > 0 && phrases.every((phrase) => hasWords(line.text, phrase));
}

/** Index of the table's header line, or -1. */
export function findHeaderLine(lines: readonly FormatLine[], table: Pick<TableSpec, "header">): number {
  const phrases = headerPhrases(table);
  return lines.findIndex((line) => isHeaderLine(line, phrases));
}

const containsWords = (form: string, phrase: string) => ` ${form} `.includes(` ${phrase} `);

/** The header cell that a taught column names, or -1. */
export function findColumnCell(header: FormatLine, spec: ColumnSpec, isPdf: boolean): number {
  const forms = header.cells.map((cell) => wordForm(cell.text));
  const wanted = wordForm(spec.header);
  let found = -1;
  if (wanted !== "") {
    found = forms.findIndex((form) => form === wanted);
    if (found < 0) found = forms.findIndex((form) => containsWords(form, wanted));
    if (found < 0) found = forms.findIndex((form) => form.length >= 3 && containsWords(wanted, form));
  }
  if (found < 0 && spec.index !== undefined) {
    if (isPdf) found = spec.index < header.cells.length ? spec.index : -1;
    else found = header.cells.findIndex((cell) => cell.x === spec.index);
  }
  return found;
}

function findColumns(header: FormatLine, specs: readonly ColumnSpec[], isPdf: boolean): Column[] {
  const owners: (string | undefined)[] = header.cells.map(() => undefined);
  const extra: Column[] = [];
  for (const spec of specs) {
    const at = findColumnCell(header, spec, isPdf);
    if (at >= 0) owners[at] = spec.field;
    else if (!isPdf && spec.index !== undefined) extra.push({ x: spec.index, w: 1, field: spec.field });
  }
  return [...header.cells.map((cell, at) => ({ x: cell.x, w: cell.w, field: owners[at] })), ...extra];
}

function overlap(a: { x: number; w: number }, b: { x: number; w: number }): number {
  return Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
}

const DATE_AT_START =
  /^(?:\d{4}-\d{2}-\d{2}|\d{1,2}[-/.]\d{1,2}[-/.](?:\d{4}|\d{2})|\d{1,2}(?:st|nd|rd|th)?[-/ ]?[a-z]{3,9}[-/ ,]*(?:\d{4}|\d{2}))(?=\s|$)/i;

// PDF producers often print a row's date (or value and posting dates) and its description as
// one text run that straddles several columns; the leading dates are cut off as cells of their own.
function splitLeadingDates(cell: TextCell): TextCell[] {
  const pieces: { start: number; text: string }[] = [];
  let offset = 0;
  let rest = cell.text;
  while (pieces.length < 3) {
    const match = DATE_AT_START.exec(rest);
    if (!match || !parseDate(match[0])) break;
    pieces.push({ start: offset, text: match[0] });
    const after = rest.slice(match[0].length);
    const spaces = after.length - after.trimStart().length;
    offset += match[0].length + spaces;
    rest = after.slice(spaces);
  }
  if (pieces.length === 0) return [cell];
  const charWidth = cell.w / Math.max(1, cell.text.length);
  const cells = pieces.map((piece) => ({
    x: cell.x + piece.start * charWidth,
    w: piece.text.length * charWidth,
    text: piece.text,
  }));
  if (rest !== "") {
    const x = cell.x + offset * charWidth;
    cells.push({ x, w: cell.x + cell.w - x, text: rest });
  }
  return cells;
}

function columnOf(cell: TextCell, columns: readonly Column[]): Column | undefined {
  let best: Column | undefined;
  let bestOverlap = -Infinity;
  for (const column of columns) {
    const amount = overlap(cell, column);
    if (amount > bestOverlap) {
      best = column;
      bestOverlap = amount;
    }
  }
  return best;
}

export function readLine(line: FormatLine, columns: readonly Column[], isPdf: boolean): RowRecord {
  const record = newRecord();
  const add = (field: string | undefined, text: string) => {
    if (!field) return;
    record[field] = record[field] ? `${record[field]} ${text}` : text;
  };
  if (!isPdf) {
    for (const cell of line.cells) {
      let field: string | undefined;
      for (const column of columns) if (column.x === cell.x) field = column.field ?? field;
      add(field, cell.text);
    }
    return record;
  }
  for (const cell of line.cells) {
    const spans = columns.filter((column) => overlap(cell, column) > 0).length;
    for (const piece of spans >= 2 ? splitLeadingDates(cell) : [cell]) add(columnOf(piece, columns)?.field, piece.text);
  }
  return record;
}

function medianLineGap(lines: readonly FormatLine[]): number {
  const gaps: number[] = [];
  for (let i = 1; i < lines.length; i++) {
    const gap = lines[i]!.y - lines[i - 1]!.y;
    if (lines[i]!.page === lines[i - 1]!.page && gap > 0) gaps.push(gap);
  }
  gaps.sort((a, b) => a - b);
  return gaps.length > 0 ? gaps[Math.floor((gaps.length - 1) / 2)]! : 12;
}

const fingerprint = (line: FormatLine) => `${Math.round(line.y / 4)}|${squash(line.text).replace(/\d+/g, "#")}`;

// Running headers and footers: the same text at the same height on two or more pages.
function pageFurniture(lines: readonly FormatLine[]): Set<string> {
  const pages = new Map<string, Set<number>>();
  for (const line of lines) {
    const key = fingerprint(line);
    let seen = pages.get(key);
    if (!seen) pages.set(key, (seen = new Set()));
    seen.add(line.page);
  }
  return new Set([...pages].filter(([, seen]) => seen.size >= 2).map(([key]) => key));
}

const isBlank = (text: string | undefined) => !text || text.trim() === "";
const isDate = (text: string | undefined) => !isBlank(text) && parseDate(text) !== undefined;

/** The table's rows as records of raw texts. */
export function readTable(lines: readonly FormatLine[], table: TableSpec, isPdf: boolean): RowRecord[] {
  const phrases = headerPhrases(table);
  const headerAt = lines.findIndex((line) => isHeaderLine(line, phrases));
  if (headerAt < 0) return [];
  const header = lines[headerAt]!;
  const columns = findColumns(header, table.columns, isPdf);
  const dateField =
    table.dateField && columns.some((column) => column.field === table.dateField) ? table.dateField : undefined;
  const wrapField = table.wrapField || "description";
  const blankDate = table.blankDate ?? (isPdf ? "wrap" : "sameDate");
  const endPhrases = (table.end ?? []).map(squash).filter((phrase) => phrase !== "");
  const skipPhrases = (table.skip ?? []).map(squash).filter((phrase) => phrase !== "");
  const rowGap = isPdf ? 2.2 * medianLineGap(lines) : 1.5;
  const furniture = isPdf ? pageFurniture(lines) : new Set<string>();

  // Later pages repeat the header under their own page heading; the first such line per page.
  const repeatedHeader = new Map<number, number>();
  for (let i = headerAt + 1; i < lines.length; i++) {
    const line = lines[i]!;
    if (line.page === header.page || repeatedHeader.has(line.page)) continue;
    if (isHeaderLine(line, phrases) && !line.cells.some((cell) => parseDate(cell.text)))
      repeatedHeader.set(line.page, i);
  }

  const rows: RowRecord[] = [];
  let lastRow: RowRecord | undefined;
  let lastY: number | undefined;
  let page = header.page;
  let dateTakenFrom = -1;

  for (let i = headerAt + 1; i < lines.length; i++) {
    const line = lines[i]!;
    if (!isPdf && line.page !== header.page) break;
    if (line.page !== page) {
      page = line.page;
      lastY = undefined;
    }
    const repeatAt = repeatedHeader.get(line.page);
    if (repeatAt !== undefined && i <= repeatAt) {
      if (i === repeatAt) lastY = line.y;
      continue;
    }
    const text = squash(line.text);
    if (endPhrases.some((phrase) => text.includes(phrase))) break;
    if (skipPhrases.some((phrase) => text.includes(phrase))) continue;

    const record = readLine(line, columns, isPdf);
    if (dateField && i === dateTakenFrom) delete record[dateField];
    if (Object.values(record).every(isBlank)) continue;
    const near = lastY === undefined || line.y - lastY <= rowGap;

    if (!dateField) {
      rows.push(record);
      lastRow = record;
      lastY = line.y;
      continue;
    }

    const date = record[dateField];
    if (isPdf && !isBlank(date) && !isDate(date)) {
      const next = lines[i + 1];
      if (next && next.page === line.page && next.y - line.y <= rowGap) {
        const nextDate = readLine(next, columns, isPdf)[dateField];
        const joined = `${date} ${nextDate ?? ""}`;
        if (!isBlank(nextDate) && isDate(joined)) {
          record[dateField] = joined;
          dateTakenFrom = i + 1;
        }
      }
    }
    if (isDate(record[dateField])) {
      rows.push(record);
      lastRow = record;
      lastY = line.y;
      continue;
    }

    if (isPdf && furniture.has(fingerprint(line))) continue;
    if (!lastRow) continue;
    if (blankDate === "wrap") {
      const more = record[wrapField];
      if (!isBlank(more) && near) {
        lastRow[wrapField] = lastRow[wrapField] ? `${lastRow[wrapField]} ${more}` : more!;
        lastY = line.y;
      }
    } else if (blankDate === "sameDate" && isBlank(record[dateField])) {
      const row = Object.assign(newRecord(), record);
      row[dateField] = lastRow[dateField]!;
      rows.push(row);
      lastRow = row;
      lastY = line.y;
    }
  }
  return rows;
}
