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

/** Reads a picked file; a locked PDF is first tried with the profile's saved passwords. */
export async function readImportFile(file: PickedFile, profile: string, progress?: ReadProgress): Promise<ReadResult> {
  const name = lowerName(file);
  if (isPdfFile(file)) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const { lines, savedLabel } = await openPdfWithSavedPasswords(bytes, profile, progress);
    return savedLabel === undefined ? { input: { type: "pdf", lines } } : { input: { type: "pdf", lines }, savedLabel };
  }
  if (name.endsWith(".csv") || name.endsWith(".tsv")) {
    const text = new TextDecoder("utf-8").decode(await file.arrayBuffer());
    const rows = readDelimitedText(text, name.endsWith(".tsv") ? "\t" : undefined);
    return { input: { type: "sheet", sheets: [{ name: file.name, rows }] } };
  }
  if (name.endsWith(".xlsx") || name.endsWith(".xls")) {
    return { input: { type: "sheet", sheets: await readWorkbook(new Uint8Array(await file.arrayBuffer())) } };
  }
  throw new DocumentReadError(UNSUPPORTED_FILE_MESSAGE);
}
