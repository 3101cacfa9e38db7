// What a click in the sample does in each picking mode.
import type { LabelLocator } from "../import/formats/definition";
import type { FormatLine } from "../import/formats/formatLines";
import { findLabel, locateByLabel } from "../import/formats/locate";
import type { FieldDef } from "../import/registry";
import { guessRowField, labelFromCell } from "./rules";

export const OUTSIDE_READ_SHEET = "That row is outside the sheet the format reads.";

/** The phrases with the cell's label added, unless it is empty or already there. */
export function addPhrase(phrases: readonly string[], text: string): string[] {
  const phrase = text.trim();
  if (phrase === "" || phrases.some((known) => known.toLowerCase() === phrase.toLowerCase())) return [...phrases];
  return [...phrases, phrase];
}

export interface HeaderPick {
  columns: Record<number, string>;
  dateField: string;
}

/** Each header cell's likely row field (each field at most once), and the date field that follows. */
export function pickHeader(line: FormatLine, rowFields: readonly FieldDef[]): HeaderPick {
  const used = new Set<string>();
  const columns: Record<number, string> = {};
  line.cells.forEach((cell, position) => {
    const key = guessRowField(cell.text, rowFields, used);
    if (key === "") return;
    used.add(key);
    columns[position] = key;
  });
  return { columns, dateField: firstMappedDate(columns, rowFields) };
}

/** The first row field of kind date, in the target's order, that some cell is mapped to. */
export function firstMappedDate(columns: Record<number, string>, rowFields: readonly FieldDef[]): string {
  const mapped = new Set(Object.values(columns));
  return rowFields.find((field) => field.kind === "date" && mapped.has(field.key))?.key ?? "";
}

/** A column's new field: taken away from any other cell that had it. */
export function assignColumn(columns: Record<number, string>, position: number, field: string): Record<number, string> {
  const next: Record<number, string> = {};
  for (const [at, key] of Object.entries(columns)) {
    if (key !== field && Number(at) !== position) next[Number(at)] = key;
  }
  if (field !== "") next[position] = field;
  return next;
}

export type FieldPick = { rule: LabelLocator } | { error: string } | null;

/**
 * The rule for a document field whose label was clicked: "after", "right" or "below", the first
 * that finds a value, counting earlier lines with the same label as the occurrence.
 */
export function pickField(
  extraction: readonly FormatLine[],
  clicked: { page: number; y: number },
  cellText: string,
  isPdf: boolean,
): FieldPick {
  const at = extraction.findIndex((line) => line.page === clicked.page && line.y === clicked.y);
  if (at < 0) return { error: OUTSIDE_READ_SHEET };
  const label = labelFromCell(cellText);
  if (label === "") return null;
  const occurrence = extraction.slice(0, at).filter((line) => findLabel(line, label) !== undefined).length;
  const candidates = (["after", "right", "below"] as const).map((how): LabelLocator => {
    const rule: LabelLocator = { how, label };
    if (occurrence > 0) rule.occurrence = occurrence;
    return rule;
  });
  const found = candidates.find((rule) => locateByLabel(extraction, rule, isPdf) !== "");
  return { rule: found ?? candidates[0]! };
}
