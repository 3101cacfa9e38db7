// Amounts and cells as some statements print them: whole rupees without paise, workbooks whose
// merged cells come out in every column they span, and a bare B/F row.
import { describe, expect, it } from "vitest";
import { pdfDocument, pdfLine, sheetDocument } from "../../testing/documents";
import { parseStatement } from "./parse";

type Cell = [number, number, string];
const width = (text: string) => text.length * 4;
const left = (x: number, text: string): Cell => [x, width(text), text];
const right = (edge: number, text: string): Cell => [edge - width(text), width(text), text];

describe("whole rupees in a PDF", () => {
  const header = pdfLine(1, 0, left(40, "Date"), left(100, "Details"), right(450, "Amount"), right(530, "Balance"));

  it.each([
    ["a minus sign and Rs.", "- Rs.500", "debit"],
    ["a plus sign and Rs.", "+ Rs.1200", "credit"],
    ["a rupee sign", "-₹500", "debit"],
    ["a Dr suffix", "500 Dr", "debit"],
    ["a Cr suffix", "1200 Cr", "credit"],
  ])("reads an amount marked with %s", (_name, amount, type) => {
    const rows = parseStatement(
      pdfDocument(
        header,
        pdfLine(1, 12, left(40, "01/04/2024"), left(100, "Shop"), right(450, amount), right(530, "Rs.2,000.00")),
      ),
    );
    expect(rows.transactions.map((txn) => [txn.type, txn.amount])).toEqual([
      [type, amount.includes("500") ? 500 : 1200],
    ]);
  });

  it("reads an unmarked whole number under the amount column as money, and leaves one in the details alone", () => {
    const rows = parseStatement(
      pdfDocument(
        header,
        pdfLine(1, 12, left(40, "01/04/2024"), left(100, "Flat 500"), right(450, "500"), right(530, "2,000.00")),
        pdfLine(1, 24, left(40, "02/04/2024"), left(100, "Tea"), right(450, "-20.00"), right(530, "1,980.00")),
      ),
    );
    expect(rows.transactions.map((txn) => [txn.description, txn.amount])).toEqual([
      ["Flat 500", 500],
      ["Tea", 20],
    ]);
  });

  it("does not take a marked number in the details for an amount", () => {
    const rows = parseStatement(
      pdfDocument(
        header,
        pdfLine(
          1,
          12,
          left(40, "01/04/2024"),
          left(100, "Rs.500 cashback"),
          right(450, "-20.00"),
          right(530, "980.00"),
        ),
      ),
    );
    expect(rows.transactions.map((txn) => [txn.description, txn.amount])).toEqual([["Rs.500 cashback", 20]]);
  });
});

describe("merged workbook cells", () => {
  it("reads each merged title and value once", () => {
    const date = new Date(Date.UTC(2024, 3, 1));
    const document = sheetDocument([
      "statement.xlsx",
      [
        ["Opening Balance", null, 1000],
        [
          "Date",
          "Date",
          "Description",
          "Description",
          "Ref No",
          "Ref No",
          "Debit",
          "Debit",
          "Credit",
          "Credit",
          "Balance",
          "Balance",
        ],
        [date, date, "UPI/ravi/tea", "UPI/ravi/tea", "R1", "R1", 20, 20, null, null, 980, 980],
        [date, date, "Refund", "Refund", null, null, null, null, 20, 20, 1000, 1000],
      ],
    ]);
    const parse = parseStatement(document);
    expect(
      parse.transactions.map(({ description, type, amount, balance }) => ({ description, type, amount, balance })),
    ).toEqual([
      { description: "UPI/ravi/tea", type: "debit", amount: 20, balance: 980 },
      { description: "Refund", type: "credit", amount: 20, balance: 1000 },
    ]);
    expect(parse.reconciled).toBe(true);
  });

  it("keeps equal values side by side where the titles differ", () => {
    const document = sheetDocument([
      "statement.xlsx",
      [
        ["Date", "Description", "Credit", "Balance"],
        ["01/04/2024", "First deposit", 500, 500],
      ],
    ]);
    expect(parseStatement(document).transactions.map((txn) => [txn.amount, txn.balance])).toEqual([[500, 500]]);
  });
});

describe("a bare B/F row", () => {
  it("opens the statement with its balance and is not imported", () => {
    const parse = parseStatement(
      pdfDocument(
        pdfLine(
          1,
          0,
          left(40, "Date"),
          left(100, "Remarks"),
          right(380, "Debit"),
          right(450, "Credit"),
          right(530, "Balance"),
        ),
        pdfLine(1, 12, left(40, "01/04/2024"), left(100, "B/F"), right(530, "1,000.00")),
        pdfLine(1, 24, left(40, "02/04/2024"), left(100, "Tea"), right(380, "20.00"), right(530, "980.00")),
      ),
    );
    expect([parse.openingBalance, parse.reconciled, parse.transactions.length]).toEqual([1000, true, 1]);
  });
});
