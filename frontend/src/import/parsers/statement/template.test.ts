import { afterEach, describe, expect, it } from "vitest";
import { importTarget, recogniseDocument, resetImportRegistry } from "../../registry";
import { registerStandardTargets } from "../../targets";
import { pdfDocument, pdfLine } from "../../testing/documents";
import { installStatementReading } from "./formats";
import { statementFromTemplate } from "./template";
import { okValue } from "../../testing/outcomes";

const values = (fields: Record<string, string>, rows: Record<string, string>[]) => ({ fields, rows });

describe("statements read by a taught format", () => {
  it("reads a bank statement's fields and rows", () => {
    const parse = statementFromTemplate(
      values(
        {
          bank: " hdfc bank ltd ",
          accountDigits: "A/c 50100012345678",
          startDate: "01/04/2024",
          endDate: "30 Apr 2024",
          openingBalance: "Rs. 1,000.00",
          closingBalance: "1,450.00",
        },
        [
          { date: "01/04/2024", description: "Salary   credit", credit: "500.00" },
          { date: "on 02-04-2024", description: "Tea", amount: "50.00", drcr: " Dr" },
          { date: "03/04/2024", description: "Both", debit: "1.00", credit: "1.00" },
          { date: "no date", description: "Lost", debit: "1.00" },
        ],
      ),
    );
    expect(parse).toEqual({
      kind: "bank",
      bank: "HDFC Bank",
      accountDigits: "5678",
      startDate: "2024-04-01",
      endDate: "2024-04-30",
      openingBalance: 1000,
      closingBalance: 1450,
      transactions: [
        { date: "2024-04-01", description: "Salary credit", receiver: "Salary credit", type: "credit", amount: 500 },
        { date: "2024-04-02", description: "Tea", receiver: "Tea", type: "debit", amount: 50 },
      ],
      reconciled: true,
      balanceMismatches: 0,
    });
  });

  it("makes a card statement of one with a total due, its end date the statement date", () => {
    const parse = statementFromTemplate(
      values({ bank: "Acme Card Co", billingAmount: "(2,000.00)", endDate: "15/03/2024" }, [
        { date: "20 Feb", description: "Shop", amount: "2,000.00" },
        { date: "01/03/2024", description: "Payment", amount: "500.00 Cr" },
      ]),
    );
    expect(parse).toMatchObject({
      kind: "credit_card",
      bank: "Acme Card Co",
      billingAmount: 2000,
      startDate: "2024-02-16",
      endDate: "2024-03-15",
    });
    expect(parse.transactions.map((txn) => [txn.date, txn.type, txn.amount])).toEqual([
      ["2024-02-20", "debit", 2000],
      ["2024-03-01", "credit", 500],
    ]);
  });
});

describe("installing statement reading", () => {
  afterEach(resetImportRegistry);

  it("recognises a statement and gives taught formats the statement reader", async () => {
    registerStandardTargets();
    installStatementReading();
    const document = pdfDocument(
      pdfLine(1, 0, [40, 200, "State Bank of India"]),
      pdfLine(
        1,
        12,
        [40, 20, "Txn Date"],
        [100, 40, "Description"],
        [300, 20, "Debit"],
        [360, 20, "Credit"],
        [420, 30, "Balance"],
      ),
      pdfLine(1, 24, [40, 40, "01/04/2024"], [100, 40, "Coffee"], [300, 20, "50.00"], [420, 30, "950.00"]),
    );
    const recognised = okValue(await recogniseDocument("account_statement", document));
    expect(recognised?.format.id).toBe("builtin:sbi-bank");
    expect(
      importTarget("account_statement")?.fromTemplate(
        values({}, [{ date: "01/04/2024", description: "x", debit: "1.00" }]),
      ),
    ).toMatchObject({
      transactions: [{ date: "2024-04-01", amount: 1 }],
    });
  });
});
