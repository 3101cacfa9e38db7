import { describe, expect, it } from "vitest";
import { formatLines } from "../import/formats/formatLines";
import { TARGET_DECLARATIONS } from "../import/targets";
import { pdfDocument, pdfLine, sheetDocument } from "../import/testing/documents";
import { addPhrase, assignColumn, OUTSIDE_READ_SHEET, pickField, pickHeader } from "./picking";

const statementRows = TARGET_DECLARATIONS.find((target) => target.target === "account_statement")!.rowFields;

describe("pickHeader", () => {
  it("maps a bank statement's header and leaves reference and value-date columns alone", () => {
    const header = pdfLine(
      1,
      40,
      [40, 30, "Date"],
      [90, 60, "Narration"],
      [200, 50, "Chq./Ref.No."],
      [260, 40, "Value Dt"],
      [310, 70, "Withdrawal Amt."],
      [390, 60, "Deposit Amt."],
      [460, 70, "Closing Balance"],
    );
    expect(pickHeader(header, statementRows)).toEqual({
      columns: { 0: "date", 1: "description", 4: "debit", 5: "credit", 6: "balance" },
      dateField: "date",
    });
  });

  it("gives each field to one cell only, and no date field without a date column", () => {
    const header = pdfLine(1, 0, [0, 40, "Amount"], [60, 40, "Amt"], [120, 50, "Remarks"]);
    expect(pickHeader(header, statementRows)).toEqual({ columns: { 0: "amount", 2: "description" }, dateField: "" });
  });
});

describe("assignColumn", () => {
  it.each([
    { columns: { 0: "date", 1: "debit" }, position: 2, field: "debit", after: { 0: "date", 2: "debit" } },
    { columns: { 0: "date", 1: "debit" }, position: 1, field: "", after: { 0: "date" } },
    { columns: { 0: "date" }, position: 0, field: "balance", after: { 0: "balance" } },
  ])("$field at $position", ({ columns, position, field, after }) => {
    expect(assignColumn(columns, position, field)).toEqual(after);
  });
});

describe("addPhrase", () => {
  it.each([
    { phrases: ["Statement"], text: "  Account Summary ", after: ["Statement", "Account Summary"] },
    { phrases: ["Statement"], text: "STATEMENT", after: ["Statement"] },
    { phrases: ["Statement"], text: "   ", after: ["Statement"] },
  ])("$text", ({ phrases, text, after }) => {
    expect(addPhrase(phrases, text)).toEqual(after);
  });
});

describe("pickField", () => {
  const doc = pdfDocument(
    pdfLine(1, 0, [40, 140, "Account No: 50100123456789"]),
    pdfLine(1, 14, [40, 150, "Opening Balance 12,345.67"]),
    pdfLine(1, 28, [40, 60, "Period"], [200, 120, "01/03/2024 - 31/03/2024"]),
    pdfLine(1, 42, [40, 90, "Closing Balance"]),
    pdfLine(1, 56, [44, 60, "9,876.00"]),
    pdfLine(2, 0, [40, 150, "Opening Balance 9,876.00"]),
  );
  const lines = formatLines(doc);
  const at = (index: number) => lines[index]!;

  it.each([
    { line: 0, rule: { how: "after", label: "Account No" } },
    { line: 1, rule: { how: "after", label: "Opening Balance" } },
    { line: 2, rule: { how: "after", label: "Period" } },
    { line: 3, rule: { how: "below", label: "Closing Balance" } },
    // The second "Opening Balance" of the document: one earlier line has the label.
    { line: 5, rule: { how: "after", label: "Opening Balance", occurrence: 1 } },
  ])("a label on line $line gives $rule", ({ line, rule }) => {
    expect(pickField(lines, at(line), at(line).cells[0]!.text, true)).toEqual({ rule });
  });

  it("keeps an after rule when no method finds a value", () => {
    const bare = formatLines(pdfDocument(pdfLine(1, 0, [40, 60, "Remarks"])));
    expect(pickField(bare, bare[0]!, "Remarks", true)).toEqual({ rule: { how: "after", label: "Remarks" } });
  });

  it("refuses a row of a sheet the format does not read, and ignores an empty label", () => {
    const book = sheetDocument(["Summary", [["Net Pay", 50000]]], ["Details", [["Basic", 30000]]]);
    const readLines = formatLines(book, "Details");
    const other = formatLines(book).find((line) => line.page === 1)!;
    expect(pickField(readLines, other, "Net Pay", false)).toEqual({ error: OUTSIDE_READ_SHEET });
    expect(pickField(readLines, readLines[0]!, "   ", false)).toBeNull();
  });
});
