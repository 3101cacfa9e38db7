// Shared pieces of the expense fixture generator: the ground truth written beside each file,
// a seeded random source and an .xlsx writer whose output does not change from run to run.
import ExcelJS from "exceljs";
import type { AccountOption, ExpenseRow } from "../../src/import/parsers/expense/types";

export interface Truth {
  /** The fixture this is the truth of, beside it. */
  file: string;
  /** The accounts the expenses screen would offer. */
  accounts: AccountOption[];
  rows: ExpenseRow[];
  problems: string[];
  notes: string[];
}

export const CASH: AccountOption = { key: "cash", name: "Cash", institution: "", kind: "cash" };
export const SALARY: AccountOption = {
  key: "bank-hdfc",
  name: "Salary account",
  institution: "HDFC Bank",
  kind: "bank",
};
export const AMAZON_CARD: AccountOption = {
  key: "card-icici",
  name: "Amazon Pay card",
  institution: "ICICI Bank",
  kind: "credit_card",
};
export const ACCOUNTS = [SALARY, AMAZON_CARD, CASH];

/** What a row becomes when the file says nothing about category, account, type or group. */
export function plainRow(entry: number, label: string, date: string, description: string, amount: number): ExpenseRow {
  return {
    entry,
    label,
    date,
    description,
    amount,
    category: "misc",
    account: "",
    accountGiven: "",
    type: "upi",
    typeGiven: false,
    groups: [],
  };
}

/** The note on categories the file names that are not expense categories, in first-seen order. */
export function unknownCategoryNote(rows: readonly ExpenseRow[]): string[] {
  const seen = new Map<string, string>();
  for (const row of rows)
    if (row.categoryGiven && !seen.has(row.categoryGiven.toLowerCase()))
      seen.set(row.categoryGiven.toLowerCase(), row.categoryGiven);
  const given = [...seen.values()];
  return given.length === 0
    ? []
    : [`Categories that are not expense categories are imported as Misc: ${given.join(", ")}.`];
}

export function incomeNote(count: number): string[] {
  if (count === 0) return [];
  return [`${count} income ${count === 1 ? "entry was" : "entries were"} left out; only expenses are imported.`];
}

/** mulberry32: small, seeded, the same numbers on every machine. */
export function randomSource(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const iso = (year: number, month: number, day: number) =>
  `${year}-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;

export const MONTHS = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];

const FIXED_CLOCK = Date.UTC(2024, 0, 1);

/**
 * The workbook's bytes. The zip library stamps every entry with the current time; the clock is
 * held still while it writes so that the same data always gives the same file.
 */
export async function xlsxBytes(workbook: ExcelJS.Workbook): Promise<Uint8Array> {
  workbook.creator = "Coffrely fixtures";
  workbook.created = new Date(FIXED_CLOCK);
  workbook.modified = new Date(FIXED_CLOCK);
  const RealDate = Date;
  class StillDate extends RealDate {
    constructor(...args: unknown[]) {
      if (args.length === 0) super(FIXED_CLOCK);
      else super(...(args as [string]));
    }
    static override now(): number {
      return FIXED_CLOCK;
    }
  }
  globalThis.Date = StillDate as DateConstructor;
  try {
    return new Uint8Array(await workbook.xlsx.writeBuffer());
  } finally {
    globalThis.Date = RealDate;
  }
}
