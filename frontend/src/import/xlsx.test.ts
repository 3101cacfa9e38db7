import type { CellValue as ExcelCellValue } from "exceljs";
import { describe, expect, it } from "vitest";
import type { CellValue } from "./document";
import { excelCellValue } from "./xlsx";

const march15 = new Date(Date.UTC(2024, 2, 15));
const bankLink = { text: "Bank", hyperlink: "https://bank.example" };
const richLink = {
  text: { richText: [{ text: "Ba" }, { font: { bold: true }, text: "nk" }] },
  hyperlink: "https://bank.example",
};

describe("excelCellValue", () => {
  // Whatever exceljs gives, a sheet holds only text, numbers, true/false, dates or nothing.
  it.each<[string, unknown, CellValue]>([
    ["empty", undefined, null],
    ["text", "Rent", "Rent"],
    ["number", -15000, -15000],
    ["boolean", false, false],
    ["date", march15, march15],
    ["rich text, runs joined", { richText: [{ text: "Ca" }, { font: { italic: true }, text: "fé" }] }, "Café"],
    ["an error value", { error: "#N/A" }, null],
    ["a formula, its cached result", { formula: "B2*2", result: 7 }, 7],
    ["a formula with a date result", { formula: "TODAY()", result: march15 }, march15],
    ["a shared formula whose result is an error", { sharedFormula: "B2", result: { error: "#DIV/0!" } }, null],
    ["a formula never calculated", { formula: "B2" }, null],
    ["a link, its text", bankLink, "Bank"],
    ["a link with rich text", richLink, "Bank"],
  ])("%s", (_, value, expected) => {
    expect(excelCellValue(value as ExcelCellValue)).toEqual(expected);
  });
});
