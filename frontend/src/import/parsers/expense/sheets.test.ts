import { describe, expect, it } from "vitest";
import type { CellValue, Sheet } from "../../document";
import { monthLabel, normaliseColumnName } from "./columns";
import { expenseRows } from "./conversion";
import { expenseHeader, readExpenseSheets } from "./sheets";

const sheet = (name: string, rows: CellValue[][]): Sheet => ({ name, rows });
const dates = (sheets: Sheet[], fileName = "export.xlsx") =>
  readExpenseSheets(sheets, fileName).entries.map((entry) => [entry.label, entry.rec.date]);

describe("normaliseColumnName", () => {
  it.each([
    ["  Paid   For ", "paid for"],
    ["Amount (₹)", "amount"],
    ["Amount(Rs.)", "amount"],
    ["AMOUNT (rs)", "amount"],
    ["Amount (INR)", "amount"],
    ["Spent ($)", "spent"],
    ["Spent (€)", "spent"],
    ["Amount in INR", "amount in inr"],
    ["Amount (₹) total", "amount (₹) total"],
    ["Income/Expense", "income/expense"],
  ])("%j → %j", (text, expected) => {
    expect(normaliseColumnName(text)).toBe(expected);
  });
});

describe("monthLabel", () => {
  it.each([
    ["January", 1, undefined],
    ["sept.", 9, undefined],
    ["Mar 2024", 3, 2024],
    ["Dec-2023", 12, 2023],
    ["may, 1999", 5, 1999],
  ])("%j is month %i", (text, month, year) => {
    expect(monthLabel(text)).toEqual({ month, text, ...(year === undefined ? {} : { year }) });
  });

  it.each(["Ma", "Marching", "Total", "Jan 2100", "Jan 24", "2024"])("%j is not a month", (text) => {
    expect(monthLabel(text)).toBeUndefined();
  });
});

describe("readExpenseSheets", () => {
  it("finds the header below titles and reads every row under it by column name", () => {
    const read = readExpenseSheets(
      [
        sheet("spends.csv", [
          ["My spending"],
          [],
          ["Date", "Paid for", "Amount (₹)", "Amount in INR", "Note"],
          ["01/03/2024", "Tea", "20", "21", null],
          [null, null, null, null, null],
          ["02/03/2024", null, null, null, "Bus"],
        ]),
      ],
      "spends.csv",
    );
    expect(read).toEqual({
      entries: [
        {
          label: "Row 4",
          rec: { date: "01/03/2024", "paid for": "Tea", amount: "20", "amount in inr": "21", note: "" },
        },
        { label: "Row 6", rec: { date: "02/03/2024", "paid for": "", amount: "", "amount in inr": "", note: "Bus" } },
      ],
      notes: [],
    });
    // A header in INR is not an amount column: the row's amount is missing.
    expect(expenseRows(read, []).problems).toEqual(["Row 6: amount is not a positive number"]);
  });

  it("skips summary rows without a date, keeps those with one", () => {
    const read = readExpenseSheets(
      [
        sheet("s", [
          ["Date", "Detail", "Expense"],
          ["01/03/2024", "Balance", "5"],
          [null, "Grand  Total", "25"],
          [null, "Closing balance", "0"],
          [null, "Sub total (₹)", "0"],
        ]),
      ],
      "s.csv",
    );
    expect(read.entries.map((entry) => entry.rec.detail)).toEqual(["Balance"]);
  });

  it("takes the first non-empty of two columns with one name", () => {
    const read = readExpenseSheets(
      [
        sheet("s", [
          ["Date", "Note", "Amount", "Note"],
          ["01/03/2024", null, "5", "second"],
        ]),
      ],
      "s.csv",
    );
    expect(read.entries[0]?.rec.note).toBe("second");
  });

  it("reads month blocks side by side, with day numbers dated by the month above and the year above the header", () => {
    const rows: CellValue[][] = [
      ["Family budget", null, null, null, null, null, null, 2024],
      ["January", null, null, null, "Feb 2025", null, null, "Mar."],
      ["Date", "Detail", "Expense", "Date", "Detail", "Expense", null, "Date", "Detail", "Expense"],
      [3, "Milk", 40, "7", "Rent", 9000, "x", 30, "Gas", 800],
      [null, "Bread", 35, null, "Total", 9000, null, 31, "Bad day", 1],
      [12, "Soap", 60, null, null, null, null, null, null, null],
    ];
    expect(dates([sheet("Budget", rows)])).toEqual([
      ["Row 4 (January)", "2024-01-03"],
      ["Row 5 (January)", "2024-01-03"],
      ["Row 6 (January)", "2024-01-12"],
      // The label's own year wins over the one above the header.
      ["Row 4 (Feb 2025)", "2025-02-07"],
      ["Row 4 (Mar.)", "2024-03-30"],
      // 31 March does exist; a day the month lacks would stay as written.
      ["Row 5 (Mar.)", "2024-03-31"],
    ]);
  });

  it.each([
    ["a year above the header", [[2022], ["April"]], "Sheet", "book.xlsx", "2022-04-09"],
    ["the sheet name", [["April"]], "FY 2021 spends", "book 2020.xlsx", "2021-04-09"],
    ["the file name", [["April"]], "Sheet", "spends-2020.xlsx", "2020-04-09"],
    ["nowhere", [["April"]], "Sheet", "spends.xlsx", "9"],
    ["a year touching other digits", [["April"]], "Sheet20215", "x.xlsx", "9"],
    ["a day past the month's end", [[2023], ["April"]], "Sheet", "x.xlsx", "31"],
  ])("takes the year of a month block from %s", (_, above, name, fileName, expected) => {
    const day = expected === "31" ? 31 : 9;
    const rows: CellValue[][] = [...(above as CellValue[][]), ["Date", "Detail", "Expense"], [day, "Tea", 20]];
    expect(dates([sheet(name, rows)], fileName)).toEqual([["Row " + (above.length + 2) + " (April)", expected]]);
  });

  it("carries a date down to blank date cells, never from another block", () => {
    const rows: CellValue[][] = [
      ["Date", "Detail", "Expense", "Date", "Detail", "Expense"],
      ["01/03/2024", "Tea", 20, null, "Lunch", 200],
      [null, "Coffee", 30, "02/03/2024", "Dinner", 400],
      ["not a date", "Cake", 50, null, "Snack", 60],
      [null, "Juice", 40, null, null, null],
    ];
    expect(dates([sheet("s", rows)])).toEqual([
      ["Row 2", "01/03/2024"],
      ["Row 3", "01/03/2024"],
      ["Row 4", "not a date"],
      ["Row 5", "01/03/2024"],
      ["Row 2", ""],
      ["Row 3", "02/03/2024"],
      ["Row 4", "02/03/2024"],
    ]);
  });

  it("names sheets in labels and notes when the file has several", () => {
    const read = readExpenseSheets(
      [
        sheet("Summary", [["Spent this year"], ["Total", 12000]]),
        sheet("Empty", [[null], []]),
        sheet("March", [
          ["Date", "Amount"],
          ["01/03/2024", 5],
        ]),
        // Several sheets: a sheet without a real header does not fall back to its first row.
        sheet("Loose", [
          ["When", "What"],
          ["01/03/2024", "Tea"],
        ]),
      ],
      "book.xlsx",
    );
    expect(read.entries.map((entry) => entry.label)).toEqual(["March row 2"]);
    expect(read.notes).toEqual([
      'Sheet "Summary" was left out: it has no Date column with a description or amount.',
      'Sheet "Loose" was left out: it has no Date column with a description or amount.',
    ]);
  });

  it("falls back to the first non-empty row of a file's only sheet", () => {
    const read = readExpenseSheets(
      [sheet("x.csv", [[], ["When", "What", "How much"], ["01/03/2024", "Tea", "20"]])],
      "x.csv",
    );
    expect(read.entries).toEqual([{ label: "Row 3", rec: { when: "01/03/2024", what: "Tea", "how much": "20" } }]);
    expect(expenseRows(read, []).problems).toEqual(["Row 3: unreadable date"]);
  });

  it("looks for the header in the first 50 rows only", () => {
    const padding: CellValue[][] = Array.from({ length: 50 }, () => ["filler"]);
    const rows = [...padding, ["Date", "Amount"], ["01/03/2024", "5"]];
    expect(readExpenseSheets([sheet("late", rows), sheet("other", [])], "x.xlsx").notes).toHaveLength(1);
    expect(readExpenseSheets([sheet("late", [...padding.slice(1), ...rows.slice(50)])], "x.xlsx").entries).toHaveLength(
      1,
    );
  });
});

describe("expenseHeader", () => {
  it("gives the normalised header of the first sheet that has one", () => {
    const sheets = [sheet("a", [["notes"]]), sheet("b", [["x"], [" Date ", "DETAIL", "Income (₹)", null]])];
    expect(expenseHeader(sheets)).toEqual(["date", "detail", "income", ""]);
    expect(expenseHeader([sheets[0]!, sheets[0]!])).toBeUndefined();
  });
});
