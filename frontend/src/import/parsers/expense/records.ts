// Expense files that are lists of records rather than tables: JSON (a list, or an object with
// an "expenses" list) and XML (one <expense> element per expense).
import { normaliseColumnName } from "./columns";
import { expenseRows } from "./conversion";
import type { AccountOption, ExpenseConversion, ExpenseEntry } from "./types";
import { elementsNamed, parseXml, textContent, type XmlElement } from "./xml";
import { errorText } from "../../../format/errors";

type Fields = Iterable<readonly [string, string]>;

function entryOf(fields: Fields, position: number): ExpenseEntry {
  const rec: Record<string, string> = Object.create(null) as Record<string, string>;
  for (const [name, value] of fields) {
    const key = normaliseColumnName(name);
    const text = value.trim();
    // A name given twice keeps both values, the way several groups are written.
    rec[key] = Object.prototype.hasOwnProperty.call(rec, key) ? `${rec[key]};${text}` : text;
  }
  return { rec, label: `Entry ${position}` };
}

function jsonText(value: unknown): string {
  if (value === null || value === undefined) return "";
  if (Array.isArray(value)) return value.map(jsonText).join(";");
  if (typeof value === "object") return JSON.stringify(value);
  return String(value);
}

function jsonEntries(text: string): ExpenseEntry[] {
  const document: unknown = JSON.parse(text);
  const list: unknown = Array.isArray(document)
    ? document
    : document !== null && typeof document === "object" && Object.prototype.hasOwnProperty.call(document, "expenses")
      ? (document as { expenses: unknown }).expenses
      : undefined;
  if (!Array.isArray(list)) throw new Error('Expected a list, or an object with an "expenses" list.');
  return list.map((item, index) => {
    const members = item !== null && typeof item === "object" && !Array.isArray(item) ? Object.entries(item) : [];
    return entryOf(
      members.map(([name, value]): [string, string] => [name, jsonText(value)]),
      index + 1,
    );
  });
}

function xmlEntries(text: string): ExpenseEntry[] {
  let root: XmlElement;
  try {
    root = parseXml(text);
  } catch {
    throw new Error("The XML is not well formed.");
  }
  return elementsNamed(root, "expense").map((element, index) => {
    const fields: [string, string][] = [...element.attributes];
    for (const child of element.children) {
      if (typeof child !== "string") fields.push([child.name, textContent(child)]);
    }
    return entryOf(fields, index + 1);
  });
}

function isXml(fileName: string, text: string): boolean {
  const lower = fileName.toLowerCase();
  if (lower.endsWith(".xml")) return true;
  if (lower.endsWith(".json")) return false;
  return text.trimStart().startsWith("<");
}

/** Reads a JSON or XML expense file and converts its records; a file that cannot be read gives one problem. */
export function readExpenseRecords(
  fileName: string,
  text: string,
  accounts: readonly AccountOption[],
): ExpenseConversion {
  const source = text.startsWith("\uFEFF") ? text.slice(1) : text;
  try {
    const entries = isXml(fileName, source) ? xmlEntries(source) : jsonEntries(source);
    return expenseRows({ entries, notes: [] }, accounts);
  } catch (err) {
    const message = errorText(err);
    return { rows: [], problems: [`Could not read the file. ${message}`], notes: [] };
  }
}
