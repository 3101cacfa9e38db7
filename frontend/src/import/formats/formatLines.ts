// The document as the format engine sees it: one list of lines of cells, whether the source
// was a PDF page or a sheet row, plus the two text normalisations the engine compares with.
import type { DocumentInput, Sheet, TextCell } from "../document";
import { cellText } from "../sheetHelpers";

export interface FormatLine {
  /** PDF page, or sheet number from 1 (counting every sheet). */
  page: number;
  /** PDF distance from the page top, or the row number from 0. */
  y: number;
  cells: TextCell[];
  /** The cells joined with two spaces. */
  text: string;
}

/** Lower case, whitespace runs made one space, trimmed. */
export function squash(text: string): string {
  return text.toLowerCase().replace(/\s+/g, " ").trim();
}

/** Lower case with every run of anything but a–z, 0–9 and "%" made one space. */
export function wordForm(text: string): string {
  return text
    .toLowerCase()
    .replace(/[^a-z0-9%]+/g, " ")
    .trim();
}

/** True when the phrase occurs in the text as whole words. */
export function hasWords(text: string, phrase: string): boolean {
  return ` ${wordForm(text)} `.includes(` ${wordForm(phrase)} `);
}

export function sheetMatches(sheet: Sheet, sheetName: string | undefined): boolean {
  return !sheetName || sheet.name.toLowerCase().includes(sheetName.toLowerCase());
}

export function formatLines(input: DocumentInput, sheetName?: string): FormatLine[] {
  if (input.type === "pdf") {
    return input.lines.map((line) => ({
      page: line.page,
      y: line.y,
      cells: line.cells,
      text: line.cells.map((cell) => cell.text).join("  "),
    }));
  }
  const lines: FormatLine[] = [];
  input.sheets.forEach((sheet, at) => {
    if (!sheetMatches(sheet, sheetName)) return;
    sheet.rows.forEach((row, y) => {
      const cells: TextCell[] = [];
      row.forEach((value, x) => {
        const text = cellText(value);
        if (text !== "") cells.push({ x, w: 1, text });
      });
      if (cells.length > 0) lines.push({ page: at + 1, y, cells, text: cells.map((cell) => cell.text).join("  ") });
    });
  });
  return lines;
}
