import { describe, expect, it } from "vitest";
import type { FormatSpec } from "../import/formats/definition";
import { formatLines } from "../import/formats/formatLines";
import { importTarget, registerImportTarget } from "../import/registry";
import { TARGET_DECLARATIONS } from "../import/targets";
import { pdfDocument, pdfLine, sheetDocument } from "../import/testing/documents";
import { buildDefinition, type DesignerState, initialState, splitList } from "./definition";

for (const declaration of TARGET_DECLARATIONS) registerImportTarget({ ...declaration, fromTemplate: () => null });
const statement = importTarget("account_statement");

const pdf = pdfDocument(
  pdfLine(1, 0, [200, 80, "Account Statement"]),
  pdfLine(
    1,
    20,
    [40, 30, "Date"],
    [90, 60, "Narration"],
    [200, 50, "Ref"],
    [300, 50, "Withdrawal"],
    [380, 40, "Balance"],
  ),
  pdfLine(1, 34, [40, 50, "01/03/2024"], [90, 60, "Coffee"], [300, 40, "120.00"], [380, 50, "9,880.00"]),
);

const book = sheetDocument(
  ["Notes", [["Read me"]]],
  [
    "Transactions",
    [["Savings statement"], [], ["Txn Date", null, "Details", "Amount"], ["01/03/2024", null, "Tea", "20"]],
  ],
  ["Other", [["a"], ["b"]]],
);

describe("initialState", () => {
  it.each([
    { input: pdf, sheet: 0, onlySheet: false, blankDate: "wrap", name: "HDFC March" },
    { input: book, sheet: 1, onlySheet: true, blankDate: "sameDate", name: "HDFC March" },
  ])("a new $input.type format", ({ input, sheet, onlySheet, blankDate, name }) => {
    const state = initialState({
      target: statement,
      targetKey: "account_statement",
      input,
      fileName: "HDFC March 2024.pdf",
    });
    expect(state).toMatchObject({
      sheet,
      onlySheet,
      blankDate,
      name,
      wrapField: "description",
      header: null,
      dateField: "",
    });
  });

  it("suggests up to three phrases for a new format", () => {
    const state = initialState({ target: statement, targetKey: "account_statement", input: pdf, fileName: "s.pdf" });
    expect(state.phrases).toEqual(["Account Statement", "Narration", "Withdrawal"]);
    expect(state.name).toBe("Account statement format");
  });

  it("finds an edited format's sheet, header line and columns in the new sample", () => {
    const spec: FormatSpec = {
      version: 1,
      target: "account_statement",
      accepts: "sheet",
      detect: { phrases: ["savings statement"], sheetName: "transact" },
      fields: Object.assign(Object.create(null) as FormatSpec["fields"], { bank: { how: "after", label: "Bank" } }),
      table: {
        header: ["Txn Date", "Amount"],
        columns: [
          { field: "date", header: "Txn Date", index: 0 },
          { field: "amount", header: "Amount", index: 3 },
        ],
        dateField: "date",
        blankDate: "skip",
        end: ["Total", "Closing"],
      },
    };
    const state = initialState({
      target: statement,
      targetKey: "account_statement",
      input: book,
      fileName: "x.xlsx",
      edited: { id: "f1", name: "Savings", spec },
    });
    expect(state).toMatchObject({
      sheet: 1,
      onlySheet: true,
      name: "Savings",
      phrases: ["savings statement"],
      header: { page: 2, y: 2 },
      columns: { 0: "date", 2: "amount" },
      dateField: "date",
      blankDate: "skip",
      end: "Total, Closing",
    });
    expect(state.rules.bank).toEqual({ how: "after", label: "Bank" });
  });
});

describe("buildDefinition", () => {
  const base = (input: typeof pdf): DesignerState => ({
    ...initialState({ target: statement, targetKey: "account_statement", input, fileName: "s.pdf" }),
    phrases: ["Account Statement"],
  });

  it("makes a table of the mapped header cells in line order, with the table rules", () => {
    const state: DesignerState = {
      ...base(pdf),
      header: { page: 1, y: 20 },
      columns: { 4: "balance", 0: "date", 1: "description", 3: "debit" },
      dateField: "date",
      end: "Closing balance,\n Total ,",
      skip: "",
    };
    state.rules.bank = { how: "after", label: "  " };
    state.rules.accountDigits = { how: "regex", pattern: "A/c (\\d+)" };
    const spec = buildDefinition("account_statement", pdf, formatLines(pdf), state);
    expect(spec).toEqual({
      version: 1,
      target: "account_statement",
      accepts: "pdf",
      detect: { phrases: ["Account Statement"] },
      fields: { accountDigits: { how: "regex", pattern: "A/c (\\d+)" } },
      table: {
        header: ["Date", "Narration", "Withdrawal", "Balance"],
        columns: [
          { field: "date", header: "Date", index: 0 },
          { field: "description", header: "Narration", index: 1 },
          { field: "debit", header: "Withdrawal", index: 3 },
          { field: "balance", header: "Balance", index: 4 },
        ],
        blankDate: "wrap",
        dateField: "date",
        wrapField: "description",
        end: ["Closing balance", "Total"],
      },
    });
  });

  it.each([
    { case: "no header line", header: null, columns: { 0: "date" } },
    { case: "no mapped cell", header: { page: 1, y: 20 }, columns: {} },
  ])("has no table with $case", ({ header, columns }) => {
    const spec = buildDefinition("account_statement", pdf, formatLines(pdf), { ...base(pdf), header, columns });
    expect(spec.table).toBeUndefined();
  });

  it("uses sheet columns as indexes, names the read sheet, and drops an unmapped date field", () => {
    const state: DesignerState = {
      ...base(book),
      sheet: 1,
      onlySheet: true,
      header: { page: 2, y: 2 },
      columns: { 1: "description", 2: "amount" },
      dateField: "date",
    };
    const spec = buildDefinition("account_statement", book, formatLines(book), state);
    expect(spec.detect.sheetName).toBe("Transactions");
    expect(spec.table?.columns).toEqual([
      { field: "description", header: "Details", index: 2 },
      { field: "amount", header: "Amount", index: 3 },
    ]);
    expect(spec.table?.dateField).toBeUndefined();
  });
});

describe("splitList", () => {
  it.each([
    ["Brought forward, Total", ["Brought forward", "Total"]],
    ["a\nb\r\n,, c ", ["a", "b", "c"]],
    ["  ", []],
  ])("%j", (text, list) => {
    expect(splitList(text)).toEqual(list);
  });
});
