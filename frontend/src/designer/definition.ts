// What the designer knows about the format being taught, and the definition it makes of it
// after every change: the user's picks in, a FormatSpec out.
import type { DocumentInput, Sheet } from "../import/document";
import type { BlankDateRule, ColumnSpec, FormatSpec, Locator, TableSpec } from "../import/formats/definition";
import { type FormatLine, formatLines } from "../import/formats/formatLines";
import { findColumnCell, findHeaderLine } from "../import/formats/table";
import type { ImportTarget } from "../import/registry";
import { defaultFormatName, suggestPhrases } from "./rules";

/** A saved format opened for editing with a new sample. */
export interface EditedFormat {
  id: string;
  name: string;
  spec: FormatSpec;
}

/** Where a line sits in the sample: PDF page and distance, or sheet number and row. */
export interface LinePlace {
  page: number;
  y: number;
}

export type Picking = { mode: "phrase" } | { mode: "header" } | { mode: "field"; key: string };

export interface DesignerState {
  /** Index into the workbook's sheets (spreadsheets only). */
  sheet: number;
  onlySheet: boolean;
  name: string;
  phrases: string[];
  /** Document-field key → its rule; a rule may still have a blank label while being edited. */
  rules: Record<string, Locator>;
  header: LinePlace | null;
  /** Header cell position in its line → row-field key. */
  columns: Record<number, string>;
  dateField: string;
  blankDate: BlankDateRule;
  wrapField: string;
  end: string;
  skip: string;
}

const samePlace = (line: LinePlace, place: LinePlace) => line.page === place.page && line.y === place.y;

export function findLine(lines: readonly FormatLine[], place: LinePlace | null): FormatLine | undefined {
  return place ? lines.find((line) => samePlace(line, place)) : undefined;
}

export function indexOfLine(lines: readonly FormatLine[], place: LinePlace | null): number {
  return place ? lines.findIndex((line) => samePlace(line, place)) : -1;
}

function initialSheet(sheets: readonly Sheet[], sheetName: string | undefined): number {
  if (sheetName) {
    const wanted = sheetName.toLowerCase();
    const named = sheets.findIndex((sheet) => sheet.name.toLowerCase().includes(wanted));
    if (named >= 0) return named;
  }
  let best = 0;
  sheets.forEach((sheet, at) => {
    if (sheet.rows.length > sheets[best]!.rows.length) best = at;
  });
  return best;
}

/** The sheet name the extraction reads, when it reads only one sheet. */
export function readSheetName(
  input: DocumentInput,
  state: Pick<DesignerState, "sheet" | "onlySheet">,
): string | undefined {
  if (input.type !== "sheet" || !state.onlySheet) return undefined;
  return input.sheets[state.sheet]?.name;
}

/** The lines extraction reads: the chosen sheet's alone when only that sheet is read. */
export function extractionLines(input: DocumentInput, state: Pick<DesignerState, "sheet" | "onlySheet">): FormatLine[] {
  return formatLines(input, readSheetName(input, state));
}

export interface DesignerInputs {
  target: ImportTarget | undefined;
  targetKey: string;
  input: DocumentInput;
  fileName: string;
  edited?: EditedFormat | undefined;
}

export function initialState({ target, input, fileName, edited }: DesignerInputs): DesignerState {
  const spec = edited?.spec;
  const sheet = input.type === "sheet" ? initialSheet(input.sheets, spec?.detect.sheetName) : 0;
  const onlySheet = spec ? spec.detect.sheetName !== undefined : input.type === "sheet" && input.sheets.length > 1;
  const state: DesignerState = {
    sheet,
    onlySheet,
    name: edited?.name ?? defaultFormatName(fileName, target?.label),
    phrases: [],
    rules: Object.create(null) as Record<string, Locator>,
    header: null,
    columns: {},
    dateField: spec?.table?.dateField ?? "",
    blankDate: spec?.table?.blankDate ?? (input.type === "pdf" ? "wrap" : "sameDate"),
    wrapField:
      spec?.table?.wrapField ?? (target?.rowFields.some((field) => field.key === "description") ? "description" : ""),
    end: spec?.table?.end?.join(", ") ?? "",
    skip: spec?.table?.skip?.join(", ") ?? "",
  };
  if (!spec) {
    state.phrases = suggestPhrases(input, undefined, readSheetName(input, state), 3);
    return state;
  }
  state.phrases = [...spec.detect.phrases];
  for (const key of Object.keys(spec.fields)) state.rules[key] = { ...spec.fields[key]! };
  if (spec.table) {
    const lines = extractionLines(input, state);
    const at = findHeaderLine(lines, spec.table);
    const header = lines[at];
    if (header) {
      state.header = { page: header.page, y: header.y };
      for (const column of spec.table.columns) {
        const cell = findColumnCell(header, column, input.type === "pdf");
        if (cell >= 0) state.columns[cell] = column.field;
      }
    }
  }
  return state;
}

/** Texts separated by commas or line breaks, trimmed, blanks dropped. */
export function splitList(text: string): string[] {
  return text
    .split(/[,\n\r]+/)
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
}

function ruleIsSet(rule: Locator): boolean {
  return (rule.how === "regex" ? rule.pattern : rule.label).trim() !== "";
}

function buildTable(state: DesignerState, header: FormatLine, isPdf: boolean): TableSpec | undefined {
  const columns: ColumnSpec[] = [];
  header.cells.forEach((cell, position) => {
    const field = state.columns[position];
    if (field) columns.push({ field, header: cell.text, index: isPdf ? position : cell.x });
  });
  if (columns.length === 0) return undefined;
  const table: TableSpec = {
    header: [...new Set(columns.map((column) => column.header))],
    columns,
    blankDate: state.blankDate,
  };
  if (state.dateField && columns.some((column) => column.field === state.dateField)) table.dateField = state.dateField;
  if (state.wrapField) table.wrapField = state.wrapField;
  const end = splitList(state.end);
  if (end.length > 0) table.end = end;
  const skip = splitList(state.skip);
  if (skip.length > 0) table.skip = skip;
  return table;
}

/** The definition as the state stands; it may not pass validation yet (no phrase, no table). */
export function buildDefinition(
  targetKey: string,
  input: DocumentInput,
  lines: readonly FormatLine[],
  state: DesignerState,
): FormatSpec {
  const spec: FormatSpec = {
    version: 1,
    target: targetKey,
    accepts: input.type,
    detect: { phrases: [...state.phrases] },
    fields: Object.create(null) as Record<string, Locator>,
  };
  const sheetName = readSheetName(input, state);
  if (sheetName !== undefined) spec.detect.sheetName = sheetName;
  for (const key of Object.keys(state.rules)) {
    const rule = state.rules[key]!;
    if (ruleIsSet(rule)) spec.fields[key] = rule;
  }
  const header = findLine(lines, state.header);
  const table = header && buildTable(state, header, input.type === "pdf");
  if (table) spec.table = table;
  return spec;
}
