import { describe, expect, it } from "vitest";
import type { BankAccount, CreditCard } from "../../core/types";
import { type AccountLine, type TxnLine, balances, bankLine, cardLine } from "./model";
import { cardsNote, entriesNote, limitUse, monthlySeries, overviewTotals } from "./totals";

const bank = (id: string): AccountLine => bankLine({ id, name: id, bank: "HDFC Bank", type: "savings" } as BankAccount);
const card = (id: string, limit: number): AccountLine =>
  cardLine({ id, name: id, bank: "ICICI Bank", type: "visa", limit } as CreditCard);
let n = 0;
const txn = (accountId: string, type: string, amount: number, date: string): TxnLine => ({
  id: `t${++n}`,
  accountId,
  type,
  amount,
  date,
  party: "x",
  description: "",
  category: "",
});
const OPEN = { first: null, last: null };

describe("balances", () => {
  // Two debits making 500 and a credit of 200.
  it("a card owes its debits less its credits; a bank account holds the reverse", () => {
    const accounts = [bank("b"), card("c", 0)];
    const rows = ["b", "c"].flatMap((id) => [
      txn(id, "debit", 200, "2025-01-01"),
      txn(id, "debit", 300, "2025-01-02"),
      txn(id, "credit", 200, "2025-01-03"),
    ]);
    const result = balances(accounts, rows);
    expect(result.get("c")).toBe(300);
    expect(result.get("b")).toBe(-300);
  });

  it("rows of an unknown account or type change nothing", () => {
    const result = balances(
      [bank("b")],
      [txn("gone", "credit", 50, "2025-01-01"), txn("b", "refund", 70, "2025-01-01")],
    );
    expect([...result]).toEqual([["b", 0]]);
  });
});

describe("limitUse", () => {
  it.each<[number, number, { percent: number; tone: string } | null]>([
    [45000, 150000, { percent: 30, tone: "good" }],
    [46000, 150000, { percent: 31, tone: "warn" }],
    [75000, 150000, { percent: 50, tone: "warn" }],
    [75001, 150000, { percent: 50, tone: "bad" }],
    [-2000, 100000, { percent: -2, tone: "good" }],
    [5000, 0, null],
  ])("%d of %d", (outstanding, limit, expected) => {
    expect(limitUse(outstanding, limit)).toEqual(expected);
  });
});

describe("overviewTotals", () => {
  it("sums bank credits and debits in range, balances over all time, and card limits", () => {
    const accounts = [bank("b1"), bank("b2"), card("c1", 100000), card("c2", 50000)];
    const rows = [
      txn("b1", "credit", 1000, "2025-05-01"),
      txn("b2", "credit", 500, "2025-05-20"),
      txn("b1", "credit", 9999, "2024-01-01"), // out of range: balance only
      txn("b1", "debit", 300, "2025-05-02"),
      txn("c1", "debit", 30000, "2025-05-03"), // cards never count as bank credit/debit
      txn("c2", "debit", 15000, "2023-05-03"),
    ];
    const totals = overviewTotals(accounts, rows, balances(accounts, rows), {
      first: "2025-04-01",
      last: "2026-03-31",
    });
    expect(totals).toEqual({
      bankBalance: 1000 + 500 + 9999 - 300,
      credit: { sum: 1500, count: 2 },
      debit: { sum: 300, count: 1 },
      cardBill: 45000,
      cardCount: 2,
      totalLimit: 150000,
      limitUse: { percent: 30, tone: "good" },
    });
  });
});

describe("notes", () => {
  it.each<[number, "credit" | "debit", string]>([
    [0, "credit", "0 credit entries in range"],
    [1, "debit", "1 debit entry in range"],
    [12, "debit", "12 debit entries in range"],
  ])("%d %s", (count, type, text) => expect(entriesNote(count, type)).toBe(text));

  it.each<[number, number, string]>([
    [1, 0, "Across 1 credit card"],
    [2, 150000, "Across 2 credit cards · ₹150000 limit"],
  ])("%d cards, limit %d", (count, limit, text) => expect(cardsNote(count, limit, (v) => `₹${v}`)).toBe(text));
});

describe("monthlySeries", () => {
  const accounts = [bank("b1"), bank("b2"), card("c1", 0)];
  const rows = [
    txn("b1", "credit", 100, "2025-03-05"),
    txn("b1", "credit", 50, "2025-03-25"),
    txn("b2", "credit", 70, "2025-01-10"),
    txn("b1", "debit", 40, "2025-02-01"),
    txn("c1", "debit", 900, "2025-02-11"),
    txn("c1", "credit", 400, "2025-02-20"),
    txn("b1", "credit", 5, "not a date"),
  ];

  it("bank credits by month, oldest first, with a zero bar for an account without entries", () => {
    const series = monthlySeries("credit", accounts, rows, OPEN);
    expect(series.accounts.map((a) => a.id)).toEqual(["b1", "b2"]);
    expect(series.months).toEqual([
      { key: "2025-01", label: "Jan '25", values: { b1: 0, b2: 70 } },
      { key: "2025-03", label: "Mar '25", values: { b1: 150, b2: 0 } },
    ]);
  });

  it("card bills add credits and debits alike", () => {
    expect(monthlySeries("card", accounts, rows, OPEN).months).toEqual([
      { key: "2025-02", label: "Feb '25", values: { c1: 1300 } },
    ]);
  });

  it("the range trims months, and nothing in range leaves no accounts to draw", () => {
    expect(
      monthlySeries("credit", accounts, rows, { first: "2025-03-01", last: null }).months.map((m) => m.key),
    ).toEqual(["2025-03"]);
    expect(monthlySeries("debit", accounts, rows, { first: "2026-01-01", last: null })).toEqual({
      accounts: [],
      months: [],
    });
  });
});
