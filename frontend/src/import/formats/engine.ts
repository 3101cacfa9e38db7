// Applying a taught format to a document: what it extracts, and how well the document fits it.
import { documentText, type DocumentInput } from "../document";
import type { TemplateValues } from "../registry";
import { formatLines, squash } from "./formatLines";
import { locateValue } from "./locate";
import type { FormatSpec } from "./definition";
import { findHeaderLine, readTable } from "./table";

const sheetNameOf = (spec: FormatSpec, input: DocumentInput) =>
  input.type === "sheet" ? spec.detect.sheetName : undefined;

/**
 * The raw texts the format finds. Never fails on a document that does not fit: what is not
 * found is absent. A pattern that had to be stopped leaves a note for the designer.
 */
export async function extractWithFormat(spec: FormatSpec, input: DocumentInput): Promise<TemplateValues> {
  const lines = formatLines(input, sheetNameOf(spec, input));
  const isPdf = input.type === "pdf";
  const fields = Object.create(null) as Record<string, string>;
  const notes: string[] = [];
  for (const key of Object.keys(spec.fields)) {
    const { value, problem } = await locateValue(lines, spec.fields[key]!, isPdf, key);
    if (value !== "") fields[key] = value;
    if (problem) notes.push(problem);
  }
  const rows = spec.table && spec.table.columns.length > 0 ? readTable(lines, spec.table, isPdf) : [];
  return notes.length > 0 ? { fields, rows, notes } : { fields, rows };
}

/** 0 when the document is not of this format; else 0.84 to 1 by the number of conditions met. */
export function scoreFormat(spec: FormatSpec, input: DocumentInput): number {
  if (input.type !== spec.accepts) return 0;
  let conditions = 0;
  const phrases = spec.detect.phrases.map(squash).filter((phrase) => phrase !== "");
  if (phrases.length > 0) {
    const text = documentText(input).replace(/\s+/g, " ");
    if (!phrases.every((phrase) => text.includes(phrase))) return 0;
    conditions += phrases.length;
  }
  const sheetName = sheetNameOf(spec, input);
  if (input.type === "sheet" && sheetName) {
    const wanted = sheetName.toLowerCase();
    if (!input.sheets.some((sheet) => sheet.name.toLowerCase().includes(wanted))) return 0;
    conditions += 1;
  }
  if (spec.table && spec.table.header.length > 0) {
    if (findHeaderLine(formatLines(input, sheetName), spec.table) < 0) return 0;
    conditions += 1;
  }
  if (conditions === 0) return 0;
  // Hundredths, so that one phrase scores 0.84 and not 0.8400000000000001.
  return Math.min(1, Math.round((0.8 + 0.04 * conditions) * 100) / 100);
}
