// Real layouts that bend the general rules: columns before the date, codes after the balance,
// column titles on two lines, and amounts that carry their direction in odd ways.
import { describe, expect, it } from "vitest";
import { pdfDocument, pdfLine, sheetDocument } from "../../testing/documents";
import { headerRole } from "./layout";
import { parseStatement } from "./parse";

type Cell = [number, number, string];
const width = (text: string) => text.length * 4;
const left = (x: number, text: string): Cell => [x, width(text), text];
const right = (edge: number, text: string): Cell => [edge - width(text), width(text), text];

const read = (...lines: Parameters<typeof pdfDocument>) =>
  parseStatement(pdfDocument(...lines)).transactions.map(({ date, type, amount, description, balance }) => ({
    date,
    type,
    amount,
    description,
    ...(balance === undefined ? {} : { balance }),
  }));

describe("columns around the table", () => {
  it("starts rows after a serial-number column and keeps the number out of the description", () => {
    expect(
      read(
        pdfLine(
          1,
          0,
          left(10, "Sl No"),
          left(40, "Date"),
          left(100, "Description"),
          right(380, "Withdrawal (Dr)"),
          right(450, "Deposit (Cr)"),
          right(530, "Balance"),
        ),
        pdfLine(
          1,
          12,
          right(25, "1"),
          left(40, "01-04-2024"),
          left(100, "Grocer"),
          right(380, "250.00"),
          right(530, "750.00"),
        ),
        pdfLine(
          1,
          24,
          right(25, "2"),
          left(40, "02-04-2024"),
          left(100, "Refund"),
          right(450, "50.00"),
          right(530, "800.00"),
        ),
      ),
    ).toEqual([
      { date: "2024-04-01", type: "debit", amount: 250, description: "Grocer", balance: 750 },
      { date: "2024-04-02", type: "credit", amount: 50, description: "Refund", balance: 800 },
    ]);
  });

  it("starts numbered rows of a spreadsheet", () => {
    const document = sheetDocument([
      "export.xlsx",
      [
        ["S.No.", "Date", "Particulars", "Debit", "Credit", "Balance"],
        [1, "01/04/2024", "Tea", 20, null, 980],
        [2, "02/04/2024", "Refund", null, 20, 1000],
      ],
    ]);
    expect(parseStatement(document).transactions.map((txn) => [txn.date, txn.description])).toEqual([
      ["2024-04-01", "Tea"],
      ["2024-04-02", "Refund"],
    ]);
  });

  it("leaves codes after the balance, dashes in empty columns and ids under untitled columns out", () => {
    expect(
      read(
        pdfLine(
          1,
          0,
          left(10, "Tran Id"),
          left(60, "Tran Date"),
          left(110, "Particulars"),
          left(260, "Tran Type"),
          right(380, "Debit"),
          right(450, "Credit"),
          right(530, "Balance"),
          left(540, "Init. Br"),
        ),
        pdfLine(
          1,
          12,
          left(10, "S812345"),
          left(60, "01-04-2024"),
          left(110, "NEFT SALARY"),
          left(260, "TFR01"),
          right(380, "-"),
          right(450, "5,000.00"),
          right(530, "6,000.00"),
          left(545, "0123"),
        ),
      ),
    ).toEqual([{ date: "2024-04-01", type: "credit", amount: 5000, description: "NEFT SALARY", balance: 6000 }]);
  });

  it("keeps a description that starts left of its centred title, after a cheque column", () => {
    expect(
      read(
        pdfLine(
          1,
          0,
          left(40, "Date"),
          left(100, "Cheque No."),
          left(200, "Description"),
          left(300, "Mode"),
          right(450, "Debit"),
          right(530, "Balance"),
        ),
        pdfLine(
          1,
          12,
          left(40, "01/04/2024"),
          left(100, "000123"),
          left(150, "Paid to the electricity board"),
          left(300, "NEFT"),
          right(450, "40.00"),
          right(530, "60.00"),
        ),
        pdfLine(
          1,
          24,
          left(40, "02/04/2024"),
          left(150, "Cash"),
          left(300, "ATM"),
          right(450, "10.00"),
          right(530, "50.00"),
        ),
      ).map((row) => row.description),
    ).toEqual(["Paid to the electricity board", "Cash"]);
  });

  it("leaves out untitled columns right of the description, also on wrapped lines", () => {
    expect(
      read(
        pdfLine(
          1,
          0,
          left(10, "Txn No."),
          left(60, "Txn Date"),
          left(110, "Description"),
          left(230, "Branch Name"),
          right(380, "Dr Amount"),
          right(450, "Cr Amount"),
          right(530, "Balance"),
        ),
        pdfLine(
          1,
          12,
          left(10, "S81"),
          left(60, "01-04-2024"),
          left(110, "NEFT-ACME"),
          left(230, "NEW DELHI"),
          right(450, "5,000.00"),
          right(530, "6,000.00"),
        ),
        pdfLine(1, 22, left(110, "SALARY APRIL"), left(230, "MAIN BRANCH")),
      ),
    ).toEqual([
      { date: "2024-04-01", type: "credit", amount: 5000, description: "NEFT-ACME SALARY APRIL", balance: 6000 },
    ]);
  });

  it("merges column titles printed on two lines", () => {
    expect(
      read(
        pdfLine(
          1,
          0,
          left(40, "Txn"),
          left(80, "Value"),
          left(130, "Description"),
          right(380, "Withdrawal"),
          right(450, "Deposit"),
          right(530, "Closing"),
        ),
        pdfLine(
          1,
          9,
          left(40, "Date"),
          left(80, "Date"),
          right(380, "Amt."),
          right(450, "Amt."),
          right(530, "Balance"),
        ),
        pdfLine(
          1,
          22,
          left(40, "01/04/24"),
          left(80, "02/04/24"),
          left(130, "Cheque deposit"),
          right(450, "300.00"),
          right(530, "1,300.00"),
        ),
      ),
    ).toEqual([{ date: "2024-04-01", type: "credit", amount: 300, description: "Cheque deposit", balance: 1300 }]);
  });

  it("prefers the transaction date over a value date printed before it", () => {
    expect(
      read(
        pdfLine(
          1,
          0,
          left(10, "S No."),
          left(40, "Value Date"),
          left(100, "Transaction Date"),
          left(160, "Transaction Remarks"),
          right(450, "Amount"),
          right(530, "Balance"),
        ),
        pdfLine(
          1,
          12,
          right(20, "1"),
          left(40, "02/04/2024"),
          left(100, "01/04/2024"),
          left(160, "Interest"),
          right(450, "12.00 Cr"),
          right(530, "112.00"),
        ),
      ).map((row) => row.date),
    ).toEqual(["2024-04-01"]);
  });
});

describe("directions written beside amounts", () => {
  const header = pdfLine(
    1,
    0,
    left(40, "Date"),
    left(100, "Remarks"),
    right(450, "Amount (Rs.)"),
    right(530, "Balance (Rs.)"),
  );

  it.each([
    ["a suffix glued to the amount", ["500.00Dr"], ["1,500.00Cr"]],
    ["a bracketed suffix", ["500.00 (Dr)"], ["1,500.00 (Cr)"]],
    ["a suffix in a cell of its own", ["500.00", "Dr"], ["1,500.00", "Cr"]],
    ["a capital D after the amount", ["500.00 D"], ["1,500.00"]],
  ])("reads %s", (_name, amount, balance) => {
    const cells: Cell[] = [left(40, "01/04/2024"), left(100, "ATM cash")];
    cells.push(right(450, amount[0]!), ...(amount[1] ? [left(455, amount[1])] : []));
    cells.push(right(530, balance[0]!), ...(balance[1] ? [left(535, balance[1])] : []));
    expect(read(header, pdfLine(1, 12, ...cells))).toEqual([
      { date: "2024-04-01", type: "debit", amount: 500, description: "ATM cash", balance: 1500 },
    ]);
  });

  it("does not take a balance's Cr for the row's direction", () => {
    const rows = read(
      pdfLine(
        1,
        0,
        left(40, "Date"),
        left(100, "Remarks"),
        right(380, "Debit"),
        right(450, "Credit"),
        right(530, "Balance"),
      ),
      pdfLine(1, 12, left(40, "01/04/2024"), left(100, "Opening Balance"), right(530, "2,000.00"), left(535, "Cr")),
      pdfLine(
        1,
        24,
        left(40, "02/04/2024"),
        left(100, "Bill"),
        right(380, "500.00"),
        right(530, "1,500.00"),
        left(535, "Cr"),
      ),
    );
    expect(rows).toEqual([{ date: "2024-04-02", type: "debit", amount: 500, description: "Bill", balance: 1500 }]);
  });

  it("reads a Dr/Cr column after the amount for the row and one after the balance for the balance", () => {
    const rows = read(
      pdfLine(
        1,
        0,
        left(40, "Date"),
        left(100, "Description"),
        right(330, "Amount"),
        left(340, "Dr / Cr"),
        right(450, "Balance"),
        left(460, "Dr / Cr"),
      ),
      pdfLine(
        1,
        12,
        left(40, "01/04/2024"),
        left(100, "Rent"),
        right(330, "400.00"),
        left(340, "DR"),
        right(450, "100.00"),
        left(460, "CR"),
      ),
      pdfLine(
        1,
        24,
        left(40, "02/04/2024"),
        left(100, "Salary"),
        right(330, "900.00"),
        left(340, "CR"),
        right(450, "1,000.00"),
        left(460, "CR"),
      ),
    );
    expect(rows.map((row) => [row.type, row.balance])).toEqual([
      ["debit", 100],
      ["credit", 1000],
    ]);
  });

  it("reads Debit and Credit spelt out under a Type column", () => {
    const rows = read(
      pdfLine(1, 0, left(40, "Date"), left(100, "Remarks"), left(300, "Type"), right(450, "Amount")),
      pdfLine(1, 12, left(40, "01/04/2024"), left(100, "Salary"), left(300, "Credit"), right(450, "900.00")),
      pdfLine(1, 24, left(40, "02/04/2024"), left(100, "Rent"), left(300, "Debit"), right(450, "400.00")),
    );
    expect(rows.map((row) => [row.type, row.description])).toEqual([
      ["credit", "Salary"],
      ["debit", "Rent"],
    ]);
  });

  it.each([
    ["Debit/Credit", "amount"],
    ["Cheque Details", "ref"],
    ["Transaction Details", "desc"],
    ["Amount (Dr/Cr)", "amount"],
    ["Withdrawal (Dr)", "debit"],
    ["Deposit (Cr)", "credit"],
    ["Dr / Cr", "drcr"],
    ["Closing Bal", "balance"],
    ["Value Dt", "valueDate"],
    ["Chq./Ref.No.", "ref"],
  ])("a column titled %j holds %s", (title, role) => {
    expect(headerRole(title)).toBe(role);
  });
});
