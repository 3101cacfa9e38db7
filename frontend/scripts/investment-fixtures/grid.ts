// Statements are composed as grids of typed cells and then written as .xlsx, .xls or CSV in
// one of the ways exports print numbers and dates: real number and date cells, or text with
// Indian or western grouping, a currency marker and brackets or a minus for negatives.
import ExcelJS from "exceljs";
import { writeXlsWorkbook, type XlsCell } from "../../src/import/testing/xlsWriter";
import { type Rng, dates, money } from "../statement-fixtures/data";
import { fixedZipStamps } from "../statement-fixtures/exports";

export type Num = { n: number; k: "money" | "units" | "int" | "price"; dec?: number };
export type GCell = null | string | Num | { d: string };
export type GRow = GCell[];

export interface GSheet {
  name: string;
  rows: GRow[];
  /** [first row, first column, last row, last column], 0-based. */
  merges?: [number, number, number, number][];
}

export type FileType = "xlsx" | "xls" | "csv";

export interface Style {
  file: FileType;
  /** Numbers and dates written as text even in a workbook. */
  textCells: boolean;
  grouping: "indian" | "western" | "none";
  currency: "" | "₹ " | "Rs. " | "INR ";
  negative: "minus" | "brackets";
  date: (iso: string) => string;
}

export const mny = (n: number): Num => ({ n, k: "money" });
export const units = (n: number, dec: number): Num => ({ n, k: "units", dec });
export const int = (n: number): Num => ({ n, k: "int" });
export const price = (n: number): Num => ({ n, k: "price", dec: 2 });
export const day = (iso: string) => ({ d: iso });

const DATE_STYLES: ((iso: string) => string)[] = [
  (iso) => dates.ddMonYyyy(iso),
  (iso) => dates.ddmmyyyy(iso),
  (iso) => dates.ddmmyyyy(iso, "-"),
  (iso) => dates.ddmmyyyy(iso, "."),
  (iso) => dates.dMonYyyy(iso),
  (iso) => iso,
  (iso) => dates.ddMonYyyy(iso, " "),
];

export function pickStyle(rng: Rng, file: FileType): Style {
  return {
    file,
    textCells: file === "csv" || rng.next() < 0.25,
    grouping: rng.pick(["indian", "indian", "western", "none"] as const),
    currency: rng.pick(["", "", "", "₹ ", "Rs. ", "INR "] as const),
    negative: rng.pick(["minus", "brackets"] as const),
    date: rng.pick(DATE_STYLES),
  };
}

/** A date as a text anywhere in a statement (titles, labels). */
export const dateText = (style: Style, iso: string) => style.date(iso);

function groupDigits(whole: string, grouping: Style["grouping"]): string {
  if (grouping === "none") return whole;
  return money(Number(whole), grouping).replace(/\.00$/, "");
}

export function numberText(cell: Num, style: Style): string {
  const negative = cell.n < 0;
  let body: string;
  if (cell.k === "money") body = `${style.currency}${money(Math.abs(cell.n), style.grouping)}`;
  else if (cell.k === "int") body = String(Math.abs(cell.n));
  else {
    const [whole, fraction] = Math.abs(cell.n)
      .toFixed(cell.dec ?? 2)
      .split(".") as [string, string];
    body = `${groupDigits(whole, style.grouping)}.${fraction}`;
  }
  if (!negative) return body;
  return style.negative === "brackets" && cell.k === "money" ? `(${body})` : `-${body}`;
}

function plain(cell: GCell, style: Style): string | number | Date | null {
  if (cell === null || typeof cell === "string") return cell;
  if ("d" in cell) return style.textCells ? style.date(cell.d) : new Date(`${cell.d}T00:00:00Z`);
  return style.textCells ? numberText(cell, style) : cell.n;
}

const csvCell = (value: string) => (/[",\n;]/.test(value) ? `"${value.replace(/"/g, '""')}"` : value);

export async function writeGrid(sheets: readonly GSheet[], style: Style): Promise<Uint8Array> {
  if (style.file === "csv") {
    const text = sheets[0]!.rows
      .map((row) => row.map((cell) => csvCell(String(plain(cell, style) ?? ""))).join(","))
      .join("\r\n");
    return new TextEncoder().encode(`${text}\r\n`);
  }
  if (style.file === "xls") {
    return writeXlsWorkbook(
      sheets.map((sheet) => ({
        name: sheet.name,
        rows: sheet.rows.map((row) => row.map((cell) => plain(cell, style) as XlsCell)),
        merges: sheet.merges ?? [],
      })),
      { dateFormat: "dd-mmm-yyyy" },
    );
  }
  const workbook = new ExcelJS.Workbook();
  workbook.created = workbook.modified = new Date("2025-05-01T00:00:00Z");
  for (const sheet of sheets) {
    const ws = workbook.addWorksheet(sheet.name);
    sheet.rows.forEach((row, r) => {
      const added = ws.addRow(row.map((cell) => plain(cell, style)));
      row.forEach((cell, c) => {
        if (cell === null || typeof cell === "string" || style.textCells) return;
        const target = added.getCell(c + 1);
        if ("d" in cell) target.numFmt = "dd-mmm-yyyy";
        else if (cell.k === "money") target.numFmt = "#,##0.00";
        else if (cell.k === "units") target.numFmt = `0.${"0".repeat(cell.dec ?? 3)}`;
      });
      void r;
    });
    for (const [r1, c1, r2, c2] of sheet.merges ?? []) ws.mergeCells(r1 + 1, c1 + 1, r2 + 1, c2 + 1);
  }
  return fixedZipStamps(new Uint8Array(await workbook.xlsx.writeBuffer()));
}

/** A row with `lead` empty cells before the values: tables that start in column B or C. */
export const indent = (lead: number, values: GCell[]): GRow => [...Array<GCell>(lead).fill(null), ...values];

// Figures and dates never make a title; a number stands in for either.
const cellString = (cell: GCell) => (cell === null ? "" : typeof cell === "string" ? cell.trim() : "1");

/** The lone caption in the three rows above a header, as the reader takes a table's title. */
export function titleAbove(rows: readonly GRow[], header: number): string {
  for (let at = header - 1; at >= Math.max(0, header - 3); at--) {
    const filled = (rows[at] ?? []).map(cellString).filter((text) => text !== "");
    if (filled.length > 1) return "";
    if (filled.length === 1 && !/^[\d.,\- ]*$/.test(filled[0]!)) return filled[0]!;
  }
  return "";
}

/** The title as read from the file: a CSV reader drops blank lines, so they do not count there. */
export function titleAboveFor(style: Style, rows: readonly GRow[], header: number): string {
  if (style.file !== "csv") return titleAbove(rows, header);
  const kept = rows.slice(0, header).filter((row) => row.some((cell) => cellString(cell) !== ""));
  return titleAbove([...kept, rows[header]!], kept.length);
}

/** A title row merged over `width` columns (in workbooks), starting at column `lead`. */
export function mergedTitle(sheet: GSheet, lead: number, width: number, text: string): void {
  const r = sheet.rows.length;
  sheet.rows.push(indent(lead, [text, ...Array<GCell>(Math.max(0, width - 1)).fill(null)]));
  if (width > 1) (sheet.merges ??= []).push([r, lead, r, lead + width - 1]);
}

export const r2 = (value: number) => Math.round(value * 100) / 100;
