// From a picked file to a DocumentInput: the one entry point the import screens use.
import { readDelimitedText } from "./delimited";
import { DocumentReadError, type ReadResult } from "./document";
import { openPdfWithSavedPasswords, type ReadProgress } from "./pdf";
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

/** Reads a picked file; a locked PDF is first tried with the profile's saved passwords. */
export async function readImportFile(file: PickedFile, profile: string, progress?: ImportProgress): Promise<ReadResult> {
  const name = lowerName(file);
  if (isPdfFile(file)) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const { lines, savedLabel } = await openPdfWithSavedPasswords(bytes, profile, progress);
    return savedLabel === undefined ? { input: { type: "pdf", lines } } : { input: { type: "pdf", lines }, savedLabel };
  }
  if (name.endsWith(".csv") || name.endsWith(".tsv")) {
    const text = new TextDecoder("utf-8").decode(await file.arrayBuffer());
    progress?.signal?.throwIfAborted();
    const rows = readDelimitedText(text, name.endsWith(".tsv") ? "\t" : undefined);
    progress?.onRows?.(rows.length, 1);
    return { input: { type: "sheet", sheets: [{ name: file.name, rows }] } };
  }
  if (name.endsWith(".xlsx") || name.endsWith(".xls")) {
    const sheets = await readWorkbook(new Uint8Array(await file.arrayBuffer()), progress);
    return { input: { type: "sheet", sheets } };
  }
  throw new DocumentReadError(UNSUPPORTED_FILE_MESSAGE);
}
