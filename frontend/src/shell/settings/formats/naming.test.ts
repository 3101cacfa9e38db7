import { describe, expect, it } from "vitest";
import { freeFormatName, importedFormatName } from "./naming";

describe("importedFormatName", () => {
  it.each([
    ["my-format.json", "my-format"],
    ["Bank Layout.JSON", "Bank Layout"],
    ["  spaced  .Json", "spaced"],
    ["twice.json.json", "twice.json"],
    ["notes.txt", "notes.txt"],
    ["json", "json"],
    [".json", "Payslip format"],
    ["   .json", "Payslip format"],
    ["", "Payslip format"],
  ])("%j becomes %j", (fileName, expected) => {
    expect(importedFormatName(fileName, "Payslip")).toBe(expected);
  });
});

describe("freeFormatName", () => {
  const saved = [
    { name: "my-format", target: "payslip" },
    { name: "My-Format (2)", target: "payslip" },
    { name: "other", target: "payslip" },
    { name: "bank", target: "expense" },
    { name: "bank (2)", target: "expense" },
    { name: "bank (4)", target: "expense" },
    { name: "Card", target: "account_statement" },
  ];

  it.each([
    ["a free name stays", "fresh", "payslip", "fresh"],
    ["a clash in another letter case counts", "MY-FORMAT", "payslip", "MY-FORMAT (3)"],
    ["the counter skips every taken number", "bank", "expense", "bank (3)"],
    ["formats of another kind do not count", "bank", "payslip", "bank"],
    ["the first clash gets (2)", "card", "account_statement", "card (2)"],
    ["a name that already carries a counter gets its own", "bank (2)", "expense", "bank (2) (2)"],
  ])("%s", (_case, name, target, expected) => {
    expect(freeFormatName(name, target, saved)).toBe(expected);
  });
});
