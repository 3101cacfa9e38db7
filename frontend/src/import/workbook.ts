// Workbooks: the 97–2003 binary format is read by our own reader, Office Open XML by exceljs,
// which is fetched only when such a file is actually opened (it is large).
import type { CellValue as ExcelCellValue } from "exceljs";
import type { CellValue, Sheet } from "./document";
import { hasCompoundSignature } from "./xls/compound";
import { readXlsWorkbook } from "./xls/workbook";

function excelValue(value: ExcelCellValue | undefined): CellValue {
  if (value === null || value === undefined) return null;
  if (typeof value === "string" || typeof value === "number" || typeof value === "boolean") return value;
  if (value instanceof Date) return value;
  if (typeof value !== "object") return null;
  if ("richText" in value) return value.richText.map((run) => run.text).join("");
  if ("error" in value) return null;
  if ("formula" in value || "sharedFormula" in value) {
    return excelValue((value as { result?: ExcelCellValue }).result);
  }
  if ("hyperlink" in value) {
    const text: unknown = value.text;
    if (typeof text === "string") return text;
    return excelValue(text as ExcelCellValue);
  }
  return null;
}

async function readXlsxWorkbook(bytes: Uint8Array): Promise<Sheet[]> {
  const { default: ExcelJS } = await import("exceljs");
  const workbook = new ExcelJS.Workbook();
  // exceljs wants an ArrayBuffer of its own; a view into a larger buffer would confuse it.
  await workbook.xlsx.load(bytes.slice().buffer);
  return workbook.worksheets.map((worksheet) => {
    const rows: CellValue[][] = [];
    worksheet.eachRow({ includeEmpty: true }, (row, number) => {
      while (rows.length < number - 1) rows.push([]);
      const values = Array.isArray(row.values) ? (row.values as (ExcelCellValue | undefined)[]) : [];
      const cells: CellValue[] = [];
      // exceljs numbers columns from 1 and leaves holes for empty cells.
      for (let col = 1; col < values.length; col++) cells.push(excelValue(values[col]));
      rows.push(cells);
    });
    return { name: worksheet.name, rows };
  });
}

/** Every sheet of an .xlsx or .xls file, in workbook order. */
export async function readWorkbook(bytes: Uint8Array): Promise<Sheet[]> {
  if (hasCompoundSignature(bytes)) return readXlsWorkbook(bytes);
  return readXlsxWorkbook(bytes);
}
