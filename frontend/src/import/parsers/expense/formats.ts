// The built-in expense formats, the reader of taught expense formats, and their registration.
import type { DocumentInput, Sheet } from "../../document";
import { type DocFormatRuntime, type TemplateValues, registerBuiltInFormat } from "../../registry";
import { registerTargetReader } from "../../targets";
import { expenseHeader, hasExpenseHeader, readExpenseSheets } from "./sheets";
import type { ExpenseRead } from "./types";

const TEMPLATE_COLUMNS = [
  "date",
  "description",
  "amount",
  "income",
  "kind",
  "category",
  "account",
  "type",
  "group",
] as const;

/** A taught format's rows, read like a sheet whose header is the field keys. */
export function expenseFromTemplate(values: TemplateValues): ExpenseRead {
  const rows = values.rows.map((row) =>
    TEMPLATE_COLUMNS.map((key) => (Object.prototype.hasOwnProperty.call(row, key) ? (row[key] ?? "") : "")),
  );
  const sheet: Sheet = { name: "Template", rows: [[...TEMPLATE_COLUMNS], ...rows] };
  const read = readExpenseSheets([sheet], "");
  return {
    entries: read.entries.map((entry, index) => ({ rec: entry.rec, label: `Entry ${index + 1}` })),
    notes: [...read.notes, ...(values.notes ?? [])],
  };
}

function sheetsOf(input: DocumentInput): Sheet[] {
  return input.type === "sheet" ? input.sheets : [];
}

export const EXPENSE_FORMATS: readonly DocFormatRuntime<ExpenseRead>[] = [
  {
    id: "builtin:expense-expensenote",
    name: "ExpenseNote export",
    target: "expense",
    builtIn: true,
    accepts: ["sheet"],
    detect(input) {
      const header = expenseHeader(sheetsOf(input));
      if (!header || !["date", "detail", "income", "expense"].every((name) => header.includes(name))) return 0;
      // Month blocks side by side repeat the Date column.
      return header.filter((name) => name === "date").length > 1 ? 0.95 : 0.8;
    },
    parse: (input) => readExpenseSheets(sheetsOf(input), ""),
  },
  {
    id: "builtin:expense-table",
    name: "Expense table (Date, Paid for, Amount columns)",
    target: "expense",
    builtIn: true,
    accepts: ["sheet"],
    detect: (input) => (hasExpenseHeader(sheetsOf(input)) ? 0.55 : 0),
    parse: (input) => readExpenseSheets(sheetsOf(input), ""),
  },
];

/** Registers the expense formats and the taught-format reader; after the standard targets. */
export function installExpenseReading(): void {
  for (const format of EXPENSE_FORMATS) registerBuiltInFormat(format);
  registerTargetReader("expense", expenseFromTemplate);
}
