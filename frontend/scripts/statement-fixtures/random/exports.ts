// The generated bank statements as their banks export them: the same preamble, titles, rows and
// closing lines as cells of one sheet, written as CSV, .xlsx (exceljs) and .xls (BIFF8).
import ExcelJS from "exceljs";
import { writeXlsWorkbook } from "../../../src/import/testing/xlsWriter";
import type { GeneratedStatement, GeneratedTruth } from "./compose";

type Cell = string | number | Date | null;

const BARE_AMOUNT = /^-?\d[\d,]*(?:\.\d{1,2})?$/;
const ISO_LIKE = /^(\d{2})\/(\d{2})\/(\d{4})$/;

/** The sheet's rows; with `typed`, plain amounts as numbers and dd/mm/yyyy dates as dates, as a workbook holds them. */
export function exportRows(statement: GeneratedStatement, typed: boolean): Cell[][] {
  const { preamble, titles, rows, after } = statement.table;
  const dateAt = titles.indexOf(statement.layout.titles.date!);
  const body = rows.map((row) =>
    row.map((value, c): Cell => {
      const text = String(value);
      if (text === "") return null;
      if (!typed) return text;
      if (c === dateAt) {
        const match = ISO_LIKE.exec(text);
        if (match) return new Date(Date.UTC(Number(match[3]), Number(match[2]) - 1, Number(match[1])));
      }
      return BARE_AMOUNT.test(text) && c > dateAt && /[.,]/.test(text) ? Number(text.replace(/,/g, "")) : text;
    }),
  );
  return [...preamble, [], titles, ...body, [], ...after];
}

/** What an export reads as: the PDF's truth, less what only the printed table carries. */
export function exportTruth(statement: GeneratedStatement): GeneratedTruth {
  const opensInTable = statement.layout.kind === "bank" && statement.layout.opening === "row";
  return { ...statement.truth, ...(opensInTable ? { reconciled: null } : {}) };
}

const csvCell = (value: Cell) => {
  const text = value === null ? "" : String(value);
  return /[",\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
};

export function exportCsv(statement: GeneratedStatement): Uint8Array {
  return new TextEncoder().encode(
    `${exportRows(statement, false)
      .map((row) => row.map(csvCell).join(","))
      .join("\r\n")}\r\n`,
  );
}

export async function exportXlsx(statement: GeneratedStatement): Promise<Uint8Array> {
  const workbook = new ExcelJS.Workbook();
  const sheet = workbook.addWorksheet("Statement");
  for (const row of exportRows(statement, true)) sheet.addRow(row);
  return new Uint8Array(await workbook.xlsx.writeBuffer());
}

export function exportXls(statement: GeneratedStatement): Uint8Array {
  return writeXlsWorkbook([{ name: "Statement", rows: exportRows(statement, true) }]);
}
