// The column names expense exports use for each field, and the small texts around a table:
// summary rows, month captions above month blocks and years in titles and names.

export type ExpenseField =
  "date" | "description" | "amount" | "income" | "category" | "account" | "type" | "paidWith" | "groups" | "kind";

/** For each field, the column names that count for it; the first non-empty value wins. */
export const COLUMN_SYNONYMS: Readonly<Record<ExpenseField, readonly string[]>> = {
  date: ["date", "transaction date", "txn date", "expense date", "value date"],
  description: [
    "description",
    "paid for",
    "narration",
    "payee",
    "paid to",
    "detail",
    "details",
    "particulars",
    "item",
    "note",
    "notes",
    "memo",
    "remarks",
  ],
  amount: ["amount", "debit", "withdrawal", "expense", "expenses", "spent", "debit amount", "withdrawal amount"],
  income: ["income", "credit", "deposit", "credit amount", "deposit amount"],
  category: ["category", "expense category"],
  account: ["account", "account name"],
  type: ["type", "payment type"],
  paidWith: ["method", "paid with", "payment method", "payment mode", "mode", "payment", "paid by", "paid via"],
  groups: ["groups", "group"],
  kind: ["kind", "entry type", "income/expense", "dr/cr", "cr/dr"],
};

const CURRENCY_SUFFIX = /\s*\((?:₹|rs\.?|inr|\$|€)\)$/i;

/** A column name as compared: trimmed, lower case, spaces collapsed, no trailing "(₹)" or the like. */
export function normaliseColumnName(text: string): string {
  return text.trim().toLowerCase().replace(/\s+/g, " ").replace(CURRENCY_SUFFIX, "");
}

const KNOWN_COLUMNS = new Set(Object.values(COLUMN_SYNONYMS).flat());

/** Whether a (normalised) column name is read into some field. */
export function isKnownColumn(name: string): boolean {
  return KNOWN_COLUMNS.has(name);
}

export function isColumnFor(field: ExpenseField, name: string): boolean {
  return COLUMN_SYNONYMS[field].includes(name);
}

/** The first non-empty value among the record's columns for the field, in synonym order. */
export function fieldValue(rec: Readonly<Record<string, string>>, field: ExpenseField): string {
  for (const name of COLUMN_SYNONYMS[field]) {
    // No synonym is the name of anything an object inherits, so a plain lookup is safe.
    const value: unknown = rec[name];
    if (typeof value === "string" && value.trim() !== "") return value;
  }
  return "";
}

const SUMMARY_TEXTS = new Set([
  "total",
  "grand total",
  "sub total",
  "subtotal",
  "opening balance",
  "closing balance",
  "balance",
]);

export function isSummaryText(text: string): boolean {
  return SUMMARY_TEXTS.has(normaliseColumnName(text));
}

const MONTH_NAMES = [
  "january",
  "february",
  "march",
  "april",
  "may",
  "june",
  "july",
  "august",
  "september",
  "october",
  "november",
  "december",
];

export interface MonthLabel {
  /** 1–12. */
  month: number;
  year?: number;
  text: string;
}

const MONTH_CAPTION = /^([a-z]{3,9})\.?(?:[\s,-]*((?:19|20)\d\d))?$/i;

/** "March", "Sept.", "Jan 2024", "Dec-2023": a month word, optionally with a year. */
export function monthLabel(text: string): MonthLabel | undefined {
  const match = MONTH_CAPTION.exec(text.trim());
  if (!match) return undefined;
  const word = match[1]!.toLowerCase();
  const index = MONTH_NAMES.findIndex((name) => name.startsWith(word));
  if (index < 0) return undefined;
  const label: MonthLabel = { month: index + 1, text };
  if (match[2] !== undefined) label.year = Number(match[2]);
  return label;
}

/** A cell holding nothing but a year. */
export function wholeYear(text: string): number | undefined {
  return /^(?:19|20)\d\d$/.test(text.trim()) ? Number(text.trim()) : undefined;
}

/** A year standing on its own somewhere in a sheet or file name ("Expenses 2024", "fy2023"). */
export function yearIn(text: string): number | undefined {
  const match = /(?<!\d)(?:19|20)\d\d(?!\d)/.exec(text);
  return match ? Number(match[0]) : undefined;
}
