import { describe, expect, it } from "vitest";
import type { CreditCard } from "../../core/types";
import { type AccountForm, accountFormFrom, accountRecord, canSubmitAccount, emptyAccountForm } from "./accountForm";
import { cardLine, statementLine } from "./model";
import {
  type StatementForm,
  canSubmitStatement,
  emptyStatementForm,
  endError,
  periodLabels,
  samePeriodStatement,
  statementFormFrom,
  statementRecord,
  withField,
} from "./statementForm";
import { type TxnForm, amountError, canSubmitTxn, categoryChoices, emptyTxnForm, txnRecord } from "./txnForm";

describe("account form", () => {
  const card = (over: Partial<AccountForm>): AccountForm => ({
    ...emptyAccountForm(),
    kind: "credit_card",
    name: "Rewards",
    bank: "HDFC Bank",
    billingDay: "05",
    ...over,
  });
  it.each<[string, AccountForm, boolean]>([
    ["a fresh form (bank None, no name)", emptyAccountForm(), false],
    ["a named bank account with a bank", { ...emptyAccountForm(), name: " Salary ", bank: "Axis Bank" }, true],
    ["a blank name", { ...emptyAccountForm(), name: "   ", bank: "Axis Bank" }, false],
    ["bank still None", { ...emptyAccountForm(), name: "Salary" }, false],
    ["a card with day and payment days", card({}), true],
    ["a card without a billing day", card({ billingDay: "" }), false],
    ["a card with payment days 0", card({ paymentDays: "0" }), true],
    ["a card with payment days not a number", card({ paymentDays: "soon" }), false],
    ["a card with empty payment days", card({ paymentDays: "" }), false],
  ])("%s → %s", (_name, form, expected) => {
    expect(canSubmitAccount(form)).toBe(expected);
  });

  it("a card record trims texts and sends numbers, an empty limit as 0", () => {
    const draft = accountRecord(
      card({ name: "  Rewards ", cardNumber: " 4321 ", limit: "", billingDay: "07", paymentDays: "18" }),
      "id-1",
    );
    expect(draft).toEqual({
      kind: "credit_card",
      record: {
        id: "id-1",
        name: "Rewards",
        bank: "HDFC Bank",
        type: "visa",
        cardNumber: "4321",
        expiry: "",
        limit: 0,
        billingDay: 7,
        paymentDays: 18,
      },
    });
  });

  it("editing a card fills the day padded and leaves a zero limit empty", () => {
    const line = cardLine({
      id: "c",
      name: "Amazon",
      bank: "ICICI Bank",
      type: "amex",
      cardNumber: "",
      expiry: "03/27",
      limit: 0,
      billingDay: 7,
      paymentDays: 0,
    } as CreditCard);
    expect(accountFormFrom(line)).toMatchObject({
      kind: "credit_card",
      network: "amex",
      billingDay: "07",
      paymentDays: "0",
      limit: "",
    });
  });
});

describe("transaction form", () => {
  it.each<[string, string]>([
    ["", ""],
    ["0.01", ""],
    ["1500", ""],
    ["0", "Amount must be at least 0.01."],
    ["0.009", "Amount must be at least 0.01."],
    ["-5", "Amount must be at least 0.01."],
    ["abc", "Amount must be at least 0.01."],
  ])("amount %j", (text, error) => expect(amountError(text)).toBe(error));

  const ready: TxnForm = { ...emptyTxnForm("acc", "2025-05-01"), amount: "250", receiver: "Landlord" };
  it.each<[string, Partial<TxnForm>, boolean]>([
    ["complete", {}, true],
    ["no account", { accountId: "" }, false],
    ["no date", { date: "" }, false],
    ["blank receiver", { receiver: "  " }, false],
    ["no amount", { amount: "" }, false],
    ["amount too small", { amount: "0.001" }, false],
  ])("%s → %s", (_name, over, expected) => expect(canSubmitTxn({ ...ready, ...over })).toBe(expected));

  it("a credit is sent without a category, a debit with it", () => {
    expect(txnRecord({ ...ready, type: "credit", category: "dining", description: " rent " }, "").category).toBe("");
    expect(txnRecord({ ...ready, category: "dining" }, "x")).toEqual({
      id: "x",
      entityId: "acc",
      type: "debit",
      amount: 250,
      date: "2025-05-01",
      receiver: "Landlord",
      description: "",
      category: "dining",
    });
  });

  it("categories are dated by their latest debit, and misc is pinned", () => {
    const base = { accountId: "a", amount: 1, party: "p", description: "" };
    const choices = categoryChoices([
      { ...base, id: "1", type: "debit", date: "2025-01-01", category: "dining" },
      { ...base, id: "2", type: "debit", date: "2025-03-01", category: "dining" },
      { ...base, id: "3", type: "credit", date: "2025-04-01", category: "health" },
    ]);
    expect(choices.find((c) => c.value === "dining")?.lastUsed).toBe("2025-03-01");
    expect(choices.find((c) => c.value === "health")?.lastUsed).toBeUndefined();
    expect(choices.filter((c) => c.pinned).map((c) => c.value)).toEqual(["misc"]);
  });
});

describe("statement form", () => {
  const blank: StatementForm = {
    accountId: "a",
    startDay: "",
    startMonth: "",
    startYear: "",
    endDay: "",
    endMonth: "",
    endYear: "",
    billingAmount: "",
  };

  it("starts on last month, across a year end", () => {
    expect(emptyStatementForm("a", new Date(2025, 0, 15))).toMatchObject({
      startMonth: "12",
      startYear: "2024",
      endMonth: "",
      endYear: "",
    });
  });

  it.each<[string, Partial<StatementForm>, keyof StatementForm, string, Partial<StatementForm>]>([
    [
      "a start with an empty end proposes the next month",
      { startMonth: "12" },
      "startYear",
      "2024",
      { endMonth: "01", endYear: "2025" },
    ],
    [
      "an end with an empty start proposes the month before",
      { endYear: "2025" },
      "endMonth",
      "01",
      { startMonth: "12", startYear: "2024" },
    ],
    [
      "an end already half chosen is left alone",
      { startMonth: "03", endMonth: "09" },
      "startYear",
      "2024",
      { endMonth: "09", endYear: "" },
    ],
    ["a start month without its year proposes nothing", {}, "startMonth", "03", { endMonth: "", endYear: "" }],
  ])("%s", (_name, from, field, value, expected) => {
    expect(withField({ ...blank, ...from }, field, value)).toMatchObject(expected);
  });

  it.each<[string, Partial<StatementForm>, string]>([
    [
      "end month equal to start month",
      { startMonth: "03", startYear: "2024", endMonth: "03", endYear: "2024" },
      "End date must be after the start date.",
    ],
    [
      "a day later in the same month",
      { startMonth: "03", startYear: "2024", endDay: "02", endMonth: "03", endYear: "2024" },
      "",
    ],
    [
      "an end before the start",
      { startDay: "15", startMonth: "03", startYear: "2024", endDay: "14", endMonth: "03", endYear: "2024" },
      "End date must be after the start date.",
    ],
    ["the next month", { startMonth: "03", startYear: "2024", endMonth: "04", endYear: "2024" }, ""],
    ["no end at all", { startMonth: "03", startYear: "2024" }, ""],
  ])("order: %s", (_name, over, error) => expect(endError({ ...blank, ...over })).toBe(error));

  it.each<[string, Partial<StatementForm>, boolean, boolean, boolean]>([
    ["adding needs a file", { startMonth: "03", startYear: "2024" }, true, false, false],
    ["adding with a file", { startMonth: "03", startYear: "2024" }, true, true, true],
    ["editing needs none", { startMonth: "03", startYear: "2024" }, false, false, true],
    ["no start year", { startMonth: "03" }, false, false, false],
    ["half an end", { startMonth: "03", startYear: "2024", endMonth: "04" }, false, false, false],
    ["no account", { accountId: "", startMonth: "03", startYear: "2024" }, false, false, false],
  ])("submit: %s", (_name, over, needsFile, hasFile, expected) =>
    expect(canSubmitStatement({ ...blank, ...over }, needsFile, hasFile)).toBe(expected),
  );

  it("a month without a day goes as an empty day and MM/YY; labels as YYYY-MM", () => {
    const form = {
      ...blank,
      startMonth: "03",
      startYear: "2024",
      endDay: "09",
      endMonth: "04",
      endYear: "2024",
      billingAmount: "1200.5",
    };
    expect(statementRecord(form, "", "p/f.pdf")).toEqual({
      id: "",
      entityId: "a",
      startDay: "",
      startMonthYear: "03/24",
      endDay: "09",
      endMonthYear: "04/24",
      filePath: "p/f.pdf",
      billingAmount: 1200.5,
    });
    expect(periodLabels(form)).toEqual({ start: "2024-03", end: "2024-04-09" });
    expect(statementRecord({ ...form, billingAmount: "" }, "", "").billingAmount).toBe(0);
  });

  it("a stored statement comes back into the same fields", () => {
    const line = statementLine({
      id: "s",
      entityId: "a",
      startDay: "",
      startMonthYear: "03/24",
      endDay: "09",
      endMonthYear: "04/24",
      filePath: "x\\y\\HDFC_2024-03.pdf",
      billingAmount: 0,
    });
    expect(line).toMatchObject({ startDate: "2024-03", endDate: "2024-04-09", fileName: "HDFC_2024-03.pdf" });
    expect(statementFormFrom(line)).toEqual({
      ...blank,
      startMonth: "03",
      startYear: "2024",
      endDay: "09",
      endMonth: "04",
      endYear: "2024",
    });
  });
});

describe("samePeriodStatement", () => {
  const march: StatementForm = {
    accountId: "a",
    startDay: "01",
    startMonth: "03",
    startYear: "2024",
    endDay: "31",
    endMonth: "03",
    endYear: "2024",
    billingAmount: "",
  };
  const recorded = statementLine({
    id: "s1",
    entityId: "a",
    startDay: "01",
    startMonthYear: "03/24",
    endDay: "31",
    endMonthYear: "03/24",
    filePath: "p/HDFC_2024-03-01_2024-03-31.pdf",
    billingAmount: 0,
  });

  it.each<[string, Partial<StatementForm>, string | null, string | null]>([
    ["the same account and period", {}, null, "s1"],
    ["another account", { accountId: "b" }, null, null],
    ["another end day", { endDay: "30" }, null, null],
    ["the statement being edited", {}, "s1", null],
  ])("%s", (_name, over, editingId, found) => {
    expect(samePeriodStatement({ ...march, ...over }, [recorded], editingId)?.id ?? null).toBe(found);
  });
});
