// The Annual Information Statement and the Taxpayer Information Summary, read line by line:
// income rows by their category, and the tax-deducted table by its columns.
import type { TextCell, TextLine } from "../../document";
import { cents, isTaxAmount, taxAmount } from "./text";
import { type DeductorLine, type StatementDetail, type TaxFigure, yearField } from "./types";

interface Column {
  x: number;
  w: number;
  rank: number;
}

const VALUE_COLUMNS: readonly [RegExp, number][] = [
  [/^accepted(?: value)?$|accepted value/i, 3],
  [/^derived(?: value)?$|derived value/i, 2],
  [/^processed(?: value)?$|processed value/i, 1],
];
const COLUMN_REACH = 45;

const TAN = /\b([A-Z]{4}\d{5}[A-Z])\b/;
const SECTION = /^(?:tds-|section\s+|u\/s\s*)?(19[234][A-Z]{0,3})\b/i;
const SERIAL = /^\d{1,3}\.?$/;
const INFO_CODE = /^(?:tds|tcs|sft)-\S+$/i;

const INCOME_ROWS: readonly { pattern: RegExp; id: string; label: string; kind: "salary" | "other" | "info" }[] = [
  { pattern: /^salary\b/i, id: "salary", label: "Salary", kind: "salary" },
  { pattern: /^interest from savings bank/i, id: "int-sb", label: "Interest from savings bank", kind: "other" },
  { pattern: /^interest from deposit/i, id: "int-fd", label: "Interest from deposits", kind: "other" },
  {
    pattern: /^interest from (?:income tax refund|bonds|others?)/i,
    id: "int-other",
    label: "Other interest",
    kind: "other",
  },
  { pattern: /^dividend/i, id: "dividend", label: "Dividend", kind: "other" },
  { pattern: /^rent received/i, id: "rent", label: "Rent received", kind: "info" },
];
const SECURITIES = /^sale of securities/i;

// How far apart two cells lie across the page: 0 when they overlap, so a right-aligned amount
// under a wide heading is as near as one aligned on the heading's left edge.
function apart(a: { x: number; w: number }, b: { x: number; w: number }): number {
  return Math.max(0, Math.max(a.x, b.x) - Math.min(a.x + a.w, b.x + b.w));
}

const centre = (cell: { x: number; w: number }) => cell.x + cell.w / 2;

function nearest(cells: readonly TextCell[], column: { x: number; w: number }): TextCell | undefined {
  let best: TextCell | undefined;
  for (const cell of cells) {
    if (!best || Math.abs(centre(cell) - centre(column)) < Math.abs(centre(best) - centre(column))) best = cell;
  }
  return best;
}

function valueColumns(line: TextLine): Column[] | undefined {
  const columns: Column[] = [];
  for (const cell of line.cells) {
    const rank = VALUE_COLUMNS.find(([pattern]) => pattern.test(cell.text))?.[1];
    if (rank !== undefined) columns.push({ x: cell.x, w: cell.w, rank });
  }
  return columns.length > 0 ? columns.sort((a, b) => b.rank - a.rank) : undefined;
}

// An amount belongs to the value column it lies nearest; among those within reach of their
// column, the highest-ranked column's amount is the line's value.
function lineValue(amounts: readonly TextCell[], columns: readonly Column[] | undefined): number {
  if (columns) {
    for (const column of columns) {
      const cell = amounts.find(
        (amount) =>
          apart(amount, column) <= COLUMN_REACH &&
          columns.every(
            (other) => Math.abs(centre(amount) - centre(column)) <= Math.abs(centre(amount) - centre(other)),
          ),
      );
      if (cell) return taxAmount(cell.text);
    }
  }
  return taxAmount(amounts[amounts.length - 1]!.text);
}

/** The first cell that names what the row is: past serial numbers and information codes. */
function categoryCell(line: TextLine): TextCell | undefined {
  return line.cells.find((cell) => !SERIAL.test(cell.text) && !INFO_CODE.test(cell.text));
}

interface TdsColumns {
  paid: TextCell;
  tax: TextCell;
}

function tdsColumns(line: TextLine): TdsColumns | undefined {
  const paid = line.cells.find((cell) => /amount paid\s*\/?\s*credited|^amount paid/i.test(cell.text));
  const tax = line.cells.find((cell) => /^(?:tax|tds) deducted/i.test(cell.text));
  return paid && tax ? { paid, tax } : undefined;
}

function deductorOf(
  line: TextLine,
  tan: string,
  amounts: readonly TextCell[],
  columns: TdsColumns,
): DeductorLine | undefined {
  const paidCell = nearest(amounts, columns.paid);
  const taxCell = nearest(amounts, columns.tax);
  if (!paidCell || !taxCell || paidCell === taxCell) return undefined;
  let section = "";
  let name = "";
  for (const cell of line.cells) {
    if (amounts.includes(cell)) continue;
    const found = SECTION.exec(cell.text);
    if (found && section === "") {
      section = found[1]!.toUpperCase();
      continue;
    }
    if ((SERIAL.test(cell.text) && cell === line.cells[0]) || cell.text === tan) continue;
    if (name === "") name = cell.text.replace(`(${tan})`, "").replace(tan, "").trim();
  }
  return { name, tan, section, paid: taxAmount(paidCell.text), tax: taxAmount(taxCell.text) };
}

/** A source's summary line: its name beside or around the TAN, and its section from the information code. */
function summaryOf(line: TextLine, tan: string): DeductorLine {
  let section = "";
  for (const cell of line.cells) {
    const found = SECTION.exec(cell.text) ?? /\bsection\s+(19[234][A-Z]{0,3})\b/i.exec(cell.text);
    if (found) {
      section = found[1]!.toUpperCase();
      break;
    }
  }
  const owner = line.cells.find((cell) => cell.text.includes(tan))!;
  let name = owner.text.replace(`(${tan})`, "").replace(tan, "").trim();
  if (name === "") {
    const before = line.cells.filter(
      (cell) => cell.x < owner.x && !SERIAL.test(cell.text) && !INFO_CODE.test(cell.text) && !SECTION.test(cell.text),
    );
    name = before[before.length - 1]?.text ?? "";
  }
  return { name, tan, section, paid: 0, tax: 0 };
}

export interface StatementRead {
  figures: TaxFigure[];
  statement: StatementDetail;
}

export function readStatement(lines: readonly TextLine[]): StatementRead {
  let columns: Column[] | undefined;
  let tds: TdsColumns | undefined;
  const taken = new Set<string>();
  const figures: TaxFigure[] = [];
  const deductors: DeductorLine[] = [];
  let otherSum = 0;
  let securitiesSold: number | undefined;
  // A deductor whose name runs over two lines may print its amounts on the line below its TAN.
  let waiting: { line: TextLine; tan: string } | undefined;
  // The portal's own layout: a summary line per source (information code, description, the
  // source with its TAN, count, amount), then a table of its payments by quarter with the amount
  // paid and the tax deducted. A TAN line followed by such a table heading before the next TAN
  // line opens a source whose rows add up.
  const tanAt = lines.map((line) => line.cells.some((cell) => TAN.test(cell.text)));
  const headingAt = lines.map((line) => tdsColumns(line) !== undefined);
  // A table heading repeated at the top of the next page is not one: rows must follow it.
  const isIncomeLine = (line: TextLine) => {
    const category = categoryCell(line)?.text ?? "";
    return SECURITIES.test(category) || INCOME_ROWS.some((row) => row.pattern.test(category));
  };
  const hasAmounts = (line: TextLine) =>
    !isIncomeLine(line) && line.cells.some((cell, i) => i > 0 && isTaxAmount(cell.text));
  const summaryAt = tanAt.map((isTan, i) => {
    if (!isTan) return false;
    let heading = false;
    for (let j = i + 1; j < lines.length && !tanAt[j]; j++) {
      if (headingAt[j]) heading = true;
      else if (heading && hasAmounts(lines[j]!)) return true;
    }
    return false;
  });
  let source: DeductorLine | undefined;
  let sourceRows = 0;
  const closeSource = () => {
    if (source && sourceRows > 0) deductors.push({ ...source, paid: cents(source.paid), tax: cents(source.tax) });
    source = undefined;
    sourceRows = 0;
  };

  for (const [at, line] of lines.entries()) {
    const foundColumns = valueColumns(line);
    if (foundColumns) columns = foundColumns;
    const foundTds = tdsColumns(line);
    if (foundTds) {
      tds = foundTds;
      waiting = undefined;
      continue;
    }
    const amounts = line.cells.filter((cell, i) => {
      if (!isTaxAmount(cell.text) || (i === 0 && SERIAL.test(cell.text))) return false;
      // A section printed as a bare number sits left of the amount columns.
      return !(tds && /^19[234]$/.test(cell.text) && cell.x + cell.w < Math.min(tds.paid.x, tds.tax.x));
    });
    const tan = line.cells.map((cell) => TAN.exec(cell.text)?.[1]).find((found) => found !== undefined);

    if (tan && summaryAt[at]) {
      closeSource();
      source = summaryOf(line, tan);
      continue;
    }
    if (tan) closeSource();
    if (source && tds && !tan && !isIncomeLine(line)) {
      const paidCell = nearest(amounts, tds.paid);
      const taxCell = nearest(amounts, tds.tax);
      if (paidCell && taxCell && paidCell !== taxCell) {
        source.paid += taxAmount(paidCell.text);
        source.tax += taxAmount(taxCell.text);
        sourceRows++;
        continue;
      }
    }

    if (tds && (tan || waiting)) {
      const owner = tan ? { line, tan } : waiting!;
      const sameRow = !tan && waiting && line.page === waiting.line.page && line.y - waiting.line.y <= 14;
      if (tan || sameRow) {
        const merged: TextLine = tan ? line : { ...line, cells: [...owner.line.cells, ...line.cells] };
        const row = amounts.length > 0 ? deductorOf(merged, owner.tan, amounts, tds) : undefined;
        waiting = undefined;
        if (row) deductors.push(row);
        else if (tan && amounts.length === 0) waiting = owner;
        if (tan || row) continue;
      } else {
        waiting = undefined;
      }
    }
    if (tan || amounts.length === 0) continue;

    const category = categoryCell(line);
    if (!category) continue;
    const value = () =>
      lineValue(
        amounts.filter((cell) => cell !== category),
        columns,
      );
    if (SECURITIES.test(category.text)) {
      securitiesSold ??= value();
      continue;
    }
    const row = INCOME_ROWS.find((candidate) => candidate.pattern.test(category.text));
    if (!row || taken.has(row.id)) continue;
    taken.add(row.id);
    const amount = value();
    if (amount === 0) continue;
    figures.push({
      id: row.id,
      label: row.label,
      amount,
      ...(row.kind === "salary" ? { target: yearField("salary") } : {}),
    });
    if (row.kind === "other") otherSum += amount;
  }

  closeSource();
  if (otherSum > 0) {
    figures.push({
      id: "other",
      label: "Interest and dividend (sum of the rows above)",
      amount: cents(otherSum),
      target: yearField("otherIncome"),
    });
  }
  const salaryPaid = deductors.filter((row) => row.section === "192").reduce((sum, row) => sum + row.paid, 0);
  if (!taken.has("salary") && salaryPaid > 0) {
    figures.unshift({
      id: "salary",
      label: "Salary (TDS section 192)",
      amount: cents(salaryPaid),
      target: yearField("salary"),
    });
  }
  const taxDeducted = deductors.reduce((sum, row) => sum + row.tax, 0);
  if (deductors.length > 0 && taxDeducted > 0) {
    figures.push({
      id: "tds",
      label: "Tax deducted at source, all deductors",
      amount: cents(taxDeducted),
      target: yearField("tdsProjected"),
    });
  }
  const statement: StatementDetail = securitiesSold === undefined ? { deductors } : { deductors, securitiesSold };
  return { figures, statement };
}
