// Test-only: small documents written as data.
import type { CellValue, DocumentInput, TextLine } from "../document";

/** A PDF line from [x, width, text] cells. */
export function pdfLine(page: number, y: number, ...cells: [number, number, string][]): TextLine {
  const textCells = cells.map(([x, w, text]) => ({ x, w, text }));
  return { page, y, cells: textCells, text: textCells.map((cell) => cell.text).join("  ") };
}

export function pdfDocument(...lines: TextLine[]): DocumentInput {
  return { type: "pdf", lines };
}

export function sheetDocument(...sheets: [string, CellValue[][]][]): DocumentInput {
  return { type: "sheet", sheets: sheets.map(([name, rows]) => ({ name, rows })) };
}
