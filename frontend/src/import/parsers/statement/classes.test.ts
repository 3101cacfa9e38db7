// One small document for each way statements of layouts never seen before were misread: each
// shows the fault alone, and the reading it must give.
import { describe, expect, it } from "vitest";
import { holdsNoText } from "../../document";
import { readPdfLines } from "../../pdf";
import { pdfDocument, pdfLine } from "../../testing/documents";
import { writePdf } from "../../../../scripts/statement-fixtures/pdf";
import { parseStatement } from "./parse";

type Cell = [number, number, string];
const width = (text: string) => text.length * 4;
const left = (x: number, text: string): Cell => [x, width(text), text];
const right = (edge: number, text: string): Cell => [edge - width(text), width(text), text];
const rows = (lines: Parameters<typeof pdfDocument>) =>
  parseStatement(pdfDocument(...lines)).transactions.map((txn) => [txn.date, txn.type, txn.amount, txn.description]);

const bankHeader = (y: number) =>
  pdfLine(
    1,
    y,
    left(40, "Date"),
    left(110, "Narration"),
    right(400, "Withdrawal"),
    right(470, "Deposit"),
    right(540, "Balance"),
  );

describe("rows a table reader must find", () => {
  it.each<[string, ReturnType<typeof pdfLine>[], (string | number)[][]]>([
    [
      "a Dr/Cr column after the amount and another after the balance",
      [
        pdfLine(
          1,
          0,
          left(40, "Date"),
          left(110, "Particulars"),
          right(380, "Amount"),
          left(390, "Dr/Cr"),
          right(500, "Balance"),
          left(510, "Dr/Cr"),
        ),
        pdfLine(
          1,
          12,
          left(40, "01/04/2025"),
          left(110, "Salary"),
          right(380, "5,000.00"),
          left(390, "CR"),
          right(500, "15,000.00"),
          left(510, "CR"),
        ),
        pdfLine(
          1,
          24,
          left(40, "02/04/2025"),
          left(110, "Rent"),
          right(380, "8,000.00"),
          left(390, "DR"),
          right(500, "7,000.00"),
          left(510, "CR"),
        ),
      ],
      [
        ["2025-04-01", "credit", 5000, "Salary"],
        ["2025-04-02", "debit", 8000, "Rent"],
      ],
    ],
    [
      "a date wrapped in a narrow column, the year on the next line",
      [
        bankHeader(0),
        pdfLine(1, 12, left(40, "01/04/"), left(110, "Grocer"), right(400, "250.00"), right(540, "750.00")),
        pdfLine(1, 22, left(40, "2025")),
        pdfLine(1, 34, left(40, "03/04/202"), left(110, "Chemist"), right(400, "50.00"), right(540, "700.00")),
        pdfLine(1, 44, left(40, "5")),
      ],
      [
        ["2025-04-01", "debit", 250, "Grocer"],
        ["2025-04-03", "debit", 50, "Chemist"],
      ],
    ],
    [
      "dates with spaced slashes",
      [
        bankHeader(0),
        pdfLine(1, 12, left(40, "23 / 06 / 2025"), left(110, "Tea"), right(400, "20.00"), right(540, "980.00")),
      ],
      [["2025-06-23", "debit", 20, "Tea"]],
    ],
    [
      "signed amounts in separate debit and credit columns",
      [
        bankHeader(0),
        pdfLine(1, 12, left(40, "01/04/2025"), left(110, "Refund"), right(470, "+1,500.00"), right(540, "2,500.00")),
        pdfLine(1, 24, left(40, "02/04/2025"), left(110, "Bill"), right(400, "-300.00"), right(540, "2,200.00")),
      ],
      [
        ["2025-04-01", "credit", 1500, "Refund"],
        ["2025-04-02", "debit", 300, "Bill"],
      ],
    ],
    [
      "whole rupees and paise alone under the money columns",
      [
        bankHeader(0),
        pdfLine(1, 12, left(40, "01/04/2025"), left(110, "Transfer in"), right(470, "10000"), right(540, "10140")),
        pdfLine(1, 24, left(40, "02/04/2025"), left(110, "Fee"), right(400, "140"), right(540, "10000")),
        pdfLine(1, 36, left(40, "30/04/2025"), left(110, "Interest"), right(470, ".83"), right(540, "10000.83")),
      ],
      [
        ["2025-04-01", "credit", 10000, "Transfer in"],
        ["2025-04-02", "debit", 140, "Fee"],
        ["2025-04-30", "credit", 0.83, "Interest"],
      ],
    ],
    [
      "an amount wrapped onto the next line",
      [
        bankHeader(0),
        pdfLine(
          1,
          12,
          left(40, "01/04/2025"),
          left(110, "Plot sale"),
          right(470, "1,88,144.0"),
          right(540, "1,98,144.00"),
        ),
        pdfLine(1, 22, right(470, "0")),
      ],
      [["2025-04-01", "credit", 188144, "Plot sale"]],
    ],
    [
      "the amounts on the line under the date",
      [
        bankHeader(0),
        pdfLine(1, 12, left(40, "01/04/2025"), left(110, "Electricity")),
        pdfLine(1, 22, left(110, "bill"), right(400, "1,200.00"), right(540, "8,800.00")),
      ],
      [["2025-04-01", "debit", 1200, "Electricity bill"]],
    ],
    [
      "a type column before the narration, the date on the row's second line and a dash for the empty side",
      [
        pdfLine(
          1,
          0,
          left(40, "Date"),
          left(100, "Type"),
          left(150, "Description"),
          right(400, "Debit"),
          right(470, "Credit"),
          right(540, "Balance"),
        ),
        pdfLine(
          1,
          12,
          left(100, "TRF"),
          left(150, "Salary for"),
          right(400, "-"),
          right(470, "40,000.00"),
          right(540, "45,000.00"),
        ),
        pdfLine(1, 22, left(40, "01/04/2025"), left(150, "March")),
        pdfLine(
          1,
          36,
          left(100, "UPI"),
          left(150, "Grocer"),
          right(400, "1,000.00"),
          right(470, "-"),
          right(540, "44,000.00"),
        ),
        pdfLine(1, 46, left(40, "02/04/2025")),
      ],
      [
        ["2025-04-01", "credit", 40000, "Salary for March"],
        ["2025-04-02", "debit", 1000, "Grocer"],
      ],
    ],
    [
      "a serial number run into the date once it has three digits",
      [
        pdfLine(
          1,
          0,
          left(20, "Sr."),
          left(40, "Date"),
          left(110, "Narration"),
          right(400, "Withdrawal"),
          right(540, "Balance"),
        ),
        pdfLine(1, 12, [20, 60, "100 01/04/2025"], left(110, "Cab"), right(400, "300.00"), right(540, "700.00")),
        pdfLine(1, 24, [20, 60, "101 02/04/2025"], left(110, "Lunch"), right(400, "200.00"), right(540, "500.00")),
      ],
      [
        ["2025-04-01", "debit", 300, "Cab"],
        ["2025-04-02", "debit", 200, "Lunch"],
      ],
    ],
    [
      "a wrapped value date and a reference on the narration's second line",
      [
        pdfLine(
          1,
          0,
          left(40, "Date"),
          left(110, "Narration"),
          left(250, "Ref No"),
          left(320, "Value Dt"),
          right(470, "Debit"),
          right(540, "Balance"),
        ),
        pdfLine(
          1,
          12,
          left(40, "01/04/2025"),
          left(110, "NEFT to"),
          left(250, "884422"),
          left(320, "01/04/"),
          right(470, "900.00"),
          right(540, "100.00"),
        ),
        pdfLine(1, 22, left(110, "landlord"), left(250, "991"), left(320, "2025")),
      ],
      [["2025-04-01", "debit", 900, "NEFT to landlord"]],
    ],
  ])("%s", (_name, lines, expected) => {
    expect(rows(lines)).toEqual(expected);
  });
});

describe("statements a card reader must find", () => {
  const summary = [
    pdfLine(1, 0, left(40, "Vantage Bank"), left(300, "Statement for your Platinum Card")),
    pdfLine(1, 12, left(40, "Card Number : XXXX XXXX XXXX 9876"), left(300, "Payment Due Date : 05 Jan 2025")),
    pdfLine(1, 24, left(40, "Statement Period : 16 Nov 2024 to 15 Dec 2024")),
    pdfLine(
      1,
      40,
      left(40, "Previous Balance"),
      left(160, "Payments/Credits"),
      left(280, "Purchases/Debits"),
      left(400, "Total Amount Due"),
    ),
    pdfLine(1, 52, left(40, "2,000.00"), left(160, "2,000.00"), left(280, "1,350.00"), left(400, "1,350.00")),
    pdfLine(1, 64, left(40, "Minimum Amount Due"), left(160, "100.00")),
    pdfLine(1, 80, left(40, "Date"), left(110, "Transaction Details"), right(450, "Amount (Rs.)")),
  ];
  it("reads one that never says credit card, dated without a year, its box reconciling it", () => {
    const parse = parseStatement(
      pdfDocument(
        ...summary,
        pdfLine(1, 92, left(40, "November 20"), left(110, "PAYMENT RECEIVED"), right(450, "2,000.00 Cr")),
        pdfLine(1, 104, left(40, "December 2"), left(110, "BOOK STORE"), right(450, "1,350.00")),
      ),
    );
    const { transactions, ...facts } = parse;
    expect(facts).toMatchObject({
      kind: "credit_card",
      accountDigits: "9876",
      startDate: "2024-11-16",
      endDate: "2024-12-15",
      openingBalance: 2000,
      closingBalance: 1350,
      billingAmount: 1350,
      reconciled: true,
    });
    expect(transactions.map((txn) => [txn.date, txn.type, txn.amount])).toEqual([
      ["2024-11-20", "credit", 2000],
      ["2024-12-02", "debit", 1350],
    ]);
  });

  it("leaves a worked example in the terms out of the rows", () => {
    const parse = parseStatement(
      pdfDocument(
        ...summary,
        pdfLine(1, 92, left(40, "02/12/2024"), left(110, "BOOK STORE"), right(450, "1,350.00")),
        pdfLine(1, 104, left(40, "20/11/2024"), left(110, "PAYMENT RECEIVED"), right(450, "2,000.00 Cr")),
        pdfLine(2, 0, left(40, "Illustration of interest charges")),
        pdfLine(2, 12, left(40, "Date"), left(110, "Transaction Details"), right(450, "Amount (Rs.)")),
        pdfLine(2, 24, left(40, "10/01/2024"), left(110, "Purchase"), right(450, "10,000.00")),
      ),
    );
    expect(parse.transactions.map((txn) => txn.description)).toEqual(["PAYMENT RECEIVED", "BOOK STORE"]);
    expect(parse.reconciled).toBe(true);
  });
});

describe("header facts read where they are printed", () => {
  const table = [
    bankHeader(100),
    pdfLine(1, 112, left(40, "05/04/2025"), left(110, "Cash deposit"), right(470, "500.00"), right(540, "1,500.00")),
    pdfLine(1, 124, left(40, "20/04/2025"), left(110, "ATM"), right(400, "200.00"), right(540, "1,300.00")),
    pdfLine(1, 136, left(110, "Total"), right(400, "200.00"), right(470, "500.00")),
  ];
  it("takes the printed period over the rows' dates, and a statement date beside it for nothing", () => {
    const parse = parseStatement(
      pdfDocument(
        pdfLine(1, 40, left(40, "Period : 01/04/2025 To 30/04/2025"), left(300, "Statement Date : 02/05/2025")),
        ...table,
      ),
    );
    expect([parse.startDate, parse.endDate]).toEqual(["2025-04-01", "2025-04-30"]);
  });

  it("names the bank its letterhead prints over the sponsor bank of its IFSC prefix", () => {
    const parse = parseStatement(
      pdfDocument(
        pdfLine(1, 0, left(40, "Vidarbha Urban Co-operative Bank Ltd")),
        pdfLine(1, 20, left(40, "IFSC : ICIC00VUCB1")),
        ...table,
      ),
    );
    expect(parse.bank).toBe("Vidarbha Urban Co-operative Bank");
  });

  it("takes the account digits from the account number, not a customer id beside it", () => {
    const parse = parseStatement(
      pdfDocument(pdfLine(1, 20, left(40, "Customer ID : 44556677"), left(300, "A/c No. : XXXXXXXX1234")), ...table),
    );
    expect(parse.accountDigits).toBe("1234");
  });

  it("takes the closing balance from the last balance, never from a totals line", () => {
    const parse = parseStatement(pdfDocument(pdfLine(1, 20, left(40, "Opening Balance : 1,000.00")), ...table));
    expect([parse.openingBalance, parse.closingBalance, parse.reconciled]).toEqual([1000, 1300, true]);
  });
});

describe("a scan", () => {
  it("holds no readable text, so it is told apart from a layout nobody taught", async () => {
    const scanned = { type: "pdf" as const, lines: await readPdfLines(writePdf([[]])) };
    expect(holdsNoText(scanned)).toBe(true);
    expect(holdsNoText(pdfDocument(pdfLine(1, 0, left(40, "Shopping list"))))).toBe(false);
  });
});
