import { afterEach, describe, expect, it } from "vitest";
import type { CellValue } from "../../document";
import { importTarget, importTargets, recogniseDocument, resetImportRegistry } from "../../registry";
import { registerStandardTargets } from "../../targets";
import { pdfDocument, sheetDocument } from "../../testing/documents";
import { EXPENSE_FORMATS, expenseFromTemplate, installExpenseReading } from "./formats";
import { expenseRows } from "./conversion";
import type { ExpenseRead } from "./types";
import { okValue } from "../../testing/outcomes";

const [expenseNote, table] = EXPENSE_FORMATS;
const scores = (...rows: CellValue[][]) => {
  const input = sheetDocument(["Sheet1", rows]);
  return [expenseNote!.detect(input), table!.detect(input)];
};

describe("expense formats", () => {
  afterEach(resetImportRegistry);

  it.each([
    [
      "month blocks of Date, Detail, Income, Expense",
      [["Date", "Detail", "Income", "Expense", "Date", "Detail", "Income", "Expense"]],
      [0.95, 0.55],
    ],
    ["one block of them", [["January"], ["date", "DETAIL", "Income (₹)", "Expense"]], [0.8, 0.55]],
    ["a plain expense table", [["Date", "Paid for", "Amount"]], [0, 0.55]],
    ["a table without Income", [["Date", "Detail", "Expense"]], [0, 0.55]],
    [
      "a table without a date column",
      [
        ["Detail", "Income", "Expense"],
        ["Tea", null, 5],
      ],
      [0, 0],
    ],
  ])("score %s", (_, rows, expected) => {
    expect(scores(...(rows as CellValue[][]))).toEqual(expected);
  });

  it("read spreadsheets only", () => {
    for (const format of EXPENSE_FORMATS) expect(format.accepts).toEqual(["sheet"]);
    expect(expenseNote!.detect(pdfDocument())).toBe(0);
  });

  it("are recognised through the registry, and the taught-format reader is installed in place", async () => {
    registerStandardTargets();
    installExpenseReading();
    installExpenseReading();
    expect(importTargets().map((target) => target.target)).toEqual([
      "account_statement",
      "expense",
      "investment",
      "fd_advice",
      "payslip",
      "tax_document",
    ]);
    const input = sheetDocument(["2024", [["January"], ["Date", "Detail", "Income", "Expense"], [5, "Tea", null, 20]]]);
    const found = okValue(await recogniseDocument<ExpenseRead>("expense", input));
    expect(found?.format.name).toBe("ExpenseNote export");
    expect(expenseRows(found!.result, []).rows.map((row) => [row.label, row.date])).toEqual([
      ["Row 3 (January)", "2024-01-05"],
    ]);

    const taught = importTarget("expense")!.fromTemplate({
      fields: {},
      rows: [{ date: "01/03/2024", description: "Tea", amount: "5" }],
    });
    expect((taught as ExpenseRead).entries).toHaveLength(1);
  });
});

describe("expenseFromTemplate", () => {
  it("reads taught rows by field key, numbering the entries from 1", () => {
    const read = expenseFromTemplate({
      fields: {},
      rows: [
        { date: "01/03/2024", description: "Tea", amount: "5", group: "a|b", type: "card" },
        { description: "", amount: "" },
        { date: "02/03/2024", description: "Salary", income: "900" },
        { date: "03/03/2024", description: "Total" },
        {
          date: "04/03/2024",
          description: "Lunch",
          amount: "120",
          kind: "expense",
          category: "Dining",
          account: "HDFC",
        },
      ],
      notes: ["A pattern was stopped."],
    });
    expect(read.entries.map((entry) => entry.label)).toEqual(["Entry 1", "Entry 2", "Entry 3", "Entry 4"]);
    expect(read.notes).toEqual(["A pattern was stopped."]);
    const conversion = expenseRows(read, []);
    expect(
      conversion.rows.map((row) => [row.label, row.description, row.category, row.type, row.accountGiven, row.groups]),
    ).toEqual([
      ["Entry 1", "Tea", "misc", "card", "", ["a", "b"]],
      ["Entry 4", "Lunch", "dining", "upi", "HDFC", []],
    ]);
    expect(conversion.problems).toEqual(["Entry 3: amount is not a positive number"]);
    expect(conversion.notes).toEqual([
      "A pattern was stopped.",
      "1 income entry was left out; only expenses are imported.",
    ]);
  });
});
