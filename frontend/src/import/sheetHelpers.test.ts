import { describe, expect, it } from "vitest";
import type { CellValue } from "./document";
import {
  cellDate,
  cellNumber,
  cellText,
  dataRowsBelow,
  dateAfterLabelRow,
  findHeaderRow,
  isBlankRow,
  isTotalRow,
  normaliseHeader,
  sectionTitleAbove,
} from "./sheetHelpers";

const march15 = new Date(Date.UTC(2024, 2, 15, 10, 30));

describe("cell readers", () => {
  it.each<[CellValue, string]>([
    [null, ""],
    [march15, "2024-03-15"],
    [1234.5, "1234.5"],
    [1e21, "1000000000000000000000"],
    [1.5e-7, "0.00000015"],
    [-2e-7, "-0.0000002"],
    [true, "true"],
    ["  two \n words ", "two words"],
  ])("cellText(%s) = %s", (value, text) => {
    expect(cellText(value)).toBe(text);
  });

  it.each<[CellValue, number | undefined]>([
    [12.5, 12.5],
    ["1,200.00 Dr", -1200],
    ["n/a", undefined],
    [null, undefined],
  ])("cellNumber(%s) = %s", (value, expected) => {
    expect(cellNumber(value)).toBe(expected);
  });

  it.each<[CellValue, string | undefined]>([
    [march15, "2024-03-15"],
    ["15-Mar-2024", "2024-03-15"],
    [45366, undefined],
  ])("cellDate(%s) = %s", (value, expected) => {
    expect(cellDate(value)).toBe(expected);
  });

  it("normalises headers to words, keeping % and &", () => {
    expect(normaliseHeader("  Withdrawal Amt. (INR)  ")).toBe("withdrawal amt inr");
    expect(normaliseHeader("Interest %/P&L")).toBe("interest % p&l");
  });

  it("tells blank and total rows", () => {
    expect(isBlankRow(undefined)).toBe(true);
    expect(isBlankRow([null, " ", ""])).toBe(true);
    expect(isBlankRow([null, 0])).toBe(false);
    expect(["Total", "SUB TOTAL", "subtotal", "Grand Total"].every((word) => isTotalRow([null, word, 5]))).toBe(true);
    expect(isTotalRow(["Total spent", 5])).toBe(false);
  });
});

const synonyms = {
  date: ["date", "txn date"],
  description: ["description", "narration", "particulars"],
  amount: ["amount", "amt"],
  balance: ["balance"],
};

describe("findHeaderRow", () => {
  it("finds the first row that names every required field, by equal text or a leading word", () => {
    const rows: CellValue[][] = [
      ["Account statement"],
      ["Date", "Remarks"],
      ["Txn Date", "Narration", "Amount (INR)", "Balance"],
    ];
    expect(findHeaderRow(rows, synonyms, ["date", "description", "amount"])).toEqual({
      index: 2,
      col: { date: 0, description: 1, amount: 2, balance: 3 },
    });
  });

  it("gives each column to one field only, in the table's order", () => {
    const rows: CellValue[][] = [["Date", "Date", "Particulars", "Amt"]];
    const found = findHeaderRow(rows, { ...synonyms, valueDate: ["date"] }, ["date", "valueDate"]);
    expect(found?.col).toMatchObject({ date: 0, valueDate: 1, description: 2, amount: 3 });
  });

  it("skips rows with fewer filled cells than required keys and starts where told", () => {
    const rows: CellValue[][] = [
      ["Date Narration Amount"],
      ["Date", "Narration", "Amount"],
      ["Date", "Narration", "Amount"],
    ];
    expect(findHeaderRow(rows, synonyms, ["date", "description", "amount"])?.index).toBe(1);
    expect(findHeaderRow(rows, synonyms, ["date", "description", "amount"], 2)?.index).toBe(2);
    expect(findHeaderRow(rows, synonyms, ["balance"])).toBeUndefined();
  });
});

describe("blocks around a header", () => {
  const rows: CellValue[][] = [
    ["Savings account"],
    [],
    ["1234"],
    ["Date", "Description", "Amount"],
    [],
    ["01/03/2024", "Coffee", 10],
    ["02/03/2024", "Tea", 5],
    ["Total", null, 15],
    ["Fixed deposits"],
    ["Date", "Description", "Amount"],
    ["03/03/2024", "Deposit", 1000],
    ["Mutual funds"],
    ["x", "y"],
  ];

  it("finds a lone caption above the header, passing over figures and blank rows", () => {
    expect(sectionTitleAbove(rows, 3)).toBe("Savings account");
    expect(sectionTitleAbove(rows, 9)).toBe("Fixed deposits");
    expect(sectionTitleAbove([["a", "b"], ["Title"], ["Date"]], 2)).toBe("Title");
    expect(sectionTitleAbove([["Title"], ["a", "b"], ["Date"]], 2)).toBe("");
  });

  it("takes data rows up to a total row, a section heading or a blank row", () => {
    expect(dataRowsBelow(rows, 3)).toEqual({
      data: [
        ["01/03/2024", "Coffee", 10],
        ["02/03/2024", "Tea", 5],
      ],
      total: ["Total", null, 15],
      end: 8,
    });
    expect(dataRowsBelow(rows, 9)).toEqual({ data: [["03/03/2024", "Deposit", 1000]], end: 11 });
    expect(dataRowsBelow([["H"], ["a", 1], [], ["b", 2]], 0)).toEqual({ data: [["a", 1]], end: 2 });
    // A lone amount is data, not a heading.
    expect(dataRowsBelow([["H"], ["1,200.00"]], 0).data).toEqual([["1,200.00"]]);
  });

  it("reads the date after a label in the first column", () => {
    const sheet: CellValue[][] = [
      ["Statement date", "n/a"],
      ["Statement date", "", march15],
      ["Period from", "01/03/2024", "31/03/2024"],
    ];
    expect(dateAfterLabelRow(sheet, /statement date/i)).toBe("2024-03-15");
    expect(dateAfterLabelRow(sheet, /period/gi)).toBe("2024-03-01");
    expect(dateAfterLabelRow(sheet, /due date/i)).toBeUndefined();
  });
});
