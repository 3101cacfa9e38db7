import { describe, expect, it } from "vitest";
import { periodDateLabel, periodText, statementDeleteText, visibleStatements, visibleTransactions } from "./filters";
import { contentTypeOf } from "../../format";
import { type StatementLine, type TxnLine, byDateDescending, periodDate, statementLine } from "./model";
import { moneyWithPaise } from "../../format";
import { fdInvestment, importedTransactions, submitLabel } from "./statementImport";

const txn = (id: string, accountId: string, type: string, date: string): TxnLine => ({
  id,
  accountId,
  type,
  date,
  amount: 1,
  party: "p",
  description: "",
  category: "",
});

describe("visibleTransactions", () => {
  const rows = [
    txn("1", "a", "credit", "2025-05-03"),
    txn("2", "b", "debit", "2025-05-02"),
    txn("3", "a", "debit", "2024-12-31"),
    txn("4", "a", "debit", "someday"),
  ];
  const open = { first: null, last: null };
  it.each<[string, string | null, "all" | "credit" | "debit", { first: string | null; last: string | null }, string[]]>(
    [
      ["everything", null, "all", open, ["1", "2", "3", "4"]],
      ["one account", "a", "all", open, ["1", "3", "4"]],
      ["one account's debits", "a", "debit", open, ["3", "4"]],
      ["credits of all accounts", null, "credit", open, ["1"]],
      ["a range keeps unreadable dates", "a", "all", { first: "2025-01-01", last: "2025-12-31" }, ["1", "4"]],
    ],
  )("%s", (_name, account, type, range, ids) => {
    expect(visibleTransactions(rows, account, type, range).map((t) => t.id)).toEqual(ids);
  });
});

describe("statements", () => {
  const line = (over: Partial<StatementLine>): StatementLine => ({
    ...statementLine({
      id: "s",
      entityId: "a",
      startDay: "",
      startMonthYear: "03/24",
      endDay: "",
      endMonthYear: "",
      filePath: "",
      billingAmount: 0,
    }),
    ...over,
  });

  it("are filtered by account only", () => {
    const all = [line({ id: "1" }), line({ id: "2", accountId: "b" })];
    expect(visibleStatements(all, "b").map((s) => s.id)).toEqual(["2"]);
    expect(visibleStatements(all, null)).toHaveLength(2);
  });

  it.each<[string, string, string]>([
    ["2024-03", "", "Mar 2024"],
    ["2024-03", "2024-04", "Mar 2024 - Apr 2024"],
  ])("period %s to %j reads %j", (startDate, endDate, text) => {
    expect(periodText(line({ startDate, endDate }))).toBe(text);
  });

  it("a day-precise period uses the locale's date", () => {
    expect(periodDateLabel("2024-03-05")).toMatch(/2024/);
    expect(periodDateLabel("2024-03-05")).not.toBe("2024-03-05");
  });

  it("the delete question names the file, else the start and the word statement", () => {
    expect(statementDeleteText(line({ fileName: "Jan.pdf" }))).toBe(
      'Are you sure you want to delete "Jan.pdf"? This can\'t be undone.',
    );
    expect(statementDeleteText(line({}))).toBe(
      'Are you sure you want to delete "Mar 2024 statement"? This can\'t be undone.',
    );
  });
});

describe("model helpers", () => {
  it.each<[string, string, string]>([
    ["", "03/24", "2024-03"],
    ["09", "12/25", "2025-12-09"],
    ["09", "", ""],
    ["", "3/24", ""],
  ])("period date %j %j → %j", (day, monthYear, expected) => expect(periodDate(day, monthYear)).toBe(expected));

  it.each<[string, string]>([
    ["a.PDF", "application/pdf"],
    ["scan.jpeg", "image/jpeg"],
    ["logo.svg", "image/svg+xml"],
    ["book.xlsx", "application/octet-stream"],
    ["noextension", "application/octet-stream"],
  ])("%s opens as %s", (name, type) => expect(contentTypeOf(name)).toBe(type));

  it("newest date first keeps the order within a date", () => {
    const rows = [
      txn("a", "x", "debit", "2025-01-31"),
      txn("b", "x", "debit", "2025-02-01"),
      txn("c", "x", "debit", "2025-01-31"),
    ];
    expect(byDateDescending(rows).map((t) => t.id)).toEqual(["b", "a", "c"]);
  });

  it.each<[number, string, string]>([
    [1234.5, "INR", "₹1,234.50"],
    [123456.789, "INR", "₹1,23,456.79"],
    [0.004, "INR", "₹0.00"],
    [-99.99, "USD", "\u2212$99.99"],
    [1234567, "EUR", "€1,234,567.00"],
  ])("%d %s → %s", (amount, currency, text) => expect(moneyWithPaise(amount, currency)).toBe(text));
});

describe("statement import hand-over", () => {
  const pick = {
    transactions: [
      { date: "2025-01-02", description: "UPI/Swiggy", receiver: "Swiggy", type: "debit" as const, amount: 250 },
    ],
    fds: [{ date: "2025-01-05", amount: 50000, fd: "invest" as const }],
  };
  it.each<[string, typeof pick, string]>([
    ["Submit", { transactions: [], fds: [] }, "Submit"],
    ["Submit", pick, "Submit & import 1 + 1 FD"],
    ["Save Changes", { ...pick, fds: [] }, "Save Changes & import 1"],
  ])("%s with %j", (base, chosen, label) => expect(submitLabel(base, chosen)).toBe(label));

  it("rows go to the account with no category; FD rows become investments", () => {
    expect(importedTransactions(pick.transactions, "acc")).toEqual([
      {
        id: "",
        entityId: "acc",
        type: "debit",
        amount: 250,
        date: "2025-01-02",
        receiver: "Swiggy",
        description: "UPI/Swiggy",
        category: "",
      },
    ]);
    expect(fdInvestment(pick.fds[0]!, "acc")).toMatchObject({
      category: "fixed_deposit",
      type: "invest",
      name: "Fixed Deposit",
      accountId: "acc",
      investedAmount: 50000,
      currentValue: 50000,
      investmentDate: "2025-01-05",
      maturityDate: "",
    });
    expect(fdInvestment({ ...pick.fds[0]!, fd: "redemption", fdName: "SBI FD 1234" }, "acc")).toMatchObject({
      type: "redemption",
      name: "SBI FD 1234",
    });
  });
});
