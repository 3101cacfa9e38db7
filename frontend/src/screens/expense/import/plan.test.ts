import { describe, expect, it } from "vitest";
import type { AccountOption, ExpenseRow } from "../../../import/parsers/expense";
import { canImport, planImport, recordedKey, recordsToSend } from "./plan";

const row = (entry: number, extra: Partial<ExpenseRow> = {}): ExpenseRow => ({
  entry,
  label: `Row ${entry + 1}`,
  date: "2025-03-05",
  description: `Item ${entry}`,
  amount: 100,
  category: "misc",
  account: "cash",
  accountGiven: "",
  type: "cash",
  typeGiven: true,
  groups: [],
  ...extra,
});

const card: AccountOption = { key: "card-1", name: "Regalia", institution: "HDFC Bank", kind: "credit_card" };

type KeyParts = [date: string, description: string, amount: number];

describe("recordedKey", () => {
  it.each<[string, KeyParts, KeyParts]>([
    ["letter case and surrounding space", ["2025-03-05", "  Milk ", 60], ["2025-03-05", "milk", 60]],
    ["amounts equal to the paisa", ["2025-03-05", "Tea", 0.1 + 0.2], ["2025-03-05", "Tea", 0.3]],
    ["a half paisa rounding up", ["2025-03-05", "Tea", 10.005], ["2025-03-05", "Tea", 10.01]],
  ])("treats as the same: %s", (_, a, b) => {
    expect(recordedKey(...a)).toBe(recordedKey(...b));
  });

  it.each<[string, KeyParts]>([
    ["another day", ["2025-03-06", "Milk", 60]],
    ["another description", ["2025-03-05", "Milk powder", 60]],
    ["another paisa", ["2025-03-05", "Milk", 60.01]],
  ])("tells apart %s", (_, other) => {
    expect(recordedKey("2025-03-05", "Milk", 60)).not.toBe(recordedKey(...other));
  });
});

describe("planImport", () => {
  it("counts every file row that matches a recorded expense, repeats included", () => {
    const rows = [row(1, { description: "Milk", amount: 60 }), row(2, { description: "MILK", amount: 60 }), row(3)];
    const plan = planImport(rows, [{ date: "2025-03-05", description: "milk", amount: 60 }]);
    expect(plan.recorded).toBe(2);
    expect(plan.toImport.map((r) => r.entry)).toEqual([3]);
  });

  it("counts the rows without an account, recorded or not, and the distinct account texts the file gave", () => {
    const rows = [
      row(1, { account: "", accountGiven: "Axis" }),
      row(2, { account: "", accountGiven: "Axis" }),
      row(3, { account: "", accountGiven: "" }),
      row(4, { account: "", accountGiven: "Kotak", description: "Rent", amount: 9000 }),
      row(5),
    ];
    const plan = planImport(rows, [{ date: "2025-03-05", description: "Rent", amount: 9000 }]);
    expect(plan.withoutAccount).toBe(4);
    expect(plan.givenAccounts).toEqual(["Axis", "Kotak"]);
    expect(plan.toImport).toHaveLength(4);
  });
});

describe("canImport", () => {
  const ready = planImport([row(1)], []);
  const needsAccount = planImport([row(1, { account: "" })], []);
  const nothingNew = planImport([row(1)], [{ date: "2025-03-05", description: "Item 1", amount: 100 }]);

  it.each([
    ["rows to import, all with accounts", ready, "", false, true],
    ["while sending", ready, "", true, false],
    ["nothing new", nothingNew, "", false, false],
    ["a row without an account and none picked", needsAccount, "", false, false],
    ["a row without an account once one is picked", needsAccount, "cash", false, true],
  ] as const)("%s", (_, plan, picked, sending, expected) => {
    expect(canImport(plan, picked, sending)).toBe(expected);
  });
});

describe("recordsToSend", () => {
  it("sends each row as a new expense with its groups and no group ids", () => {
    const [sent] = recordsToSend(
      [row(1, { category: "groceries", account: "bank-1", type: "netbanking", groups: ["Goa", "Trip"] })],
      undefined,
    );
    expect(sent).toEqual({
      id: "",
      date: "2025-03-05",
      description: "Item 1",
      category: "groceries",
      accountId: "bank-1",
      type: "netbanking",
      amount: 100,
      recurring: false,
      groupIds: [],
      groups: ["Goa", "Trip"],
    });
  });

  it.each([
    [
      "a row without an account takes the picked one",
      { account: "", type: "upi", typeGiven: false },
      { accountId: "card-1", type: "" },
    ],
    [
      "a type the file gave is kept for the picked account",
      { account: "", type: "card", typeGiven: true },
      { accountId: "card-1", type: "card" },
    ],
    [
      "a matched account is never replaced",
      { account: "bank-1", type: "upi", typeGiven: false },
      { accountId: "bank-1", type: "" },
    ],
  ] as const)("%s", (_, extra, expected) => {
    const [sent] = recordsToSend([row(1, extra)], card);
    expect(sent).toMatchObject(expected);
  });
});
