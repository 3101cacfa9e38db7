import { beforeEach, describe, expect, it } from "vitest";
import { CASH_ACCOUNT, type AccountOption, installExpenseReading } from "../../../import/parsers/expense";
import { resetImportRegistry } from "../../../import/registry";
import { registerStandardTargets } from "../../../import/targets";
import { readExpenseFile } from "./readExpenseFile";
import { NO_SAVED_PASSWORDS } from "../../../import/passwords";

const accounts: AccountOption[] = [
  { key: "bank-1", name: "Savings", institution: "HDFC Bank", kind: "bank" },
  CASH_ACCOUNT,
];

const file = (name: string, text: string) => {
  const bytes = new TextEncoder().encode(text);
  return { name, type: "", arrayBuffer: async () => bytes.slice().buffer, text: async () => text };
};

// Each test builds the registry itself: no saved formats, so nothing reaches for the core.
beforeEach(() => {
  resetImportRegistry();
  registerStandardTargets();
  installExpenseReading();
});

describe("readExpenseFile", () => {
  it("reads a table by its column names and says which layout read it, keeping the document for teaching", async () => {
    const outcome = await readExpenseFile(
      file("march.csv", "Date,Paid for,Amount,Paid with\n05/03/2025,Milk,60,HDFC Bank\n06/03/2025,Auto,abc,cash\n"),
      NO_SAVED_PASSWORDS,
      accounts,
      {},
    );
    expect(outcome.formatName).toBe("Expense table (Date, Paid for, Amount columns)");
    expect(outcome.input?.type).toBe("sheet");
    expect(outcome.conversion.rows).toEqual([
      expect.objectContaining({ date: "2025-03-05", description: "Milk", amount: 60, account: "bank-1" }),
    ]);
    expect(outcome.conversion.problems).toEqual(["Row 3: amount is not a positive number"]);
  });

  it("gives no rows and no problems for a table no layout matches, but keeps it so it can be taught", async () => {
    const outcome = await readExpenseFile(
      file("odd.csv", "When,What,How much\n05/03/2025,Milk,60\n"),
      NO_SAVED_PASSWORDS,
      accounts,
      {},
    );
    expect(outcome.formatName).toBeNull();
    expect(outcome.input).not.toBeNull();
    expect(outcome.conversion).toEqual({ rows: [], problems: [], notes: [] });
  });

  it.each([
    ["march.json", '[{"date": "05/03/2025", "description": "Milk", "amount": 60, "account": "cash"}]'],
    [
      "march.xml",
      '<expenses><expense date="05/03/2025" description="Milk" amount="60"><account>cash</account></expense></expenses>',
    ],
  ])("reads %s record by record, with nothing to teach", async (name, text) => {
    const outcome = await readExpenseFile(file(name, text), NO_SAVED_PASSWORDS, accounts, {});
    expect(outcome.input).toBeNull();
    expect(outcome.conversion.rows).toEqual([
      expect.objectContaining({ label: "Entry 1", description: "Milk", account: "cash" }),
    ]);
  });

  it.each([
    ["notes.txt", "hello", "Could not read the file. Unsupported file type. Use PDF, Excel (.xlsx/.xls) or CSV."],
    ["broken.xlsx", "not a zip", "Could not read the file. "],
    ["broken.xlsx", "PK", "Could not read the file. The .xlsx file is damaged or incomplete, so it could not be read."],
    [
      "old.xls",
      "not a workbook",
      "Could not read the file. The .xls file is damaged or incomplete, so it could not be read.",
    ],
    [
      "scan.pdf",
      "%PDF-1.4 nothing",
      "Could not read the file. This PDF is damaged or incomplete, so it could not be read.",
    ],
  ])("turns a file that cannot be read (%s) into the one problem", async (name, text, problem) => {
    const outcome = await readExpenseFile(file(name, text), NO_SAVED_PASSWORDS, accounts, {});
    expect(outcome.input).toBeNull();
    expect(outcome.conversion.rows).toEqual([]);
    expect(outcome.conversion.problems).toHaveLength(1);
    expect(outcome.conversion.problems[0]!.startsWith(problem)).toBe(true);
  });

  it("stops when the reading is cancelled instead of reporting a problem", async () => {
    const controller = new AbortController();
    controller.abort();
    await expect(
      readExpenseFile(file("march.json", "[]"), NO_SAVED_PASSWORDS, accounts, { signal: controller.signal }),
    ).rejects.toMatchObject({
      name: "AbortError",
    });
  });
});
