import { describe, expect, it } from "vitest";
import { finishStatement } from "./finish";
import type { RawRow, StatementFacts } from "./types";

const bank: StatementFacts = { kind: "bank" };
const card: StatementFacts = { kind: "credit_card" };

function raw(fields: Partial<RawRow> & { text?: string }): RawRow {
  const { text, ...rest } = fields;
  return { page: 1, lastY: 0, parts: text === undefined ? [] : [text], ...rest };
}

describe("years of dates printed without one", () => {
  const period: StatementFacts = { kind: "bank", startDate: "2023-12-15", endDate: "2024-01-14" };
  it.each([
    ["a December day", { day: 28, month: 12 }, "2023-12-28"],
    ["a January day", { day: 5, month: 1 }, "2024-01-05"],
    ["a day within a week after the end", { day: 20, month: 1 }, "2024-01-20"],
  ])("%s takes the year its window gives", (_name, partial, date) => {
    const parse = finishStatement(period, [raw({ partial, debit: 10, text: "x" })]);
    expect(parse.transactions.map((txn) => txn.date)).toEqual([date]);
  });

  it("uses the year printed under the row before the window", () => {
    const parse = finishStatement(period, [raw({ partial: { day: 1, month: 4 }, year: 2024, debit: 10, text: "x" })]);
    expect(parse.transactions[0]!.date).toBe("2024-04-01");
  });

  it("reads the window from a statement date as the month up to it", () => {
    const facts: StatementFacts = { kind: "credit_card", statementDate: "2024-03-11" };
    const parse = finishStatement(facts, [
      raw({ partial: { day: 12, month: 2 }, amount: 100, text: "a" }),
      raw({ partial: { day: 2, month: 3 }, amount: 50, text: "b" }),
    ]);
    expect(parse.transactions.map((txn) => txn.date)).toEqual(["2024-02-12", "2024-03-02"]);
    expect([parse.startDate, parse.endDate]).toEqual(["2024-02-12", "2024-03-11"]);
  });

  it("drops a partial date that does not exist in the chosen year", () => {
    const facts: StatementFacts = { kind: "bank", startDate: "2023-02-01", endDate: "2023-02-28" };
    expect(finishStatement(facts, [raw({ partial: { day: 29, month: 2 }, debit: 1, text: "x" })]).transactions).toEqual(
      [],
    );
  });
});

describe("amount and direction", () => {
  it.each<[string, StatementFacts, Partial<RawRow>, "debit" | "credit" | undefined]>([
    ["a debit column", bank, { debit: 500 }, "debit"],
    ["a credit column", bank, { credit: 500 }, "credit"],
    ["a Dr marker", bank, { amount: 500, drcr: "dr" }, "debit"],
    ["a negative signed amount", bank, { amount: -500, amountSigned: true }, "debit"],
    ["a Cr amount", bank, { amount: 500, amountSigned: true }, "credit"],
    ["a plain card amount (a spend)", card, { amount: 500 }, "debit"],
    ["a plain bank amount with nothing to judge by", bank, { amount: 500 }, "debit"],
  ])("%s", (_name, facts, fields, type) => {
    const parse = finishStatement(facts, [raw({ date: "2024-04-01", text: "x", ...fields })]);
    expect(parse.transactions.map((txn) => [txn.type, txn.amount])).toEqual([[type, 500]]);
  });

  it("reads plain amounts as credits when the statement marks its debits", () => {
    const parse = finishStatement(bank, [
      raw({ date: "2024-04-01", text: "a", amount: -500, amountSigned: true }),
      raw({ date: "2024-04-02", text: "b", amount: 300 }),
    ]);
    expect(parse.transactions.map((txn) => txn.type)).toEqual(["debit", "credit"]);
  });

  it("drops rows with no amount, a zero amount, or both a debit and a credit", () => {
    const rows = [
      raw({ date: "2024-04-01", text: "none" }),
      raw({ date: "2024-04-01", text: "zero", amount: 0 }),
      raw({ date: "2024-04-01", text: "both", debit: 1, credit: 2 }),
      raw({ text: "no date", debit: 3 }),
    ];
    expect(finishStatement(bank, rows).transactions).toEqual([]);
  });

  it("rounds amounts to the paisa, halves away from zero", () => {
    const parse = finishStatement(bank, [raw({ date: "2024-04-01", text: "x", debit: 1.005 })]);
    expect(parse.transactions[0]!.amount).toBe(1.01);
  });
});

describe("running balance", () => {
  it("takes the direction from a balance step that equals the amount", () => {
    const parse = finishStatement({ kind: "bank", openingBalance: 1000 }, [
      raw({ date: "2024-04-01", text: "plain", amount: 500, balance: 1500 }),
      raw({ date: "2024-04-02", text: "says debit", debit: 200, balance: 1700 }),
    ]);
    expect(parse.transactions.map((txn) => txn.type)).toEqual(["credit", "credit"]);
    expect(parse.balanceMismatches).toBe(0);
    expect(parse.reconciled).toBe(true);
  });

  it("keeps the column direction and counts a mismatch when the step differs", () => {
    const parse = finishStatement({ kind: "bank", openingBalance: 1000 }, [
      raw({ date: "2024-04-01", text: "a", debit: 200, balance: 900 }),
      raw({ date: "2024-04-02", text: "b", debit: 50, balance: 880 }),
    ]);
    expect(parse.transactions.map((txn) => txn.type)).toEqual(["debit", "debit"]);
    expect(parse.balanceMismatches).toBe(2);
    expect(parse.reconciled).toBe(false);
  });

  it("reads a rise on a card as more owed", () => {
    const parse = finishStatement({ kind: "credit_card", openingBalance: 100 }, [
      raw({ date: "2024-04-01", text: "a", amount: 40, amountSigned: true, balance: 140 }),
    ]);
    expect(parse.transactions[0]!.type).toBe("debit");
  });

  it("carries the balance through rows that print none", () => {
    const parse = finishStatement({ kind: "bank", openingBalance: 1000, closingBalance: 800 }, [
      raw({ date: "2024-04-01", text: "a", debit: 300 }),
      raw({ date: "2024-04-02", text: "b", amount: 100, balance: 800 }),
    ]);
    expect(parse.transactions[1]!.type).toBe("credit");
    expect(parse.balanceMismatches).toBe(0);
    expect(parse.reconciled).toBe(true);
  });

  it("takes the opening balance from an opening-balance row and does not import it", () => {
    const parse = finishStatement(bank, [
      raw({ date: "2024-04-01", text: "Opening Balance", balance: 1000, amount: 1000 }),
      raw({ date: "2024-04-02", text: "Salary", credit: 500, balance: 1500 }),
    ]);
    expect(parse.transactions.map((txn) => txn.description)).toEqual(["Salary"]);
    expect([parse.openingBalance, parse.closingBalance, parse.reconciled]).toEqual([1000, 1500, true]);
  });

  it("derives an opening balance from the first row but does not judge reconciliation then", () => {
    const parse = finishStatement(bank, [raw({ date: "2024-04-02", text: "a", debit: 100, balance: 900 })]);
    expect(parse.openingBalance).toBe(1000);
    expect(parse.closingBalance).toBe(900);
    expect(parse).not.toHaveProperty("reconciled");
  });
});

describe("order, descriptions and fixed deposits", () => {
  it("returns rows printed newest first oldest first", () => {
    const parse = finishStatement(bank, [
      raw({ date: "2024-04-03", text: "c", debit: 3 }),
      raw({ date: "2024-04-02", text: "b", debit: 2 }),
      raw({ date: "2024-04-01", text: "a", debit: 1 }),
    ]);
    expect(parse.transactions.map((txn) => txn.description)).toEqual(["a", "b", "c"]);
  });

  it("glues a long token broken at the line end and drops reference labels", () => {
    const long = "UPI/412345678901/PAYMENT TO SHOP/shop@ok";
    const parse = finishStatement(bank, [
      { ...raw({ date: "2024-04-01", debit: 1 }), parts: [long, "axis/extra", "Ref No 12345", "more   words"] },
    ]);
    expect(parse.transactions[0]!.description).toBe(`${long}axis/extra more words`);
  });

  it.each([
    ["HDFC Bank", "FD BOOKED 123456789", -500, "invest", "HDFC FD 6789"],
    ["Paytm Payments Bank", "Fixed Deposit closure", 500, "redemption", "Paytm FD"],
    [undefined, "TDR 9876543 payout", 500, "redemption", "FD 6543"],
  ])("a bank row about a deposit at %s gets an FD mark", (bankName, description, signed, fd, name) => {
    const facts: StatementFacts = { kind: "bank", ...(bankName ? { bank: bankName } : {}) };
    const row = raw({ date: "2024-04-01", text: description, amount: signed, amountSigned: true });
    expect(finishStatement(facts, [row]).transactions[0]).toMatchObject({ fd, fdName: name });
  });

  it("gives no FD mark on a card statement", () => {
    const parse = finishStatement(card, [raw({ date: "2024-04-01", text: "FD booking", amount: 10 })]);
    expect(parse.transactions[0]).not.toHaveProperty("fd");
  });
});
