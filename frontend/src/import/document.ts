// What every reader produces and every parser reads: a PDF as positioned text lines, or a
// workbook (or a CSV file) as sheets of raw cell values.

export interface TextCell {
  /** Left edge, PDF units. */
  x: number;
  w: number;
  /** Whitespace runs collapsed, trimmed, never empty. */
  text: string;
}

export interface TextLine {
  /** From 1. */
  page: number;
  /** Down from the page's topmost text item to this line. */
  y: number;
  /** The cell texts joined with two spaces. */
  text: string;
  cells: TextCell[];
}

export type CellValue = string | number | boolean | Date | null;

export interface Sheet {
  name: string;
  rows: CellValue[][];
}

export type DocumentInput = { type: "pdf"; lines: TextLine[] } | { type: "sheet"; sheets: Sheet[] };

export type InputType = DocumentInput["type"];

export interface ReadResult {
  input: DocumentInput;
  /** The label of the saved password that opened a locked PDF. */
  savedLabel?: string;
}

// The one failure callers must tell apart: it decides whether the unlock panel opens.
export class PdfPasswordError extends Error {
  readonly incorrect: boolean;
  constructor(incorrect: boolean) {
    super(incorrect ? "That password is not right for this PDF." : "This PDF is password-protected.");
    this.name = "PdfPasswordError";
    this.incorrect = incorrect;
  }
}

// A file the readers understood well enough to refuse, with the message the screens show.
export class DocumentReadError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "DocumentReadError";
  }
}

// An .xlsx file the library could not open (not a zip, cut short, its parts unreadable): the
// library's own words mean nothing to the user. A file named .xls that is no compound file
// goes the same way and is called what its name says.
export const DAMAGED_XLSX_MESSAGE = "The .xlsx file is damaged or incomplete, so it could not be read.";
export const DAMAGED_XLS_MESSAGE = "The .xls file is damaged or incomplete, so it could not be read.";

export function isDateValue(value: unknown): value is Date {
  return value instanceof Date;
}

function cellForText(value: CellValue): string {
  if (value === null || value === undefined) return "";
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? "" : value.toISOString();
  return String(value);
}

/** The whole document as lower-case text, for phrase detection. */
export function documentText(input: DocumentInput): string {
  if (input.type === "pdf")
    return input.lines
      .map((line) => line.text)
      .join("\n")
      .toLowerCase();
  return input.sheets
    .map((sheet) => sheet.rows.map((row) => row.map(cellForText).join(" ")).join("\n"))
    .join("\n")
    .toLowerCase();
}

/**
 * A PDF with no text layer, as a scanned statement is: pages of images, so no letter or digit
 * to read. Reading text in images is left to the person.
 */
export function holdsNoText(input: DocumentInput): boolean {
  return input.type === "pdf" && !input.lines.some((line) => /[\p{L}\p{N}]/u.test(line.text));
}
