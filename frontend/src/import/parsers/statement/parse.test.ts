import { describe, expect, it } from "vitest";
import type { TextLine } from "../../document";
import { pdfDocument, pdfLine, sheetDocument } from "../../testing/documents";
import { STATEMENT_FORMATS } from "./formats";
import { parseStatement } from "./parse";

type Cell = [number, number, string];
const width = (text: string) => text.length * 4;
const left = (x: number, text: string): Cell => [x, width(text), text];
const right = (edge: number, text: string): Cell => [edge - width(text), width(text), text];

// A table laid out like most bank statements: date, narration, reference, then the amounts
// right-aligned under their titles.
const HEADER: Cell[] = [
  left(40, "Date"),
  left(100, "Narration"),
  left(250, "Chq./Ref.No."),
  right(380, "Withdrawal Amt."),
  right(450, "Deposit Amt."),
  right(530, "Closing Balance"),
];
const header = (page: number, y: number) => pdfLine(page, y, ...HEADER);

interface Txn {
  ref?: string;
  out?: string;
  in?: string;
  bal?: string;
}
function txn(page: number, y: number, date: string, text: string, money: Txn): TextLine {
  const cells = [left(40, date), left(100, text)];
  if (money.ref) cells.push(left(250, money.ref));
  if (money.out) cells.push(right(380, money.out));
  if (money.in) cells.push(right(450, money.in));
  if (money.bal) cells.push(right(530, money.bal));
  return pdfLine(page, y, ...cells);
}
const more = (page: number, y: number, text: string) => pdfLine(page, y, left(100, text));

const rows = (input: Parameters<typeof parseStatement>[0]) =>
  parseStatement(input).transactions.map(({ date, type, amount, description }) => [date, type, amount, description]);

describe("a printed bank statement", () => {
  const document = pdfDocument(
    pdfLine(1, 0, left(40, "HDFC BANK LIMITED")),
    pdfLine(1, 12, left(40, "Account No :"), left(120, "50100012345678")),
    pdfLine(1, 24, left(40, "IFSC : HDFC0001234"), left(300, "Statement From : 01/04/2024 To : 30/04/2024")),
    header(1, 50),
    txn(1, 62, "01/04/24", "UPI-RAVI KUMAR-ravi@okaxis-", { ref: "0000412345", out: "500.00", bal: "9,500.00" }),
    more(1, 72, "PAYMENT FOR BOOKS"),
    pdfLine(
      1,
      84,
      left(40, "03/04/24"),
      left(100, "NEFT CR-ACME CORP"),
      left(250, "N123"),
      left(300, "03/04/24"),
      right(450, "25,000.00"),
      right(530, "34,500.00"),
    ),
    txn(1, 96, "05/04/24", "FD BOOKED 502000123456", { out: "10,000.00", bal: "24,500.00" }),
    pdfLine(1, 130, left(40, "STATEMENT SUMMARY :-")),
    pdfLine(1, 142, left(40, "Opening Balance"), left(150, "Debits"), left(250, "Credits"), left(350, "Closing Bal")),
    pdfLine(1, 154, left(40, "10,000.00"), left(150, "10,500.00"), left(250, "25,000.00"), left(350, "24,500.00")),
  );

  it("reads its facts", () => {
    const { transactions, ...facts } = parseStatement(document);
    expect(facts).toEqual({
      kind: "bank",
      bank: "HDFC Bank",
      accountDigits: "5678",
      startDate: "2024-04-01",
      endDate: "2024-04-30",
      openingBalance: 10000,
      closingBalance: 24500,
      reconciled: true,
      balanceMismatches: 0,
    });
    expect(transactions).toHaveLength(3);
  });

  it("reads its rows, leaving out references and value dates", () => {
    expect(parseStatement(document).transactions).toEqual([
      {
        date: "2024-04-01",
        description: "UPI-RAVI KUMAR-ravi@okaxis- PAYMENT FOR BOOKS",
        receiver: "RAVI KUMAR",
        type: "debit",
        amount: 500,
        balance: 9500,
      },
      {
        date: "2024-04-03",
        description: "NEFT CR-ACME CORP",
        receiver: "NEFT CR-ACME CORP",
        type: "credit",
        amount: 25000,
        balance: 34500,
      },
      {
        date: "2024-04-05",
        description: "FD BOOKED 502000123456",
        receiver: "FD BOOKED 502000123456",
        type: "debit",
        amount: 10000,
        balance: 24500,
        fd: "invest",
        fdName: "HDFC FD 3456",
      },
    ]);
  });

  it("is scored as an HDFC Bank statement", () => {
    const scores = STATEMENT_FORMATS.map((format) => [format.id, format.detect(document)]);
    expect(scores).toEqual([
      ["builtin:hdfc-bank", 0.9],
      ["builtin:sbi-bank", 0],
      ["builtin:paytm-bank", 0],
      ["builtin:credit-card", 0],
      ["builtin:generic", 0.55],
    ]);
  });
});

describe("row collection", () => {
  it("returns a statement printed newest first oldest first", () => {
    const document = pdfDocument(
      header(1, 0),
      txn(1, 12, "03/04/2024", "third", { out: "3.00" }),
      txn(1, 24, "02/04/2024", "second", { out: "2.00" }),
      txn(1, 36, "01/04/2024", "first", { out: "1.00" }),
    );
    expect(rows(document).map((row) => row[3])).toEqual(["first", "second", "third"]);
  });

  it("takes the year printed on the line below a date that lacks one", () => {
    const document = pdfDocument(
      pdfLine(
        1,
        0,
        left(40, "Txn Date"),
        left(100, "Description"),
        right(380, "Debit"),
        right(450, "Credit"),
        right(530, "Balance"),
      ),
      txn(1, 12, "01 Apr", "TO TRANSFER-", { out: "100.00", bal: "900.00" }),
      pdfLine(1, 22, left(40, "2024"), left(100, "UPI/DR/4123/Shop")),
    );
    expect(rows(document)).toEqual([["2024-04-01", "debit", 100, "TO TRANSFER- UPI/DR/4123/Shop"]]);
  });

  it.each([
    ["a Dr amount", "500.00 Dr", "Account Statement", "debit"],
    ["a Cr amount", "500.00 Cr", "Account Statement", "credit"],
    ["a plain amount on a card statement", "500.00", "Credit Card Statement  Total Amount Due 500.00", "debit"],
  ])("reads %s in a single amount column", (_name, amount, title, type) => {
    const document = pdfDocument(
      pdfLine(1, 0, left(40, title)),
      pdfLine(1, 20, left(40, "Date"), left(100, "Transaction Details"), right(450, "Amount (in Rs.)")),
      pdfLine(1, 32, left(40, "12/03/2024"), left(100, "SWIGGY BANGALORE"), right(450, amount)),
    );
    expect(rows(document)).toEqual([["2024-03-12", type, 500, "SWIGGY BANGALORE"]]);
  });

  it.each([
    ["a page without a header", false, false, ["NEFT FROM ACME PAYROLL", "ATM"]],
    ["a page that repeats the header", true, false, ["NEFT FROM ACME PAYROLL", "ATM"]],
    ["a page after the row was closed on its own page", true, true, ["NEFT FROM", "ATM"]],
  ])("carries a description over to %s only while the row is open", (_case, repeatHeader, closed, expected) => {
    const document = pdfDocument(
      header(1, 0),
      txn(1, 12, "01/04/2024", "NEFT FROM", { in: "100.00" }),
      ...(closed ? [more(1, 22, "Page 1 of 2")] : []),
      ...(repeatHeader ? [header(2, 0)] : []),
      more(2, 12, "ACME PAYROLL"),
      txn(2, 24, "02/04/2024", "ATM", { out: "50.00" }),
    );
    expect(rows(document).map((row) => row[3])).toEqual(expected);
  });

  it("ignores a letterhead and footer repeated on every page, but not a repeated transaction", () => {
    const page = (n: number, date: string) => [
      pdfLine(n, 0, left(40, "Savings account statement of A Customer")),
      header(n, 12),
      txn(n, 24, date, "Monthly fee", { out: "10.00" }),
      pdfLine(n, 36, left(100, "Customer care 1800 000")),
    ];
    const document = pdfDocument(...page(1, "01/04/2024"), ...page(2, "01/05/2024"));
    expect(rows(document)).toEqual([
      ["2024-04-01", "debit", 10, "Monthly fee"],
      ["2024-05-01", "debit", 10, "Monthly fee"],
    ]);
  });

  it("ends a row at a stop line or a gap, and keeps free text out", () => {
    const document = pdfDocument(
      header(1, 0),
      txn(1, 12, "01/04/2024", "first", { out: "1.00" }),
      more(1, 22, "Page 1 of 2"),
      more(1, 32, "stray"),
      txn(1, 44, "02/04/2024", "second", { out: "2.00" }),
      more(1, 90, "far below"),
    );
    expect(rows(document).map((row) => row[3])).toEqual(["first", "second"]);
  });

  it("gives no rows without a header line", () => {
    const document = pdfDocument(txn(1, 12, "01/04/2024", "first", { out: "1.00" }));
    expect(parseStatement(document).transactions).toEqual([]);
    expect(STATEMENT_FORMATS.map((format) => format.detect(document))).toEqual([0, 0, 0, 0, 0]);
  });
});

describe("statement facts", () => {
  it("names the bank of an IFSC code over a bank mentioned more often", () => {
    const document = pdfDocument(
      pdfLine(1, 0, left(40, "Axis Bank ATM network · Axis Bank rewards")),
      pdfLine(1, 12, left(40, "Branch IFSC HDFC0000123")),
      header(1, 30),
    );
    expect(parseStatement(document).bank).toBe("HDFC Bank");
  });

  it("reads a card statement's digits, due amount, summary box and statement date", () => {
    const document = pdfDocument(
      pdfLine(1, 0, left(40, "SBI Card · Credit Card Statement")),
      pdfLine(1, 12, left(40, "Card Number"), left(200, "Total Amount Due"), left(320, "Last Statement Balance")),
      pdfLine(1, 24, left(40, "XXXX XXXX XXXX 4321"), left(200, "₹ 1,500.00"), left(320, "₹ 0.00")),
      pdfLine(1, 36, left(40, "Statement Date : 11 Mar 2024")),
      pdfLine(1, 50, left(40, "Date"), left(100, "Transaction Details"), right(450, "Amount")),
      pdfLine(1, 62, left(40, "20 Feb"), left(100, "AMAZON"), right(450, "1,700.00")),
      pdfLine(1, 74, left(40, "01 Mar"), left(100, "PAYMENT RECEIVED"), right(450, "200.00 Cr")),
    );
    const { transactions, ...facts } = parseStatement(document);
    expect(facts).toEqual({
      kind: "credit_card",
      bank: "State Bank of India",
      accountDigits: "4321",
      startDate: "2024-02-12",
      endDate: "2024-03-11",
      billingAmount: 1500,
      openingBalance: 0,
      closingBalance: 1500,
      reconciled: true,
      balanceMismatches: 0,
    });
    expect(transactions.map((t) => [t.date, t.type, t.amount])).toEqual([
      ["2024-02-20", "debit", 1700],
      ["2024-03-01", "credit", 200],
    ]);
  });
});

describe("spreadsheet exports", () => {
  it("reads Date, Narration, Withdrawal, Deposit, Balance columns through the same rows", () => {
    const document = sheetDocument([
      "export.csv",
      [
        ["Account No", "XXXXXXXX1234"],
        [],
        ["Date", "Narration", "Withdrawal", "Deposit", "Balance"],
        [new Date(Date.UTC(2024, 3, 1)), "Salary  April", null, 50000, 60000],
        ["02/04/2024", "Rent", "15,000", "", "45,000"],
        ["03/04/2024", "Tea", "20", "-", "44980"],
      ],
    ]);
    expect(rows(document)).toEqual([
      ["2024-04-01", "credit", 50000, "Salary April"],
      ["2024-04-02", "debit", 15000, "Rent"],
      ["2024-04-03", "debit", 20, "Tea"],
    ]);
    const parse = parseStatement(document);
    expect([parse.accountDigits, parse.openingBalance, parse.balanceMismatches]).toEqual(["1234", 10000, 0]);
    expect(
      STATEMENT_FORMATS.filter((format) => format.accepts.includes("sheet")).map((f) => f.detect(document)),
    ).toEqual([0.55]);
  });
});

describe("periods given as labelled rows", () => {
  it("reads From Date and To Date rows of an export", () => {
    const document = sheetDocument([
      "export.xlsx",
      [
        ["From Date", new Date(Date.UTC(2025, 3, 1))],
        ["To Date", new Date(Date.UTC(2025, 3, 30))],
        ["Date", "Description", "Debit", "Credit", "Balance"],
        ["05/04/2025", "Tea", 20, null, 980],
      ],
    ]);
    const parse = parseStatement(document);
    expect([parse.startDate, parse.endDate]).toEqual(["2025-04-01", "2025-04-30"]);
  });
});
