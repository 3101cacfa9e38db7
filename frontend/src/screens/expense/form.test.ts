import { describe, expect, it } from "vitest";
import { type Carried, type FormValues, canSave, newFormValues, toExpense, typeAfterAccountChange } from "./form";
import { CASH_ENTRY } from "./expenseRows";
import { ACCOUNTS } from "./testRows";

const filled: FormValues = {
  description: "Groceries",
  amount: "250.50",
  date: "2025-06-14",
  category: "groceries",
  accountId: "hdfc",
  type: "upi",
  groups: [],
};

describe("canSave", () => {
  it.each<[string, Partial<FormValues>, boolean]>([
    ["a filled form", {}, true],
    ["a blank description", { description: "   " }, false],
    ["no amount", { amount: "" }, false],
    ["a zero amount", { amount: "0" }, false],
    ["a negative amount", { amount: "-5" }, false],
    ["no date", { date: "" }, false],
    ["a date after today", { date: "2025-06-16" }, false],
    ["an account that is gone", { accountId: "deleted" }, false],
  ])("%s", (_name, change, expected) => {
    expect(canSave({ ...filled, ...change }, ACCOUNTS, "2025-06-15")).toBe(expected);
  });
});

describe("typeAfterAccountChange", () => {
  it.each<[string, "bank" | "credit_card" | "cash", string]>([
    ["card", "credit_card", "card"],
    ["upi", "credit_card", "upi"],
    ["cheque", "credit_card", "card"],
    ["netbanking", "bank", "netbanking"],
    ["cash", "bank", "upi"],
    ["upi", "cash", "cash"],
  ])("%s on a %s account", (type, kind, expected) => {
    expect(typeAfterAccountChange(type, kind)).toBe(expected);
  });
});

describe("newFormValues", () => {
  const carried: Carried = {
    date: "2025-06-10",
    category: "dining",
    accountId: "regalia",
    type: "upi",
    groups: ["Goa"],
  };

  it("keeps everything of the last form but what was paid and how much", () => {
    expect(newFormValues(carried, ACCOUNTS, {})).toEqual({ ...carried, description: "", amount: "" });
  });

  it("takes the open category or group", () => {
    expect(newFormValues(carried, ACCOUNTS, { category: "pets" })).toMatchObject({ category: "pets", groups: ["Goa"] });
    expect(newFormValues(carried, ACCOUNTS, { group: "Diwali" })).toMatchObject({
      category: "dining",
      groups: ["Diwali"],
    });
  });

  it("falls back to the first account and its default type when the last one is gone", () => {
    expect(newFormValues({ ...carried, accountId: "closed" }, ACCOUNTS, {})).toMatchObject({
      accountId: "hdfc",
      type: "upi",
    });
    // With no bank account and no card, cash is all there is, with its one type.
    expect(newFormValues({ ...carried, accountId: "closed" }, [CASH_ENTRY], {})).toMatchObject({
      accountId: "cash",
      type: "cash",
    });
  });
});

describe("toExpense", () => {
  const ids: Record<string, string> = { goa: "g1", diwali: "g2" };
  const idOf = (name: string) => ids[name.toLowerCase()];

  it("sends a new expense with a trimmed description and group ids", () => {
    expect(toExpense({ ...filled, description: "  Groceries ", groups: ["Goa", "Gone", "DIWALI"] }, idOf)).toEqual({
      id: "",
      date: "2025-06-14",
      description: "Groceries",
      category: "groceries",
      accountId: "hdfc",
      type: "upi",
      amount: 250.5,
      recurring: false,
      groupIds: ["g1", "g2"],
      groups: [],
    });
  });

  it("keeps an edited expense's id and recurring mark", () => {
    expect(toExpense(filled, idOf, "e1", true)).toMatchObject({ id: "e1", recurring: true, groupIds: [] });
  });
});
