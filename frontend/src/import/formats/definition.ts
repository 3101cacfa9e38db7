// The language of user-taught formats: what a definition may say, how it is checked, and the
// one normalised form in which it is stored, exported and compared.
import type { InputType } from "../document";

export interface RegexLocator {
  how: "regex";
  pattern: string;
  flags?: string;
  occurrence?: number;
}

export interface LabelLocator {
  how: "after" | "right" | "below";
  label: string;
  occurrence?: number;
  toEnd?: true;
}

export type Locator = RegexLocator | LabelLocator;

export interface ColumnSpec {
  field: string;
  header: string;
  index?: number;
}

export type BlankDateRule = "wrap" | "sameDate" | "skip";

export interface TableSpec {
  header: string[];
  columns: ColumnSpec[];
  dateField?: string;
  wrapField?: string;
  blankDate?: BlankDateRule;
  end?: string[];
  skip?: string[];
}

export interface FormatSpec {
  version: 1;
  target: string;
  accepts: InputType;
  detect: { phrases: string[]; sheetName?: string };
  /** Document-field key → locator. Keys come from the user, so the map has no prototype. */
  fields: Record<string, Locator>;
  table?: TableSpec;
}

export class FormatSpecError extends Error {
  constructor(reason: string) {
    super(`Not a valid document format: ${reason}.`);
    this.name = "FormatSpecError";
  }
}

type JsonObject = Record<string, unknown>;

function isObject(value: unknown): value is JsonObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

// Only a definition's own members count: nothing inherited, whatever the keys are called.
function member(object: JsonObject, key: string): unknown {
  return Object.prototype.hasOwnProperty.call(object, key) ? object[key] : undefined;
}

const isWholeNumber = (value: unknown) => typeof value === "number" && Number.isInteger(value) && value >= 0;
const isTextList = (value: unknown): value is string[] =>
  Array.isArray(value) && value.every((entry) => typeof entry === "string");
const cleanList = (list: readonly string[] | undefined) =>
  (list ?? []).map((entry) => entry.trim()).filter((entry) => entry !== "");

export const TARGET_KEY = /^[a-z][a-z0-9_]*$/;

function compiles(pattern: string): boolean {
  try {
    new RegExp(pattern);
    return true;
  } catch {
    return false;
  }
}

function checkLocator(key: string, value: unknown): Locator {
  if (!isObject(value)) throw new FormatSpecError(`field ${key} must be an object`);
  const occurrence = member(value, "occurrence");
  if (occurrence !== undefined && !isWholeNumber(occurrence)) {
    throw new FormatSpecError(`field ${key}'s occurrence must be a whole number`);
  }
  const how = member(value, "how");
  if (how === "regex") {
    const pattern = member(value, "pattern");
    if (typeof pattern !== "string" || pattern === "") throw new FormatSpecError(`field ${key} needs a pattern`);
    if (!compiles(pattern)) throw new FormatSpecError(`field ${key}'s pattern is not a valid regular expression`);
    const flags = member(value, "flags");
    if (flags !== undefined && typeof flags !== "string")
      throw new FormatSpecError(`field ${key}'s flags must be text`);
    const locator: RegexLocator = { how, pattern };
    if (flags) locator.flags = flags;
    if (occurrence !== undefined) locator.occurrence = occurrence as number;
    return locator;
  }
  if (how === "after" || how === "right" || how === "below") {
    const label = member(value, "label");
    if (typeof label !== "string" || label.trim() === "") throw new FormatSpecError(`field ${key} needs a label`);
    const locator: LabelLocator = { how, label: label.trim() };
    if (occurrence !== undefined) locator.occurrence = occurrence as number;
    if (how === "after" && member(value, "toEnd") === true) locator.toEnd = true;
    return locator;
  }
  throw new FormatSpecError(`field ${key} has an unknown method`);
}

function checkTable(value: unknown): TableSpec {
  if (!isObject(value)) throw new FormatSpecError("table must be an object");
  const columnsValue = member(value, "columns");
  if (!Array.isArray(columnsValue)) throw new FormatSpecError("table.columns must be a list");
  const columns = columnsValue.map((column: unknown, at): ColumnSpec => {
    const n = at + 1;
    const field = isObject(column) ? member(column, "field") : undefined;
    const header = isObject(column) ? member(column, "header") : undefined;
    if (typeof field !== "string" || field === "" || typeof header !== "string") {
      throw new FormatSpecError(`table column ${n} needs a field and a header`);
    }
    const index = member(column as JsonObject, "index");
    if (index !== undefined && !isWholeNumber(index)) {
      throw new FormatSpecError(`table column ${n}'s index must be a whole number`);
    }
    const spec: ColumnSpec = { field, header: header.trim() };
    if (index !== undefined) spec.index = index as number;
    return spec;
  });

  const blankDate = member(value, "blankDate");
  if (blankDate !== undefined && blankDate !== "wrap" && blankDate !== "sameDate" && blankDate !== "skip") {
    throw new FormatSpecError("table.blankDate is not wrap, sameDate or skip");
  }
  const header = member(value, "header");
  if (header !== undefined && !isTextList(header)) throw new FormatSpecError("table.header must be a list of text");
  const dateField = member(value, "dateField");
  if (dateField !== undefined && typeof dateField !== "string")
    throw new FormatSpecError("table.dateField must be text");
  const wrapField = member(value, "wrapField");
  if (wrapField !== undefined && typeof wrapField !== "string")
    throw new FormatSpecError("table.wrapField must be text");
  const end = member(value, "end");
  if (end !== undefined && !isTextList(end)) throw new FormatSpecError("table.end must be a list of text");
  const skip = member(value, "skip");
  if (skip !== undefined && !isTextList(skip)) throw new FormatSpecError("table.skip must be a list of text");

  const table: TableSpec = { header: cleanList(header), columns };
  if (columns.length > 0 && table.header.length === 0) {
    throw new FormatSpecError("table.header must name at least one header phrase");
  }
  if (dateField) table.dateField = dateField;
  if (wrapField) table.wrapField = wrapField;
  if (blankDate) table.blankDate = blankDate;
  const endPhrases = cleanList(end);
  if (endPhrases.length > 0) table.end = endPhrases;
  const skipPhrases = cleanList(skip);
  if (skipPhrases.length > 0) table.skip = skipPhrases;
  return table;
}

/** The normalised definition, or a FormatSpecError naming the first problem. */
export function validateFormatSpec(value: unknown): FormatSpec {
  if (!isObject(value)) throw new FormatSpecError("expected an object");
  const version = member(value, "version");
  if (version !== 1) throw new FormatSpecError(`unsupported version ${String(version)}`);
  const target = member(value, "target");
  if (typeof target !== "string" || !TARGET_KEY.test(target)) {
    throw new FormatSpecError("missing the kind of document (target)");
  }
  const accepts = member(value, "accepts");
  if (accepts !== "pdf" && accepts !== "sheet") throw new FormatSpecError('accepts must be "pdf" or "sheet"');
  const detect = member(value, "detect");
  if (!isObject(detect)) throw new FormatSpecError("missing detect");
  const sheetName = member(detect, "sheetName");
  if (sheetName !== undefined && typeof sheetName !== "string") throw new FormatSpecError("sheetName must be text");
  const phrases = member(detect, "phrases");
  if (phrases !== undefined && !isTextList(phrases)) throw new FormatSpecError("detect.phrases must be a list of text");
  const fieldsValue = member(value, "fields");
  if (fieldsValue !== undefined && !isObject(fieldsValue)) throw new FormatSpecError("fields must be an object");

  const fields = Object.create(null) as Record<string, Locator>;
  for (const key of Object.keys(fieldsValue ?? {})) {
    fields[key] = checkLocator(key, (fieldsValue as JsonObject)[key]);
  }
  const tableValue = member(value, "table");
  const table = tableValue === undefined ? undefined : checkTable(tableValue);

  const spec: FormatSpec = {
    version: 1,
    target,
    accepts,
    detect: { phrases: cleanList(phrases) },
    fields,
  };
  const sheet = sheetName?.trim();
  if (sheet) spec.detect.sheetName = sheet;
  if (table) spec.table = table;
  if (spec.detect.phrases.length === 0 && (spec.table?.header.length ?? 0) === 0) {
    throw new FormatSpecError("it needs at least one detection phrase or a table header");
  }
  return spec;
}

/** The stored form: the normalised definition as compact JSON, members in their fixed order. */
export function serialiseFormatSpec(spec: FormatSpec): string {
  return JSON.stringify(validateFormatSpec(spec));
}
