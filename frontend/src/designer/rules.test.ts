import { describe, expect, it } from "vitest";
import type { FieldDef } from "../import/registry";
import { TARGET_DECLARATIONS } from "../import/targets";
import { pdfDocument, pdfLine, sheetDocument } from "../import/testing/documents";
import {
  checkFieldValue,
  defaultFormatName,
  guessRowField,
  labelFromCell,
  looksPersonal,
  suggestPhrases,
} from "./rules";

const statementRows: FieldDef[] = TARGET_DECLARATIONS.find(
  (target) => target.target === "account_statement",
)!.rowFields;

describe("labelFromCell", () => {
  it.each([
    ["Account No: 1234567890", "Account No"],
    ["Opening Balance 12,345.67", "Opening Balance"],
    ["  Statement \t  Period  ", "Statement Period"],
    ["Closing balance：5,000.00", "Closing balance"],
    // A colon at the very start is not a label's end.
    [":Total 500", ":Total"],
    ["Page 1 of 3", "Page 1 of"],
    ["Balance ₹ 1,200 Cr", "Balance ₹ 1,200 Cr"],
    ["12,345.67", "12,345.67"],
    ["", ""],
  ])("%j gives %j", (cell, label) => {
    expect(labelFromCell(cell)).toBe(label);
  });
});

describe("looksPersonal", () => {
  it.each([
    ["Account 1234 5678", true],
    ["A/c 12-34", true],
    ["asha@example.com", true],
    ["IFSC hdfc0abcdef", true],
    ["PAN: ABCDE1234F", true],
    ["Card XXXX1", true],
    ["Card ***7", true],
    ["Card **7", false],
    ["Statement of account", false],
    ["Page 123", false],
    ["xx1", false],
    ["ABCDE123F", false],
  ])("%j → %s", (text, personal) => {
    expect(looksPersonal(text)).toBe(personal);
  });
});

describe("suggestPhrases", () => {
  const statement = pdfDocument(
    pdfLine(1, 0, [200, 80, "Account Statement"]),
    pdfLine(1, 14, [40, 90, "Customer: Asha Rao"], [300, 120, "Statement Period: 01/03/2024 to 31/03/2024"]),
    pdfLine(1, 28, [40, 90, "Account No: 1234567890"], [300, 80, "Email asha@example.com"]),
    pdfLine(1, 42, [40, 120, "Opening Balance 12,345.67"], [300, 40, "15 Mar 2024"]),
    pdfLine(1, 56, [40, 30, "Date"], [100, 20, "No."], [200, 150, "Interest rate of the fund tax due"]),
    pdfLine(1, 70, [40, 80, "ACCOUNT  STATEMENT"], [300, 60, "Sample Bank"]),
    pdfLine(2, 0, [40, 120, "Closing balance summary"]),
  );

  it("keeps vocabulary labels of the first page, most words first, without personal values or dates", () => {
    expect(suggestPhrases(statement, undefined, undefined, 10)).toEqual([
      "Account Statement",
      "Statement Period",
      "Account No",
      "Opening Balance",
      "Customer",
    ]);
  });

  it.each([
    { before: undefined, atMost: 3, phrases: ["Account Statement", "Statement Period", "Account No"] },
    { before: 2, atMost: 4, phrases: ["Account Statement", "Statement Period", "Customer"] },
    { before: 0, atMost: 4, phrases: [] },
  ])("looks only before line $before and returns at most $atMost", ({ before, atMost, phrases }) => {
    expect(suggestPhrases(statement, before, undefined, atMost)).toEqual(phrases);
  });

  it("reads 15 rows of the named sheet of a workbook", () => {
    const rows = Array.from({ length: 20 }, (_, at) => [
      at === 2 ? "Transaction Details" : at === 16 ? "Closing Balance" : "x",
    ]);
    const book = sheetDocument(["Cover", [["Portfolio Summary"]]], ["Txns", rows]);
    expect(suggestPhrases(book, undefined, "txns", 4)).toEqual(["Transaction Details"]);
    expect(suggestPhrases(book, undefined, undefined, 4)).toEqual(["Portfolio Summary", "Transaction Details"]);
  });
});

describe("guessRowField", () => {
  it.each([
    { header: "Txn Date", used: [], field: "date" },
    { header: "Date", used: ["date"], field: "" },
    { header: "Transaction Amount", used: [], field: "amount" },
    { header: "Debit Amount (INR)", used: [], field: "debit" },
    { header: "Cr/Dr", used: [], field: "drcr" },
    { header: "Particulars of txn", used: [], field: "description" },
    { header: "Chq./Ref.No.", used: [], field: "" },
    { header: "Value Dt", used: [], field: "" },
    { header: "  ", used: [], field: "" },
    { header: "Balance", used: ["balance"], field: "" },
  ])("$header with $used used → $field", ({ header, used, field }) => {
    expect(guessRowField(header, statementRows, new Set(used))).toBe(field);
  });
});

describe("checkFieldValue", () => {
  const date: FieldDef = { key: "d", label: "D", kind: "date" };
  const amount: FieldDef = { key: "a", label: "A", kind: "amount", required: true };
  const text: FieldDef = { key: "t", label: "T", kind: "text" };
  it.each([
    { field: date, value: "15/03/2024", problem: "" },
    { field: date, value: "as on 15 Mar 2024 at the branch", problem: "" },
    { field: date, value: "March", problem: "Not a date" },
    { field: amount, value: "1,234.50 Dr", problem: "" },
    { field: amount, value: "12.345", problem: "Not an amount" },
    { field: text, value: "anything", problem: "" },
    { field: amount, value: undefined, problem: "Required: not found" },
    { field: amount, value: "", problem: "Required: not found" },
    { field: date, value: undefined, problem: "" },
  ])("$field.kind $value → $problem", ({ field, value, problem }) => {
    expect(checkFieldValue(field, value)).toBe(problem);
  });
});

describe("defaultFormatName", () => {
  it.each([
    ["HDFC_Statement_2024-03.pdf", "Account statement", "HDFC Statement"],
    ["My (Bank) [March] 2024.xlsx", "Account statement", "My Bank March"],
    ["statement.final.pdf", "Account statement", "statement final"],
    ["1234.pdf", "Payslip", "Payslip format"],
    ["ab.pdf", "Payslip", "Payslip format"],
    ["x1.pdf", undefined, "Document format"],
  ])("%s (%s) → %s", (file, label, name) => {
    expect(defaultFormatName(file, label)).toBe(name);
  });
});
