// From a picked file to a DocumentInput: the one entry point the import screens use.
import { readDelimitedText } from "./delimited";
import { DAMAGED_XLS_MESSAGE, DAMAGED_XLSX_MESSAGE, type ReadResult } from "./document";
import type { PdfPasswordSource } from "./passwords";
import { openPdfWithSavedPasswords, type ReadProgress } from "./pdf";
import { type ReadOutcome, readFailed, readingOutcome, readOk } from "./result";
import { readWorkbook } from "./workbook";

/** What the readers need of a picked file; a browser File is one. */
export interface PickedFile {
  name: string;
  type: string;
  arrayBuffer(): Promise<ArrayBuffer>;
}

const lowerName = (file: Pick<PickedFile, "name">) => file.name.toLowerCase();

export function isPdfFile(file: Pick<PickedFile, "name" | "type">): boolean {
  return file.type === "application/pdf" || lowerName(file).endsWith(".pdf");
}

export function isImportableFile(file: Pick<PickedFile, "name" | "type">): boolean {
  return isPdfFile(file) || [".xlsx", ".xls", ".csv", ".tsv"].some((ending) => lowerName(file).endsWith(ending));
}

export const UNSUPPORTED_FILE_MESSAGE = "Unsupported file type. Use PDF, Excel (.xlsx/.xls) or CSV.";

/** How reading any importable file is going, and a way to stop it. */
export interface ImportProgress extends ReadProgress {
  /**
   * Now and then while a workbook is read, and once when a CSV or TSV file is: rows read so
   * far over all sheets, and sheets complete.
   */
  onRows?: (rows: number, sheets: number) => void;
}

/**
 * Reads a picked file; a locked PDF is first tried with the saved passwords. A file
 * that cannot be read gives its problem. Still thrown: PdfPasswordError when no saved password
 * opens the PDF, the signal's reason when cancelled, and anything unexpected.
 */
export async function readImportFile(
  file: PickedFile,
  passwords: PdfPasswordSource,
  progress?: ImportProgress,
): Promise<ReadOutcome<ReadResult>> {
  const name = lowerName(file);
  if (isPdfFile(file)) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const opened = await readingOutcome(() => openPdfWithSavedPasswords(bytes, passwords, progress));
    if (!opened.ok) return opened;
    const { lines, savedLabel } = opened.value;
    return readOk(
      savedLabel === undefined ? { input: { type: "pdf", lines } } : { input: { type: "pdf", lines }, savedLabel },
    );
  }
  if (name.endsWith(".csv") || name.endsWith(".tsv")) {
    // Bytes that are not UTF-8 become replacement characters, never a failure.
    const text = new TextDecoder("utf-8").decode(await file.arrayBuffer());
    progress?.signal?.throwIfAborted();
    const rows = readDelimitedText(text, name.endsWith(".tsv") ? "\t" : undefined);
    progress?.onRows?.(rows.length, 1);
    return readOk({ input: { type: "sheet", sheets: [{ name: file.name, rows }] } });
  }
  if (name.endsWith(".xlsx") || name.endsWith(".xls")) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const read = await readingOutcome(() => readWorkbook(bytes, progress));
    if (!read.ok) {
      // Whatever is not a compound file goes to the .xlsx reader; a file named .xls is still
      // called an .xls file when that reader cannot open it.
      const named = name.endsWith(".xls")
        ? read.problems.map((problem) => (problem === DAMAGED_XLSX_MESSAGE ? DAMAGED_XLS_MESSAGE : problem))
        : read.problems;
      return readFailed(...named);
    }
    return readOk({ input: { type: "sheet", sheets: read.value } });
  }
  return readFailed(UNSUPPORTED_FILE_MESSAGE);
}
