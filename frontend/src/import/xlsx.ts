// Office Open XML workbooks through exceljs. The library is large, so it is fetched only when
// such a file is actually read; in the page that happens inside the workbook worker alone.
import type { CellValue as ExcelCellValue } from "exceljs";
import { type CellValue, DAMAGED_XLSX_MESSAGE, DocumentReadError, type Sheet } from "./document";

/** A cell as exceljs gives it, reduced to the plain values a Sheet holds. */
export function excelCellValue(value: ExcelCellValue | undefined): CellValue {
  if (value === null || value === undefined) return null;
  if (typeof value === "string" || typeof value === "number" || typeof value === "boolean") return value;
  if (value instanceof Date) return value;
  if (typeof value !== "object") return null;
  if ("richText" in value) return value.richText.map((run) => run.text).join("");
  if ("error" in value) return null;
  if ("formula" in value || "sharedFormula" in value) {
    return excelCellValue((value as { result?: ExcelCellValue }).result);
  }
  if ("hyperlink" in value) {
    const text: unknown = value.text;
    if (typeof text === "string") return text;
    return excelCellValue(text as ExcelCellValue);
  }
  return null;
}

export interface XlsxListener {
  /** Rows parsed so far over the whole workbook, called after every row. */
  rowsSoFar?(rows: number): void;
  /** A sheet has been turned into plain rows. */
  sheetRead?(sheet: Sheet): void;
}

// exceljs has no row callback while it loads, and loading is nearly all of the time a large
// sheet takes. It does check its optional row limit after every row it parses, comparing the
// row count with the limit; a limit that counts those comparisons (and never stops anything)
// therefore counts the rows as they are parsed.
function rowCountingLimit(onRow: () => void): number {
  return { valueOf: () => (onRow(), Number.POSITIVE_INFINITY) } as unknown as number;
}

/** Every sheet of an .xlsx file, in workbook order. */
export async function readXlsxWorkbook(bytes: Uint8Array, listener?: XlsxListener): Promise<Sheet[]> {
  const { default: ExcelJS } = await import("exceljs");
  const workbook = new ExcelJS.Workbook();
  let parsed = 0;
  // What the listener threw (a cancel) comes back out of the library as it was thrown.
  let listenerFailure: { err: unknown } | undefined;
  const onRow = () => {
    try {
      listener?.rowsSoFar?.(++parsed);
    } catch (err) {
      listenerFailure = { err };
      throw err;
    }
  };
  // The row limit is not in the library's type declarations, though its loader reads it.
  const options = (listener?.rowsSoFar ? { maxRows: rowCountingLimit(onRow) } : {}) as Parameters<
    typeof workbook.xlsx.load
  >[1];
  try {
    // exceljs wants an ArrayBuffer of its own; a view into a larger buffer would confuse it.
    await workbook.xlsx.load(bytes.slice().buffer, options);
  } catch (err) {
    if (listenerFailure) throw listenerFailure.err;
    // Anything else the loader throws is about the file: not a zip, a zip cut short, a part
    // that is not XML. Its own text ("End of data reached", "Corrupted zip") helps nobody.
    throw new DocumentReadError(DAMAGED_XLSX_MESSAGE);
  }
  return workbook.worksheets.map((worksheet) => {
    const rows: CellValue[][] = [];
    worksheet.eachRow({ includeEmpty: true }, (row, number) => {
      while (rows.length < number - 1) rows.push([]);
      const values = Array.isArray(row.values) ? (row.values as (ExcelCellValue | undefined)[]) : [];
      const cells: CellValue[] = [];
      // exceljs numbers columns from 1 and leaves holes for empty cells.
      for (let col = 1; col < values.length; col++) cells.push(excelCellValue(values[col]));
      rows.push(cells);
    });
    const sheet = { name: worksheet.name, rows };
    listener?.sheetRead?.(sheet);
    return sheet;
  });
}
