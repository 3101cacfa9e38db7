import { describe, expect, it } from "vitest";
import { type Filters, UNKNOWN_FILTER, hasUnknownAccount, rowsInView, searchRows } from "./filtering";
import { monthOfIso } from "../../format";
import { ACCOUNTS, expense, rowsOf } from "./testRows";

const known = new Set(ACCOUNTS.map((a) => a.key));
const rows = rowsOf(
  expense("2025-06-03", "Swiggy dinner", 700, {
    category: "dining",
    accountId: "regalia",
    type: "card",
    groups: ["Goa Trip"],
  }),
  expense("2025-06-01", "Vegetables", 200, { category: "groceries", accountId: "cash", type: "cash" }),
  expense("2025-05-31", "Petrol", 2500, { category: "transport" }),
  expense("2025-04-10", "Old card", 900, { accountId: "deleted-card", type: "card" }),
);
const descriptions = (list: readonly { description: string }[]) => list.map((r) => r.description);

describe("rowsInView", () => {
  const june = { first: monthOfIso("2025-06"), last: monthOfIso("2025-06") };
  const all = { first: null, last: null };
  it.each<[string, { first: number | null; last: number | null }, Filters, string[]]>([
    ["a month", june, { account: "", type: "" }, ["Swiggy dinner", "Vegetables"]],
    [
      "an open end",
      { first: monthOfIso("2025-05"), last: null },
      { account: "", type: "" },
      ["Swiggy dinner", "Vegetables", "Petrol"],
    ],
    ["one account", all, { account: "hdfc", type: "" }, ["Petrol"]],
    ["a payment type", all, { account: "", type: "card" }, ["Swiggy dinner", "Old card"]],
    ["both filters", june, { account: "regalia", type: "upi" }, []],
    ["accounts that are gone", all, { account: UNKNOWN_FILTER, type: "" }, ["Old card"]],
  ])("%s", (_name, range, filters, expected) => {
    expect(descriptions(rowsInView(rows, range, filters, known))).toEqual(expected);
  });

  it("labels a missing account and offers its filter only when one exists", () => {
    expect(rows.find((r) => r.description === "Old card")!.accountLabel).toBe("Unknown account");
    expect(hasUnknownAccount(rows, known)).toBe(true);
    expect(hasUnknownAccount(rows.slice(0, 3), known)).toBe(false);
  });
});

describe("searchRows", () => {
  it.each<[string, string[]]>([
    ["SWIGGY", ["Swiggy dinner"]],
    // Account, payment type, group and category labels are searched too.
    ["regalia", ["Swiggy dinner"]],
    ["goa trip", ["Swiggy dinner"]],
    ["groceries", ["Vegetables"]],
    ["cash", ["Vegetables"]],
    ["unknown account", ["Old card"]],
    ["  ", ["Swiggy dinner", "Vegetables", "Petrol", "Old card"]],
    ["nothing like it", []],
  ])("%j", (text, expected) => {
    expect(descriptions(searchRows(rows, text))).toEqual(expected);
  });
});
