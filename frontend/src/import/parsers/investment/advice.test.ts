import { describe, expect, it } from "vitest";
import { pdfDocument, pdfLine } from "../../testing/documents";
import { addTenure, depositAdviceFromTemplate, depositAdviceScore, readDepositAdvice } from "./advice";
import { investmentFromTemplate } from "./template";

describe("readDepositAdvice", () => {
  it("reads values after a label, in the next cell and in the cell below", () => {
    const advice = readDepositAdvice([
      pdfLine(1, 0, [40, 120, "KOTAK MAHINDRA BANK LTD"]),
      pdfLine(1, 20, [40, 150, "Fixed Deposit Advice"]),
      pdfLine(1, 40, [40, 100, "Deposit Amount (Rs.)"], [200, 80, "1,50,000.00"]),
      pdfLine(1, 60, [40, 90, "Value Date: 05-Apr-2024"], [300, 90, "Rate of Interest"]),
      pdfLine(1, 72, [300, 60, "7.25 % p.a."]),
      pdfLine(1, 90, [40, 90, "Maturity Amount"], [300, 90, "Maturity Date"]),
      pdfLine(1, 102, [40, 80, "Rs. 1,61,234.56"], [300, 70, "05/04/2025"]),
    ]);
    expect(advice).toEqual({
      bank: "Kotak Mahindra Bank Ltd",
      principal: 150000,
      startDate: "2024-04-05",
      interestRate: 7.25,
      maturityAmount: 161234.56,
      maturityDate: "2025-04-05",
    });
  });

  it("works out the maturity date from the start and a tenure of 1 Year 6 Months", () => {
    const advice = readDepositAdvice([
      pdfLine(1, 0, [40, 100, "Axis Bank"]),
      pdfLine(1, 20, [40, 100, "Date of Deposit"], [200, 80, "31-08-2024"]),
      pdfLine(1, 40, [40, 100, "Tenure"], [200, 80, "1 Year 6 Months"]),
      pdfLine(1, 60, [40, 100, "Principal"], [200, 80, "25,000"]),
    ]);
    expect(advice.maturityDate).toBe("2026-03-03");
    expect(addTenure("2024-01-31", { months: 1, days: 0 })).toBe("2024-03-02");
    expect(addTenure("2024-04-05", { months: 18, days: 10 })).toBe("2025-10-15");
  });

  it("does not take the principal from a maturity amount line, and an empty advice is empty", () => {
    const advice = readDepositAdvice([pdfLine(1, 0, [40, 200, "Amount on Maturity"], [300, 80, "1,10,000.00"])]);
    expect(advice).toEqual({ maturityAmount: 110000 });
    expect(readDepositAdvice([pdfLine(1, 0, [40, 100, "Nothing to see"])])).toEqual({});
  });

  it.each([
    [["Maturity Date 05-04-2025", "Deposit Date 05-04-2024", "Fixed Deposit receipt"], 0.6],
    [["Maturity Date 05-04-2025", "Deposit Date 05-04-2024", "Principal 1000", "Maturity Value 1100"], 0.7],
    [["Deposit Date 05-04-2024", "Principal 1000"], 0],
    [["Maturity Date 05-04-2025"], 0],
  ])("scores %j as %d", (texts, score) => {
    expect(depositAdviceScore(pdfDocument(...texts.map((text, i) => pdfLine(1, i * 12, [40, 200, text]))))).toBeCloseTo(
      score,
    );
  });
});

describe("taught formats", () => {
  it("reads a deposit advice's fields, leaving out what is missing", () => {
    expect(
      depositAdviceFromTemplate({
        fields: {
          bank: " Example Bank ",
          principal: "₹ 1,00,000",
          maturityDate: "Matures on 5 Apr 2026",
          rate: "7.10% p.a.",
        },
        rows: [],
      }),
    ).toEqual({ bank: "Example Bank", principal: 100000, maturityDate: "2026-04-05", interestRate: 7.1 });
  });

  it("reads holdings without a type and transactions with one, dating rows by the as-of date", () => {
    const parse = investmentFromTemplate({
      fields: { asOf: "Values as on 31/03/2025" },
      rows: [
        { name: "Alpha Fund", amount: "10,000", currentValue: "12,500.50", units: "100.1234" },
        { name: "Beta Fund", type: "SIP", amount: "1,000", date: "05-Apr-2024" },
        { name: "Beta Fund", type: "Redemption", amount: "500" },
        { name: "Beta Fund", amount: "-250" },
        { name: "Beta Fund", type: "Purchase - Rejected", amount: "100" },
        { name: "", amount: "100" },
      ],
    });
    expect(parse.kinds).toEqual(["mf_holdings", "mf_transactions"]);
    expect(parse.asOf).toBe("2025-03-31");
    expect(parse.skipped).toBe(2);
    expect(
      parse.rows.map((row) => [row.source, row.type, row.date, row.dateApprox, row.investedAmount, row.currentValue]),
    ).toEqual([
      ["mf_holding", "invest", "2025-03-31", true, 10000, 12500.5],
      ["mf_transaction", "invest", "2024-04-05", false, 1000, 1000],
      ["mf_transaction", "redemption", "2025-03-31", true, 500, 0],
      ["mf_transaction", "redemption", "2025-03-31", true, 250, 0],
    ]);
  });
});
