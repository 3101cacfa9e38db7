import { describe, expect, it } from "vitest";
import type { CellValue, Sheet } from "../../document";
import { readInvestmentSheets, sheetKind } from "./read";
import { transactionType } from "./transactions";

const sheet = (name: string, rows: CellValue[][]): Sheet => ({ name, rows });

describe("holding statements", () => {
  it("takes the as-of date from the value column's header and dates every row with it", () => {
    const parse = readInvestmentSheets(
      [
        sheet("Holdings", [
          ["Statement of holdings"],
          [],
          ["Scheme Name", "Folio No.", "Units", "Invested Value", "Value as on 31-Mar-2024"],
          ["Alpha Flexi Cap Fund", "123/45", "1,234.5678", "1,00,000.00", "1,25,000.50"],
          ["Beta Liquid Fund", "", 10.123, 5000, 5100.4],
          ["Total", "", "", "1,05,000.00", "1,30,100.90"],
        ]),
      ],
      "mf_holdings",
    );
    expect(parse.asOf).toBe("2024-03-31");
    expect(parse.rows).toEqual([
      {
        source: "mf_holding",
        name: "Alpha Flexi Cap Fund",
        reference: "123/45",
        type: "invest",
        date: "2024-03-31",
        dateApprox: true,
        investedAmount: 100000,
        currentValue: 125000.5,
        units: 1234.5678,
      },
      {
        source: "mf_holding",
        name: "Beta Liquid Fund",
        type: "invest",
        date: "2024-03-31",
        dateApprox: true,
        investedAmount: 5000,
        currentValue: 5100.4,
        units: 10.123,
      },
    ]);
    expect(parse.checks).toEqual([
      { section: "Holdings / Statement of holdings", field: "invested", stated: 105000, parsed: 105000 },
      { section: "Holdings / Statement of holdings", field: "value", stated: 130100.9, parsed: 130100.9 },
    ]);
  });

  it("reads on past section headings and sub-totals, checking a grand total against every row", () => {
    const parse = readInvestmentSheets(
      [
        sheet("Portfolio", [
          ["Fund", "Cost Value", "Market Value"],
          ["Equity"],
          ["Gamma Fund", 100, 120],
          ["Sub Total", 100, 120],
          [],
          ["Debt"],
          ["Delta Fund", 50, 55],
          ["Delta Fund II", "n/a", 10],
          ["Total:", 150, 175],
          [],
          ["Values as on 30-06-2024 are indicative."],
        ]),
      ],
      "mf_holdings",
    );
    expect(parse.rows.map((row) => row.name)).toEqual(["Gamma Fund", "Delta Fund"]);
    expect(parse.skipped).toBe(1);
    expect(parse.asOf).toBe("2024-06-30");
    expect(parse.checks.map((check) => [check.section, check.field, check.stated, check.parsed])).toEqual([
      ["Portfolio / Equity", "invested", 100, 100],
      ["Portfolio / Equity", "value", 120, 120],
      ["Portfolio / Debt", "invested", 150, 150],
      ["Portfolio / Debt", "value", 175, 175],
    ]);
  });

  it("reads a title merged over the table's width as one title", () => {
    const title = "Holdings as on 05-Apr-2024";
    const parse = readInvestmentSheets(
      [
        sheet("S", [
          [title, title, title],
          ["Scheme", "Invested", "Current Value"],
          ["Fund A", 10, 11],
        ]),
      ],
      "mf_holdings",
    );
    expect(parse.asOf).toBe("2024-04-05");
    expect(parse.rows).toHaveLength(1);
  });
});

describe("transaction statements", () => {
  it.each([
    ["Purchase", "invest"],
    ["SIP Purchase Instalment 3/12", "invest"],
    ["Switch In from Alpha Fund", "invest"],
    ["Switch Out", "redemption"],
    ["Redemption", "redemption"],
    ["Systematic Withdrawal", "redemption"],
    ["Purchase - Reversal", undefined],
    ["Redemption Rejected", undefined],
    ["Dividend Payout", undefined],
  ] as const)("%s is %s", (text, type) => {
    expect(transactionType(text)).toBe(type);
  });

  it("skips charges and rejected lines, and a reversal undoes the line it reverses", () => {
    const parse = readInvestmentSheets(
      [
        sheet("Txns", [
          ["Date", "Scheme Name", "Transaction Type", "Amount (₹)", "Units"],
          ["05-Apr-2024", "Alpha Fund", "Purchase", "10,000.00", "123.4567"],
          ["05-Apr-2024", "Alpha Fund", "*** Stamp Duty ***", "0.50", ""],
          ["10-May-2024", "Alpha Fund", "Purchase", "5,000.00", "60.1"],
          ["14-May-2024", "Alpha Fund", "Purchase - Reversal", "-5,000.00", "-60.1"],
          ["20-Jun-2024", "Alpha Fund", "Redemption", "(2,000.00)", "-20.5"],
          ["21-Jun-2024", "Alpha Fund", "Redemption Rejected", "2,000.00", ""],
        ]),
      ],
      "mf_transactions",
    );
    expect(parse.rows.map((row) => [row.date, row.type, row.investedAmount, row.currentValue, row.units])).toEqual([
      ["2024-04-05", "invest", 10000, 10000, 123.4567],
      ["2024-06-20", "redemption", 2000, 0, 20.5],
    ]);
    expect(parse.skipped).toBe(4);
  });

  it("takes the fund from the heading over its rows when the table has no fund column", () => {
    const parse = readInvestmentSheets(
      [
        sheet("CAS", [
          ["Date", "Transaction", "Amount", "Units", "NAV"],
          ["Alpha Bluechip Fund - Direct Growth (ISIN: INF000A01234)"],
          ["Folio No: 998877 / 12"],
          ["01-Jan-2024", "SIP", "1,000.00", "10.000", "100"],
          ["Beta Gilt Fund"],
          ["02-Feb-2024", "Purchase", "2,500.00", "25.000", "100"],
        ]),
      ],
      "mf_transactions",
    );
    expect(parse.rows.map((row) => [row.name, row.reference, row.date, row.investedAmount])).toEqual([
      ["Alpha Bluechip Fund - Direct Growth", "998877 / 12", "2024-01-01", 1000],
      ["Beta Gilt Fund", "998877 / 12", "2024-02-02", 2500],
    ]);
  });
});

describe("broker P&L statements", () => {
  const pnl = sheet("Equity", [
    ["From Date", "01-04-2024"],
    ["To Date", "31-03-2025"],
    [],
    ["Short Term Trades"],
    ["Scrip Name", "Symbol", "Qty", "Buy Date", "Buy Value", "Sell Date", "Sell Value"],
    ["Alpha Ltd", "ALPHA", 10, "05-Apr-2024", "1,000.00", "05-Sep-2024", "1,200.00"],
    ["Total", "", "", "", "1,000.00", "", "1,200.00"],
    [],
    ["Intraday Trades"],
    ["Scrip Name", "Symbol", "Qty", "Buy Date", "Buy Value", "Sell Date", "Sell Value"],
    ["Beta Ltd", "BETA", 5, "06-Apr-2024", "500.00", "06-Apr-2024", "510.00"],
    [],
    ["Open Holdings as on 31-Mar-2025"],
    ["Stock Name", "ISIN", "Quantity", "Buy Value", "Closing Price"],
    ["Gamma Ltd", "INE000G01010", 4, "400.00", "125.50"],
  ]);

  it("reads dated trades and open holdings, and leaves intraday trades out", () => {
    const parse = readInvestmentSheets([pnl], "tax_pnl");
    expect(parse.kinds).toEqual(["tax_pnl"]);
    expect(parse.rows).toEqual([
      {
        source: "stock_closed",
        name: "Alpha Ltd",
        reference: "ALPHA",
        type: "invest",
        date: "2024-04-05",
        dateApprox: false,
        investedAmount: 1000,
        currentValue: 1200,
        units: 10,
        sold: { date: "2024-09-05", dateApprox: false, amount: 1200 },
      },
      {
        source: "stock_open",
        name: "Gamma Ltd",
        reference: "INE000G01010",
        type: "invest",
        date: "2025-03-31",
        dateApprox: true,
        investedAmount: 400,
        currentValue: 502,
        units: 4,
      },
    ]);
    expect(parse.skipped).toBe(1);
    expect(parse.asOf).toBe("2025-03-31");
  });

  it("gives nothing for a sheet named for another segment", () => {
    expect(sheetKind({ ...pnl, name: "F&O" })).toBeUndefined();
    expect(readInvestmentSheets([{ ...pnl, name: "Intraday" }], "tax_pnl").rows).toEqual([]);
  });

  it("dates undated trades by the statement's period", () => {
    const parse = readInvestmentSheets(
      [
        sheet("PnL", [
          ["To Date", "31/03/2025"],
          ["Stock", "Quantity", "Buy Value", "Sell Value"],
          ["Delta Ltd", 3, 300, 330],
          ["Zeta Ltd", 2, 200, ""],
        ]),
      ],
      "stock_pnl",
    );
    expect(parse.rows.map((row) => [row.source, row.date, row.dateApprox, row.sold])).toEqual([
      ["stock_closed", "2025-03-31", true, { date: "2025-03-31", dateApprox: true, amount: 330 }],
      ["stock_open", "2025-03-31", true, undefined],
    ]);
  });
});

describe("a workbook of several kinds", () => {
  it("reads a holdings sheet beside the transactions as holdings", () => {
    const parse = readInvestmentSheets(
      [
        sheet("Transactions", [
          ["Date", "Fund", "Type", "Amount"],
          ["2024-04-05", "Alpha Fund", "Purchase", 100],
        ]),
        sheet("Holdings", [
          ["Fund Name", "Invested Amount", "Current Value"],
          ["Alpha Fund", 100, 110],
        ]),
      ],
      "mf_transactions",
    );
    expect(parse.kinds).toEqual(["mf_transactions", "mf_holdings"]);
    expect(parse.rows.map((row) => row.source)).toEqual(["mf_transaction", "mf_holding"]);
  });
});

describe("column names platforms and brokers print", () => {
  it("reads a broker's holdings priced by quantity, average price and previous close", () => {
    const parse = readInvestmentSheets(
      [
        sheet("Equity", [
          ["Symbol", "ISIN", "Quantity Available", "Average Price", "Previous Closing Price", "Unrealized P&L"],
          ["ALPHAIND", "INE000A01011", 10, 123.45, 150.5, 270.5],
        ]),
      ],
      "tax_pnl",
    );
    expect(parse.rows).toEqual([
      {
        source: "stock_open",
        name: "ALPHAIND",
        reference: "INE000A01011",
        type: "invest",
        date: "",
        dateApprox: true,
        investedAmount: 1234.5,
        currentValue: 1505,
        units: 10,
      },
    ]);
  });

  it("reads a holdings export with buying and closing values, and trades with entry and exit dates", () => {
    const holdings = readInvestmentSheets(
      [
        sheet("Holdings", [
          ["Stock Name", "ISIN", "Quantity", "Average buy price", "Buying value", "Closing price", "Closing value"],
          ["Beta Ltd", "INE000B01011", 4, 250, 1000, 300, 1200],
        ]),
      ],
      "tax_pnl",
    );
    expect(holdings.rows.map((row) => [row.name, row.investedAmount, row.currentValue])).toEqual([
      ["Beta Ltd", 1000, 1200],
    ]);
    const trades = readInvestmentSheets(
      [
        sheet("Equity", [
          ["Symbol", "ISIN", "Entry Date", "Exit Date", "Quantity", "Buy Value", "Sell Value", "Profit"],
          ["GAMMA", "INE000C01011", "2024-04-02", "2024-11-20", 5, 500, 650, 150],
        ]),
      ],
      "tax_pnl",
    );
    expect(trades.rows.map((row) => [row.source, row.date, row.dateApprox, row.sold])).toEqual([
      ["stock_closed", "2024-04-02", false, { date: "2024-11-20", dateApprox: false, amount: 650 }],
    ]);
  });

  it("dates fund holdings by the NAV date printed on each row", () => {
    const parse = readInvestmentSheets(
      [
        sheet("Valuation", [
          ["Scheme Name", "Folio No", "Unit Balance", "NAV Date", "NAV", "Market Value", "Cost Value"],
          ["Delta Fund", "1/1", 10.5, "28-Mar-2025", 20, 210, 200],
        ]),
      ],
      "mf_holdings",
    );
    expect(parse.asOf).toBe("2025-03-28");
    expect(parse.rows.map((row) => [row.date, row.investedAmount, row.currentValue, row.units])).toEqual([
      ["2025-03-28", 200, 210, 10.5],
    ]);
  });
});

describe("more names of the same columns", () => {
  it.each([
    [["Mutual Fund", "Mkt Value", "Cost"], "mf_holdings"],
    [["Txn Date", "Fund Name", "Buy/Sell", "Txn Amount"], "mf_transactions"],
    [["Date", "Scheme", "Trade Type", "Transaction Amount", "Quantity"], "mf_transactions"],
  ] as const)("%j is a table of %s", (header, kind) => {
    const row = kind === "mf_holdings" ? ["Alpha Fund", 110, 100] : ["2024-04-05", "Alpha Fund", "Buy", 100, 1.5];
    const parse = readInvestmentSheets([sheet("S", [[...header], row])], kind);
    expect(parse.rows).toHaveLength(1);
    expect(parse.rows[0]).toMatchObject({ name: "Alpha Fund", investedAmount: 100 });
  });
});

it("prices closed trades by quantity and per-share prices when the values are not printed", () => {
  const parse = readInvestmentSheets(
    [
      sheet("PnL", [
        ["Scrip Name", "Qty", "Buy Date", "Buy Price", "Sell Date", "Sell Price"],
        ["Eta Ltd", 3, "01/05/2024", "100.50", "01/09/2024", "120.25"],
      ]),
    ],
    "tax_pnl",
  );
  expect(parse.rows.map((row) => [row.investedAmount, row.currentValue, row.sold?.amount, row.sold?.date])).toEqual([
    [301.5, 360.75, 360.75, "2024-09-01"],
  ]);
});

it("tells totals from funds named Total, and leaves out funds held no more", () => {
  const parse = readInvestmentSheets(
    [
      sheet("H", [
        ["Scheme", "Units", "Invested", "Current Value"],
        ["Total Market Index Fund", 10, 100, 120],
        ["Sold Off Fund", 0, 500, 0],
        ["Total Investment", "", 600, 120],
      ]),
    ],
    "mf_holdings",
  );
  expect(parse.rows.map((row) => row.name)).toEqual(["Total Market Index Fund"]);
  expect(parse.skipped).toBe(1);
  expect(parse.checks.map((check) => [check.field, check.stated, check.parsed])).toEqual([
    ["invested", 600, 100],
    ["value", 120, 120],
  ]);
});

it("values a holding by units times NAV when the statement prints no value", () => {
  const parse = readInvestmentSheets(
    [
      sheet("H", [
        ["Holdings as on 31-Mar-2025"],
        ["Fund Name", "Units", "NAV", "Amount Invested"],
        ["Zeta Fund", "12.3456", "45.67", "500.00"],
      ]),
    ],
    "mf_holdings",
  );
  expect(parse.rows.map((row) => [row.name, row.units, row.currentValue, row.investedAmount, row.date])).toEqual([
    ["Zeta Fund", 12.3456, 563.82, 500, "2025-03-31"],
  ]);
});

it("reads a transaction sheet as transactions even when the holdings format is the one chosen", () => {
  const parse = readInvestmentSheets(
    [
      sheet("Holdings", [
        ["Scheme Name", "Invested Value", "Current Value"],
        ["Alpha Fund", 100, 110],
      ]),
      sheet("Transactions", [
        ["Date", "Scheme", "Transaction", "Investment Amount", "Units", "NAV"],
        ["2024-04-05", "Alpha Fund", "Purchase", 100, 1, 100],
      ]),
    ],
    "mf_holdings",
  );
  expect(parse.rows.map((row) => row.source)).toEqual(["mf_holding", "mf_transaction"]);
});
