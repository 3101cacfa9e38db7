import { describe, expect, it } from "vitest";
import { expenseRows } from "./conversion";
import { CASH_ACCOUNT, type AccountOption, type ExpenseEntry } from "./types";

const SALARY: AccountOption = { key: "bank-1", name: "Salary account", institution: "HDFC Bank", kind: "bank" };
const CARD: AccountOption = { key: "card-1", name: "Amazon Pay", institution: "ICICI Bank", kind: "credit_card" };
// Named like the card's bank: a name match must win over the card's bank.
const ICICI: AccountOption = { key: "bank-2", name: "ICICI Bank", institution: "ICICI Bank", kind: "bank" };
const ACCOUNTS = [SALARY, CARD, ICICI, CASH_ACCOUNT];

const BASE = { date: "05/03/2024", description: "Groceries run", amount: "250" };

function entry(fields: Record<string, string>, label = "Row 2"): ExpenseEntry {
  return { rec: { ...BASE, ...fields }, label };
}

function convertOne(fields: Record<string, string>, accounts: readonly AccountOption[] = ACCOUNTS) {
  return expenseRows({ entries: [entry(fields)], notes: [] }, accounts);
}

describe("expenseRows", () => {
  it("makes a row from the first non-empty value of each field, in synonym order", () => {
    const result = convertOne({
      date: "",
      "txn date": "2024-03-06",
      description: "",
      narration: "Swiggy",
      paid: "x",
      amount: "",
      debit: "1,234.50",
      groups: "",
      group: "Home",
    });
    expect(result).toEqual({
      rows: [
        {
          entry: 1,
          label: "Row 2",
          date: "2024-03-06",
          description: "Swiggy",
          amount: 1234.5,
          category: "misc",
          account: "",
          accountGiven: "",
          type: "upi",
          typeGiven: false,
          groups: ["Home"],
        },
      ],
      problems: [],
      notes: [],
      ignoredColumns: ["paid"],
    });
  });

  it.each([
    ["Income", "Income"],
    ["salary", " Salary "],
    ["a refund", "Refund"],
    ["interest", "Interest"],
  ])("leaves out an entry whose category is income: %s", (_, category) => {
    const result = convertOne({ category, amount: "1,20,000" });
    expect(result.rows).toEqual([]);
    expect(result.notes).toEqual(["1 income entry was left out; only expenses are imported."]);
  });

  it("keeps a category that is not an expense one as Misc, saying which it was", () => {
    const result = expenseRows(
      {
        entries: [
          entry({ category: "Hobbies" }),
          entry({ category: "hobbies" }),
          entry({ category: "Dining" }),
          entry({ category: "Gifts" }),
        ],
        notes: [],
      },
      ACCOUNTS,
    );
    expect(result.rows.map((row) => [row.category, row.categoryGiven])).toEqual([
      ["misc", "Hobbies"],
      ["misc", "hobbies"],
      ["dining", undefined],
      ["misc", "Gifts"],
    ]);
    expect(result.notes).toEqual(["Categories that are not expense categories are imported as Misc: Hobbies, Gifts."]);
  });

  it.each([
    ["a Payment column", { payment: "UPI" }, "upi"],
    ["a Mode column", { mode: "Card" }, "card"],
    ["a Payment column naming cash", { payment: "Cash" }, "cash"],
  ])("reads the payment type from %s", (_, fields, type) => {
    const row = convertOne(fields).rows[0]!;
    expect([row.type, row.typeGiven]).toEqual([type, true]);
  });

  it.each([
    ["kind Income", { kind: "Income" }],
    ["kind CR", { "dr/cr": "CR" }],
    ["kind received", { "entry type": " received " }],
    ["only an income amount", { amount: "", income: "500" }],
    ["a zero amount and an income amount", { amount: "0", credit: "₹ 500" }],
  ])("leaves out income: %s", (_, fields) => {
    const result = convertOne(fields);
    expect(result.rows).toEqual([]);
    expect(result.problems).toEqual([]);
    expect(result.notes).toEqual(["1 income entry was left out; only expenses are imported."]);
  });

  it.each([
    ["kind debit", { kind: "debit" }],
    ["both amounts filled", { income: "500" }],
    ["a kind that only contains income", { kind: "income tax" }],
  ])("keeps an expense: %s", (_, fields) => {
    expect(convertOne(fields).rows).toHaveLength(1);
  });

  it("counts several income entries in one note, after the read's own notes", () => {
    const entries = [entry({ kind: "credit" }), entry({ kind: "deposit" }), entry({})];
    const result = expenseRows({ entries, notes: ["Sheet note."] }, ACCOUNTS);
    expect(result.rows.map((row) => row.entry)).toEqual([3]);
    expect(result.notes).toEqual(["Sheet note.", "2 income entries were left out; only expenses are imported."]);
  });

  it.each([
    ["an unreadable date", { date: "31/04/2024" }, "unreadable date"],
    ["no date and no description", { date: "", description: "" }, "unreadable date"],
    ["no description", { description: "" }, "no description"],
    ["a negative amount", { amount: "-250" }, "amount is not a positive number"],
    ["a zero amount", { amount: "0.00" }, "amount is not a positive number"],
    ["no amount", { amount: "" }, "amount is not a positive number"],
    ["an amount with a space in it", { amount: "1 000" }, "amount is not a positive number"],
  ])("lists %s as a problem", (_, fields, reason) => {
    expect(convertOne(fields)).toEqual({ rows: [], problems: [`Row 2: ${reason}`], notes: [] });
  });

  it.each([
    ["$12.50", 12.5],
    ["€ 1,200", 1200],
    ["₹ 1,25,000.75", 125000.75],
    ["Rs. 99", 99],
  ])("reads the amount %s", (amount, expected) => {
    expect(convertOne({ amount }).rows[0]?.amount).toBe(expected);
  });

  it.each([
    ["Groceries", "groceries"],
    [" PETS ", "pets"],
    ["dining", "dining"],
    ["Food", "misc"],
    ["", "misc"],
  ])("files category %j under %s", (category, expected) => {
    expect(convertOne({ category }).rows[0]?.category).toBe(expected);
  });

  it("splits groups at ; and |, dropping empty pieces and repeats", () => {
    expect(convertOne({ groups: "Trip; Goa|Trip| |goa;" }).rows[0]?.groups).toEqual(["Trip", "Goa", "goa"]);
  });

  it.each([
    ["a bank named in paid with", { "paid with": "HDFC Bank" }, SALARY.key, "", "upi", false],
    ["UPI in paid with", { "paid with": "UPI" }, "", "", "upi", true],
    ["cash in paid with", { "paid with": "Cash" }, "cash", "", "cash", true],
    ["an account's name, any case", { account: "salary ACCOUNT" }, SALARY.key, "", "upi", false],
    ["a card by its bank", { "payment mode": "Amazon Pay" }, CARD.key, "", "card", false],
    ["a name before another account's bank", { account: "ICICI Bank" }, ICICI.key, "", "upi", false],
    ["an unknown bank", { method: "Axis Bank" }, "", "Axis Bank", "upi", false],
    ["an account and a type", { account: "Salary account", type: "NEFT" }, SALARY.key, "", "netbanking", true],
    [
      "a type from paid with beside an account",
      { account: "Amazon Pay", mode: "credit card" },
      CARD.key,
      "",
      "card",
      true,
    ],
    [
      "a cash type overriding the account",
      { account: "Salary account", "payment type": "Cash" },
      "cash",
      "",
      "cash",
      true,
    ],
    ["the word cash as the account", { account: "CASH" }, "cash", "", "cash", true],
    ["a cheque", { "paid with": "chq" }, "", "", "cheque", true],
    ["net banking", { type: "Net Banking" }, "", "", "netbanking", true],
    ["a type naming nothing known", { type: "wallet" }, "", "", "upi", false],
    [
      "the account column before paid with",
      { account: "Amazon Pay", "paid with": "HDFC Bank" },
      CARD.key,
      "",
      "card",
      false,
    ],
  ])("pays with %s", (_, fields, account, accountGiven, type, typeGiven) => {
    const row = convertOne(fields).rows[0]!;
    expect({ account: row.account, accountGiven: row.accountGiven, type: row.type, typeGiven: row.typeGiven }).toEqual({
      account,
      accountGiven,
      type,
      typeGiven,
    });
  });

  it("pays in cash even when the screen offers no cash entry", () => {
    expect(convertOne({ "paid with": "cash" }, []).rows[0]).toMatchObject({ account: "cash", type: "cash" });
  });

  it("says so when there are no entries at all", () => {
    expect(expenseRows({ entries: [], notes: ["A note."] }, ACCOUNTS)).toEqual({
      rows: [],
      problems: ["No entries found in this file."],
      notes: ["A note."],
    });
  });
});
