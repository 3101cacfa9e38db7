// Which files may serve as the sample a format is taught from, decided by the file's name
// before anything is read: the file chooser's accept list is only a hint to the user.
import type { InputType } from "../../../import/document";

export const SAMPLE_ACCEPT = ".pdf,.xlsx,.xls,.csv,.tsv";
export const SAMPLE_REFUSED = "Use a PDF, Excel (.xlsx/.xls) or CSV file as the sample.";

const TYPE_BY_EXTENSION: Readonly<Record<string, InputType>> = {
  pdf: "pdf",
  xlsx: "sheet",
  xls: "sheet",
  csv: "sheet",
  tsv: "sheet",
};

export function sampleTypeOf(fileName: string): InputType | undefined {
  const dot = fileName.lastIndexOf(".");
  if (dot < 0) return undefined;
  const extension = fileName.slice(dot + 1).toLowerCase();
  return Object.prototype.hasOwnProperty.call(TYPE_BY_EXTENSION, extension) ? TYPE_BY_EXTENSION[extension] : undefined;
}

/** Why this file cannot be the sample (of the format being edited, if any), or undefined when it can. */
export function sampleProblem(fileName: string, editing?: { name: string; accepts: InputType }): string | undefined {
  const type = sampleTypeOf(fileName);
  if (!type) return SAMPLE_REFUSED;
  if (editing && editing.accepts !== type) {
    const reads = editing.accepts === "pdf" ? "PDFs" : "spreadsheets";
    return `\u201c${editing.name}\u201d reads ${reads}; pick a sample of that type.`;
  }
  return undefined;
}
