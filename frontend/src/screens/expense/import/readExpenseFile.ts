// From a picked file to expense rows: JSON and XML files are read record by record, anything
// else as a document whose layout is recognised among the built-in and taught formats.
import { errorText } from "../../../format";
import { type DocumentInput, PdfPasswordError, type ReadResult } from "../../../import/document";
import {
  type AccountOption,
  EXPENSE_FORMATS,
  type ExpenseConversion,
  type ExpenseRead,
  expenseRows,
  readExpenseRecords,
  readExpenseSheets,
} from "../../../import/parsers/expense";
import type { PdfPasswordSource } from "../../../import/passwords";
import type { ImportProgress, PickedFile } from "../../../import/readFile";
import { recogniseDocument } from "../../../import/registry";
import type { ReadOutcome } from "../../../import/result";
import { ensureImportRegistry } from "../../../import/setup";
import { readPickedDocument } from "../../../import/unlock";

export interface FileOutcome {
  /** The document read, kept for teaching its layout; null for JSON and XML files. */
  input: DocumentInput | null;
  /** The name of the format that read the document; null when none matched. */
  formatName: string | null;
  conversion: ExpenseConversion;
}

const NOTHING: ExpenseConversion = { rows: [], problems: [], notes: [] };

/** JSON and XML hold one record per expense, with no layout to recognise. */
export function isRecordFile(name: string): boolean {
  const lower = name.toLowerCase();
  return lower.endsWith(".json") || lower.endsWith(".xml");
}

export const isCancel = (err: unknown): boolean => err instanceof DOMException && err.name === "AbortError";

const unreadable = (problems: string[]): FileOutcome => ({
  input: null,
  formatName: null,
  conversion: { rows: [], problems: problems.map((problem) => `Could not read the file. ${problem}`), notes: [] },
});

// Failures that are not the file's refusal (a locked PDF, which this dialog cannot unlock, or
// a fault) are still shown the same way, and a fault is logged too.
const readFailure = (err: unknown): FileOutcome => {
  if (!(err instanceof PdfPasswordError)) console.error("Failed to read expense file:", err);
  return unreadable([errorText(err)]);
};

/** Recognition on a document already read; run again after a format was taught. */
export async function recogniseExpenses(
  input: DocumentInput,
  accounts: readonly AccountOption[],
  fileName: string,
): Promise<FileOutcome> {
  ensureImportRegistry();
  const recognition = await recogniseDocument<ExpenseRead>("expense", input);
  if (!recognition.ok) return { input, formatName: null, conversion: NOTHING };
  const found = recognition.value;
  // The built-in layouts may take the year from the file's name ("Expenses 2024.xlsx"), which
  // recognition never sees: read them again with it.
  const builtIn = input.type === "sheet" && EXPENSE_FORMATS.some((format) => format.id === found.format.id);
  const read = builtIn ? readExpenseSheets(input.sheets, fileName) : found.result;
  return { input, formatName: found.format.name, conversion: expenseRows(read, accounts) };
}

/** Never fails, except when cancelled through the signal: a file that cannot be read is a problem. */
export async function readExpenseFile(
  file: PickedFile & { text(): Promise<string> },
  passwords: PdfPasswordSource,
  accounts: readonly AccountOption[],
  progress: ImportProgress,
): Promise<FileOutcome> {
  if (isRecordFile(file.name)) {
    let text: string;
    try {
      text = await file.text();
    } catch (err) {
      return readFailure(err);
    }
    progress.signal?.throwIfAborted();
    return { input: null, formatName: null, conversion: readExpenseRecords(file.name, text, accounts) };
  }
  let read: ReadOutcome<ReadResult>;
  try {
    read = await readPickedDocument(file, passwords, progress);
  } catch (err) {
    if (isCancel(err)) throw err;
    return readFailure(err);
  }
  progress.signal?.throwIfAborted();
  if (!read.ok) return unreadable(read.problems);
  return recogniseExpenses(read.value.input, accounts, file.name);
}
