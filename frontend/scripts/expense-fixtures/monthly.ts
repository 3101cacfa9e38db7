// Workbooks as expense-tracking apps export them: twelve month blocks side by side on a sheet
// per year (the ExpenseNote layout), and one long plain table for the large-import test.
import ExcelJS from "exceljs";
import type { ExpenseRow } from "../../src/import/parsers/expense/types";
import { CASH, MONTHS, type Truth, incomeNote, iso, plainRow, randomSource, xlsxBytes } from "./common";

const SPENDS = [
  "Milk and bread",
  "Auto fare",
  "Electricity bill",
  "Vegetables",
  "Movie tickets",
  "Medicines",
  "Petrol",
  "Mobile recharge",
  "Dinner out",
  "School fees",
];
const EARNINGS = ["Salary", "Cashback", "Refund from shop"];

interface Line {
  /** Blank when the export leaves the day to the row above. */
  day?: number;
  detail: string;
  income?: number;
  expense?: number;
}

interface YearSheet {
  name: string;
  year: number;
  /** Writes the year in the sheet's first cell; otherwise the sheet's name carries it. */
  yearAbove: boolean;
  captions: readonly string[];
  /** Empty columns between month blocks. */
  gap: number;
}

const SHEETS: readonly YearSheet[] = [
  { name: "2023", year: 2023, yearAbove: false, captions: MONTHS, gap: 0 },
  {
    name: "Household",
    year: 2024,
    yearAbove: true,
    captions: ["Jan", "Feb", "Mar.", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"],
    gap: 1,
  },
];

function monthLines(random: () => number, withoutDetail: boolean): Line[] {
  const lines: Line[] = [];
  let day = 1;
  const count = 3 + Math.floor(random() * 5);
  for (let i = 0; i < count && day <= 28; i++) {
    const line: Line = { detail: "" };
    if (i === 0 || random() > 0.25) line.day = day;
    if (random() < 0.15) {
      line.detail = EARNINGS[Math.floor(random() * EARNINGS.length)]!;
      line.income = 500 + Math.floor(random() * 400) * 50;
    } else {
      line.detail = SPENDS[Math.floor(random() * SPENDS.length)]!;
      line.expense = Math.round((40 + random() * 4000) * 2) / 2;
    }
    lines.push(line);
    day += 1 + Math.floor(random() * 4);
  }
  // Someone typed an amount and forgot what it was for.
  if (withoutDetail) lines.push({ ...(lines.length > 0 ? {} : { day: 1 }), detail: "", expense: 120 });
  return lines;
}

/** The ExpenseNote-style workbook and what importing it must give. */
export async function monthlyWorkbook(file: string): Promise<{ bytes: Uint8Array; truth: Truth }> {
  const random = randomSource(2023);
  const workbook = new ExcelJS.Workbook();
  const rows: ExpenseRow[] = [];
  const problems: string[] = [];
  let entry = 0;
  let income = 0;

  for (const layout of SHEETS) {
    const sheet = workbook.addWorksheet(layout.name);
    sheet.getCell(1, 1).value = layout.yearAbove ? layout.year : "Household expenses";
    layout.captions.forEach((caption, month) => {
      const first = 1 + month * (4 + layout.gap);
      sheet.getCell(2, first).value = caption;
      ["Date", "Detail", "Income", "Expense"].forEach((title, i) => (sheet.getCell(3, first + i).value = title));

      const lines = monthLines(random, layout.name === "2023" && month === 2);
      let carried = 0;
      lines.forEach((line, i) => {
        const row = 4 + i;
        if (line.day !== undefined) sheet.getCell(row, first).value = line.day;
        sheet.getCell(row, first + 1).value = line.detail || null;
        if (line.income !== undefined) sheet.getCell(row, first + 2).value = line.income;
        if (line.expense !== undefined) sheet.getCell(row, first + 3).value = line.expense;

        entry++;
        carried = line.day ?? carried;
        const label = `${layout.name} row ${row} (${caption})`;
        if (line.income !== undefined) income++;
        else if (line.detail === "") problems.push(`${label}: no description`);
        else rows.push(plainRow(entry, label, iso(layout.year, month + 1, carried), line.detail, line.expense!));
      });
      const total = 4 + lines.length;
      sheet.getCell(total, first + 1).value = "Total";
      sheet.getCell(total, first + 2).value = lines.reduce((sum, line) => sum + (line.income ?? 0), 0);
      sheet.getCell(total, first + 3).value = lines.reduce((sum, line) => sum + (line.expense ?? 0), 0);
    });
  }
  const notes = workbook.addWorksheet("Notes");
  notes.getCell(1, 1).value = "Exported from ExpenseNote";
  notes.getCell(2, 1).value = "Amounts in ₹";

  return {
    bytes: await xlsxBytes(workbook),
    truth: {
      file,
      accounts: [CASH],
      rows,
      problems,
      notes: ['Sheet "Notes" was left out: it has no Date column with a description or amount.', ...incomeNote(income)],
    },
  };
}

const CATEGORIES = ["Groceries", "Dining", "Transport", "Utilities", "Shopping", "Health"];
const PAYERS = ["Cash", "Salary account", "Amazon Pay card", "UPI"];

/** A plain table of `count` expenses with date cells, for importing a large file at once. */
export async function largeWorkbook(count: number): Promise<Uint8Array> {
  const random = randomSource(20000);
  const workbook = new ExcelJS.Workbook();
  const sheet = workbook.addWorksheet("Expenses");
  sheet.addRow(["Date", "Paid for", "Category", "Amount", "Paid with"]);
  for (let i = 0; i < count; i++) {
    const day = new Date(Date.UTC(2020, 0, 1) + Math.floor(i / 10) * 86_400_000);
    sheet.addRow([
      day,
      `${SPENDS[i % SPENDS.length]} ${i + 1}`,
      CATEGORIES[i % CATEGORIES.length],
      Math.round((10 + random() * 5000) * 100) / 100,
      PAYERS[i % PAYERS.length],
    ]);
  }
  sheet.getColumn(1).numFmt = "dd/mm/yyyy";
  return xlsxBytes(workbook);
}
