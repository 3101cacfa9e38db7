import { describe, expect, it } from "vitest";
import type { TextLine } from "../document";
import { pdfDocument, pdfLine, sheetDocument } from "../testing/documents";
import { formatLines } from "./formatLines";
import type { TableSpec } from "./definition";
import { findColumnCell, readTable } from "./table";

const header = (page: number, y: number) =>
  pdfLine(page, y, [40, 30, "Date"], [120, 60, "Narration"], [300, 70, "Withdrawal Amt"], [400, 50, "Balance"]);
const row = (page: number, y: number, date: string, text: string, amount = "", balance = "") => {
  const cells: [number, number, string][] = [];
  if (date) cells.push([40, 50, date]);
  if (text) cells.push([120, 80, text]);
  if (amount) cells.push([300, 40, amount]);
  if (balance) cells.push([400, 50, balance]);
  return pdfLine(page, y, ...cells);
};

const statement: TextLine[] = [
  pdfLine(1, 0, [40, 120, "HDFC BANK LTD"]),
  pdfLine(1, 12, [40, 150, "Statement of account"]),
  header(1, 100),
  row(1, 112, "01/03/2024", "UPI/Coffee shop", "120.00", "9,880.00"),
  row(1, 124, "", "Andheri branch"),
  row(1, 136, "", "ref 42"),
  row(1, 148, "02/03/2024", "Rent", "15,000.00", "-5,120.00"),
  row(1, 160, "05 Apr", "Salary"),
  row(1, 172, "2024", "credit note"),
  pdfLine(1, 184, [140, 60, "Page 1 of 2"]),
  pdfLine(2, 0, [40, 120, "HDFC BANK LTD"]),
  pdfLine(2, 12, [120, 150, "Continued from page 1"]),
  header(2, 30),
  row(2, 42, "10/03/2024", "ATM", "500.00", "4,500.00"),
  pdfLine(2, 54, [40, 60, "CLOSING"], [120, 60, "BALANCE"], [400, 50, "4,500.00"]),
  row(2, 66, "11/03/2024", "after the end", "1.00"),
  pdfLine(2, 184, [140, 60, "Page 2 of 2"]),
];

const table: TableSpec = {
  header: ["Date", "Narration"],
  columns: [
    { field: "date", header: "Date" },
    { field: "description", header: "Narration" },
    { field: "debit", header: "Withdrawal" },
    { field: "balance", header: "Closing Balance" },
  ],
  dateField: "date",
  end: ["closing balance"],
};

const read = (spec: Partial<TableSpec>, lines: TextLine[] = statement, base: TableSpec = table) =>
  readTable(formatLines(pdfDocument(...lines)), { ...base, ...spec }, true).map((record) => ({ ...record }));

describe("readTable on a PDF", () => {
  it("wraps continuation lines into the description, joins a date split over two lines, skips repeated headers and furniture, and stops at the end phrase", () => {
    expect(read({})).toEqual([
      {
        date: "01/03/2024",
        description: "UPI/Coffee shop Andheri branch ref 42",
        debit: "120.00",
        balance: "9,880.00",
      },
      { date: "02/03/2024", description: "Rent", debit: "15,000.00", balance: "-5,120.00" },
      { date: "05 Apr 2024", description: "Salary credit note" },
      { date: "10/03/2024", description: "ATM", debit: "500.00", balance: "4,500.00" },
    ]);
  });

  it("with sameDate makes every continuation line a row of the last date", () => {
    expect(read({ blankDate: "sameDate" }).map((record) => [record.date, record.description])).toEqual([
      ["01/03/2024", "UPI/Coffee shop"],
      ["01/03/2024", "Andheri branch"],
      ["01/03/2024", "ref 42"],
      ["02/03/2024", "Rent"],
      ["05 Apr 2024", "Salary"],
      ["05 Apr 2024", "credit note"],
      ["10/03/2024", "ATM"],
    ]);
  });

  it("with skip drops lines without a date", () => {
    expect(read({ blankDate: "skip" }).map((record) => record.description)).toEqual([
      "UPI/Coffee shop",
      "Rent",
      "Salary",
      "ATM",
    ]);
  });

  it("without a date field makes every line a row, and honours skip phrases", () => {
    const { dateField: _, ...withoutDate } = table;
    const rows = read({ skip: ["ANDHERI"], end: ["page 1 of"] }, statement, withoutDate);
    expect(rows.map((record) => record.description)).toEqual([
      "UPI/Coffee shop",
      "ref 42",
      "Rent",
      "Salary",
      "credit note",
    ]);
  });

  it("wraps only lines close enough to the row above", () => {
    const far = [
      header(1, 100),
      row(1, 112, "01/03/2024", "Coffee"),
      row(1, 124, "02/03/2024", "Tea"),
      row(1, 400, "", "Nominee: A. Rao"),
    ];
    expect(read({}, far).map((record) => record.description)).toEqual(["Coffee", "Tea"]);
  });

  it("gives no rows without its header line", () => {
    expect(read({ header: ["Txn Date", "Particulars"] })).toEqual([]);
  });

  it("cuts leading dates off a text run that spans several columns", () => {
    const lines = [
      pdfLine(1, 0, [40, 50, "Date"], [95, 50, "Value"], [150, 100, "Description"], [300, 50, "Amount"]),
      // 5 units a character: the dates fill 40–90 and 95–145, the rest starts at 150.
      pdfLine(1, 12, [40, 130, "01/03/2024 02/03/2024 NEFT"], [300, 40, "10.00"]),
      // 10 units a character: the date fills 40–140, mostly under "Date"; the rest starts at 150.
      pdfLine(1, 24, [40, 190, "03/03/2024 UPI/CAFE"], [300, 40, "20.00"]),
    ];
    const spec: TableSpec = {
      header: ["Date", "Description"],
      columns: [
        { field: "date", header: "Date" },
        { field: "valueDate", header: "Value" },
        { field: "description", header: "Description" },
        { field: "amount", header: "Amount" },
      ],
      dateField: "date",
    };
    expect(readTable(formatLines(pdfDocument(...lines)), spec, true).map((record) => ({ ...record }))).toEqual([
      { date: "01/03/2024", valueDate: "02/03/2024", description: "NEFT", amount: "10.00" },
      { date: "03/03/2024", description: "UPI/CAFE", amount: "20.00" },
    ]);
  });
});

describe("readTable on a spreadsheet", () => {
  const workbook = sheetDocument(
    [
      "Summary",
      [
        ["Date", "Details"],
        ["01/01/2024", "not this sheet"],
      ],
    ],
    [
      "Statement 2024",
      [
        ["Account statement"],
        ["Date", "Details", "Amount", null, "Ref"],
        [new Date(Date.UTC(2024, 2, 1)), "Coffee", 120, "N1", "R1"],
        [null, "extra note", null],
        ["02/03/2024", "Rent", 15000, null, "R2"],
        [],
        ["Closing balance", null, 14880],
        ["03/03/2024", "after the end", 1],
      ],
    ],
    ["Other", [["04/03/2024", "next sheet", 5]]],
  );
  const spec: TableSpec = {
    header: ["details", "amount"],
    columns: [
      { field: "date", header: "Date" },
      { field: "description", header: "Details" },
      { field: "amount", header: "Amount" },
      { field: "reference", header: "", index: 4 },
      { field: "note", header: "", index: 3 },
    ],
    dateField: "date",
  };

  it("reads rows of the named sheet, giving dateless rows the last date and taking columns by number", () => {
    const rows = readTable(formatLines(workbook, "statement"), { ...spec, end: ["Closing Balance"] }, false);
    expect(rows.map((record) => ({ ...record }))).toEqual([
      { date: "2024-03-01", description: "Coffee", amount: "120", note: "N1", reference: "R1" },
      { date: "2024-03-01", description: "extra note" },
      { date: "02/03/2024", description: "Rent", amount: "15000", reference: "R2" },
    ]);
  });

  it("stops at the first line of another sheet", () => {
    const rows = readTable(formatLines(workbook, "statement"), spec, false);
    expect(rows.map((record) => record.description)).toEqual(["Coffee", "extra note", "Rent", "after the end"]);
    const everySheet = readTable(formatLines(workbook), { ...spec, header: ["Date", "Details"] }, false);
    expect(everySheet.map((record) => record.description)).toEqual(["not this sheet"]);
  });
});

describe("findColumnCell", () => {
  const line = formatLines(
    pdfDocument(
      pdfLine(
        1,
        0,
        [0, 10, "Sr"],
        [20, 10, "Txn Date"],
        [40, 10, "Particulars / Remarks"],
        [60, 10, "Dr"],
        [80, 10, "Balance (INR)"],
      ),
    ),
  )[0]!;
  it.each([
    { header: "txn-date", expected: 1, why: "same words" },
    { header: "Remarks", expected: 2, why: "the cell contains the header's words" },
    { header: "Closing Balance INR", expected: 4, why: "the header contains a cell of 3 or more characters" },
    { header: "Dr Cr", expected: -1, why: "cells under 3 characters are not looked for inside the header" },
    { header: "Amount", expected: -1, why: "nothing fits and no position is known" },
  ])("$header → $expected ($why)", ({ header: text, expected }) => {
    expect(findColumnCell(line, { field: "f", header: text }, true)).toBe(expected);
  });

  it("falls back to the position: the cell index on a PDF, the column number on a sheet", () => {
    expect(findColumnCell(line, { field: "f", header: "Amount", index: 3 }, true)).toBe(3);
    expect(findColumnCell(line, { field: "f", header: "", index: 9 }, true)).toBe(-1);
    const sheetLine = formatLines(sheetDocument(["S", [["Date", null, "Amount"]]]))[0]!;
    expect(findColumnCell(sheetLine, { field: "f", header: "", index: 2 }, false)).toBe(1);
    expect(findColumnCell(sheetLine, { field: "f", header: "", index: 1 }, false)).toBe(-1);
  });
});
