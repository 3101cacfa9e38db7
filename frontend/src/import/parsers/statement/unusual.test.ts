// Tables and preambles printed in less common ways: the balance before the narration, a rupee
// marker set apart before the amount, signs after the number, banks known only by name.
import { describe, expect, it } from "vitest";
import { pdfDocument, pdfLine } from "../../testing/documents";
import { bankFromText } from "./banks";
import { parseStatement } from "./parse";

type Cell = [number, number, string];
const width = (text: string) => text.length * 4;
const left = (x: number, text: string): Cell => [x, width(text), text];
const right = (edge: number, text: string): Cell => [edge - width(text), width(text), text];

const rows = (input: Parameters<typeof parseStatement>[0]) =>
  parseStatement(input).transactions.map(({ date, type, amount, description, balance }) => [
    date,
    type,
    amount,
    description,
    balance,
  ]);

describe("unusual tables", () => {
  it("keeps a narration printed right of the balance column, wrapped lines included", () => {
    const document = pdfDocument(
      pdfLine(
        1,
        0,
        left(40, "Date"),
        right(150, "Balance"),
        left(170, "Description"),
        right(400, "Debit"),
        right(480, "Credit"),
      ),
      pdfLine(
        1,
        12,
        left(40, "2025-06-02"),
        right(150, "9,500.00"),
        left(170, "UPI/RAVI KUMAR/ravi@okaxis"),
        right(400, "500.00"),
      ),
      pdfLine(1, 22, left(170, "PAYMENT FOR BOOKS")),
      pdfLine(
        1,
        34,
        left(40, "2025-06-03"),
        right(150, "10,700.00"),
        left(170, "NEFT ACME CORP"),
        right(480, "1,200.00"),
      ),
    );
    expect(rows(document)).toEqual([
      ["2025-06-02", "debit", 500, "UPI/RAVI KUMAR/ravi@okaxis PAYMENT FOR BOOKS", 9500],
      ["2025-06-03", "credit", 1200, "NEFT ACME CORP", 10700],
    ]);
  });

  it("reads a table whose date and narration titles and cells run together", () => {
    const document = pdfDocument(
      pdfLine(1, 0, left(40, "Txn Date Description"), right(400, "Debit"), right(480, "Credit"), right(560, "Balance")),
      pdfLine(1, 12, left(40, "01/04/2025 UPI/RAVI KUMAR/ravi@okaxis"), right(400, "500.00"), right(560, "9,500.00")),
      pdfLine(1, 22, left(84, "PAYMENT FOR BOOKS")),
    );
    expect(rows(document)).toEqual([
      ["2025-04-01", "debit", 500, "UPI/RAVI KUMAR/ravi@okaxis PAYMENT FOR BOOKS", 9500],
    ]);
  });

  it("reads signs after the number and leaves a lone rupee marker out of the narration", () => {
    const document = pdfDocument(
      pdfLine(1, 0, left(40, "Date"), left(100, "Particulars"), right(400, "Amount"), right(500, "Balance")),
      pdfLine(
        1,
        12,
        left(40, "01.04.2025"),
        left(100, "ATM WDL"),
        left(330, "Rs."),
        right(400, "500.00-"),
        right(500, "200.00-"),
      ),
      pdfLine(
        1,
        24,
        left(40, "02.04.2025"),
        left(100, "CASH DEPOSIT"),
        left(330, "Rs."),
        right(400, "1,000.00+"),
        right(500, "800.00"),
      ),
    );
    expect(rows(document)).toEqual([
      ["2025-04-01", "debit", 500, "ATM WDL", -200],
      ["2025-04-02", "credit", 1000, "CASH DEPOSIT", 800],
    ]);
  });

  it("dates Mon DD rows from the statement period, across the turn of the year", () => {
    const document = pdfDocument(
      pdfLine(1, 0, left(40, "Statement Period : Dec 16, 2024 to Jan 15, 2025")),
      pdfLine(1, 20, left(40, "Date"), left(100, "Transaction Details"), right(450, "Amount")),
      pdfLine(1, 32, left(40, "Dec 20"), left(100, "AMAZON"), right(450, "1,700.00")),
      pdfLine(1, 44, left(40, "Jan 02"), left(100, "SWIGGY"), right(450, "300.00")),
    );
    expect(rows(document).map((row) => row[0])).toEqual(["2024-12-20", "2025-01-02"]);
  });
});

describe("a card's summary box", () => {
  it("reconciles a card left in credit: a total due marked Cr closes below zero", () => {
    const document = pdfDocument(
      pdfLine(1, 0, left(40, "RBL Bank Credit Card Statement")),
      pdfLine(1, 12, left(40, "Previous Balance"), left(200, "Total Amount Due"), left(360, "Minimum Amount Due")),
      pdfLine(1, 24, left(40, "500.00"), left(200, "200.00 Cr"), left(360, "0.00")),
      pdfLine(1, 36, left(40, "Statement Period : 16/03/2025 to 15/04/2025")),
      pdfLine(1, 50, left(40, "Date"), left(100, "Transaction Details"), right(450, "Amount")),
      pdfLine(1, 62, left(40, "20/03/2025"), left(100, "PAYMENT RECEIVED"), right(450, "700.00 Cr")),
    );
    const { openingBalance, closingBalance, billingAmount, reconciled } = parseStatement(document);
    expect({ openingBalance, closingBalance, billingAmount, reconciled }).toEqual({
      openingBalance: 500,
      closingBalance: -200,
      billingAmount: 200,
      reconciled: true,
    });
  });
});

describe("bank names without an IFSC code", () => {
  it.each([
    ["RBL Bank Credit Card Statement", "RBL Bank"],
    ["Bank of India, Kochi branch", "Bank of India"],
    ["State Bank of India", "State Bank of India"],
    ["Central Bank of India · Central Bank of India", "Central Bank of India"],
    ["Indian Overseas Bank passbook", "Indian Overseas Bank"],
    ["Punjab and Sind Bank", "Punjab & Sind Bank"],
    ["a statement", undefined],
  ])("%j names %s", (text, bank) => {
    expect(bankFromText(text)).toBe(bank);
  });
});
