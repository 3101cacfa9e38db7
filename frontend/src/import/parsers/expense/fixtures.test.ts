// Each generated export read the way the import dialog reads it, compared with the ground truth
// written beside it by scripts/expense-fixtures/generate.ts.
import { describe, expect, it } from "vitest";
import { readImportFile } from "../../readFile";
import { fixtureBytes, fixtureFile } from "../../testing/files";
import { readExpenseRecords } from "./records";
import { expenseRows } from "./conversion";
import { readExpenseSheets } from "./sheets";
import type { ExpenseConversion, AccountOption } from "./types";
import { valueOrThrow } from "../../testing/outcomes";
import { NO_SAVED_PASSWORDS } from "../../passwords";

interface Truth extends ExpenseConversion {
  file: string;
  accounts: AccountOption[];
}

async function truthOf(name: string): Promise<Truth> {
  return JSON.parse(new TextDecoder().decode(await fixtureBytes(`expenses/${name}.truth.json`))) as Truth;
}

describe("expense fixtures", () => {
  it.each(["expensenote-monthly.xlsx", "payments.csv", "bank.tsv"])("%s gives its ground truth", async (name) => {
    const truth = await truthOf(name);
    const { input } = valueOrThrow(await readImportFile(await fixtureFile(`expenses/${name}`), NO_SAVED_PASSWORDS));
    if (input.type !== "sheet") throw new Error("a spreadsheet was expected");
    const { file, accounts, ...expected } = truth;
    expect(file).toBe(name);
    expect(expenseRows(readExpenseSheets(input.sheets, name), accounts)).toEqual(expected);
  });

  it.each(["backup.json", "backup.xml"])("%s gives its ground truth", async (name) => {
    const truth = await truthOf(name);
    const text = new TextDecoder().decode(await fixtureBytes(`expenses/${name}`));
    const { file, accounts, ...expected } = truth;
    expect(file).toBe(name);
    expect(readExpenseRecords(name, text, accounts)).toEqual(expected);
  });
});
