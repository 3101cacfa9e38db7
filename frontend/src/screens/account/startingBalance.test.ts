import { describe, expect, it } from "vitest";
import type { TxnLine } from "./model";
import { balances } from "./model";
import { STARTING_BALANCE, startingBalanceRow } from "./startingBalance";

const txn = (date: string, type: string, amount: number, description = "UPI"): TxnLine => ({
  id: `${date}-${amount}`,
  accountId: "a1",
  type,
  amount,
  date,
  party: "",
  description,
  category: "",
});

const march = {
  startDate: "2024-03-01",
  openingBalance: 46000,
  transactions: [{ date: "2024-03-02" }, { date: "2024-03-20" }],
};

describe("startingBalanceRow", () => {
  it.each([
    // What the account held before the statement, dated the day before it opens.
    { kind: "bank", parse: march, row: { date: "2024-02-29", type: "credit", amount: 46000 } },
    {
      kind: "bank",
      parse: { ...march, openingBalance: -1250.5 },
      row: { date: "2024-02-29", type: "debit", amount: 1250.5 },
    },
    // A card's previous balance is owed: a debit on the card.
    {
      kind: "credit_card",
      parse: { ...march, openingBalance: 8200 },
      row: { date: "2024-02-29", type: "debit", amount: 8200 },
    },
    // Without a printed start, the day before the first row; 1 January steps back a year.
    {
      kind: "bank",
      parse: { openingBalance: 10, transactions: [{ date: "2025-01-01" }] },
      row: { date: "2024-12-31", type: "credit", amount: 10 },
    },
    { kind: "bank", parse: { ...march, openingBalance: 0 }, row: null },
    { kind: "bank", parse: { ...march, openingBalance: undefined }, row: null },
    { kind: "bank", parse: { openingBalance: 5, transactions: [] }, row: null },
  ] as const)("$kind opening $parse.openingBalance → $row", ({ kind, parse, row }) => {
    const made = startingBalanceRow(kind, parse, []);
    expect(made && { date: made.date, type: made.type, amount: made.amount }).toEqual(row);
    if (made) expect(made.description).toBe(STARTING_BALANCE);
  });

  it.each([
    { what: "an earlier transaction", recorded: [txn("2024-02-10", "credit", 500)] },
    { what: "a starting balance already", recorded: [txn("2024-05-01", "credit", 900, STARTING_BALANCE)] },
  ])("is not made when the account has $what", ({ recorded }) => {
    expect(startingBalanceRow("bank", march, recorded)).toBeNull();
  });

  it("is made when the account only has later rows", () => {
    expect(startingBalanceRow("bank", march, [txn("2024-04-02", "debit", 10)])).not.toBeNull();
  });

  it("leaves the balance at the statement's closing balance", () => {
    const rows = [
      txn("2024-03-02", "debit", 120),
      txn("2024-03-05", "credit", 15000),
      txn("2024-03-20", "debit", 1500),
    ];
    const made = startingBalanceRow(
      "bank",
      { startDate: "2024-03-01", openingBalance: 10000, transactions: rows },
      [],
    )!;
    const all = [...rows, txn(made.date, made.type, made.amount, made.description)];
    const account = { id: "a1", kind: "bank" } as Parameters<typeof balances>[0][number];
    expect(balances([account], all).get("a1")).toBe(23380);
  });
});
