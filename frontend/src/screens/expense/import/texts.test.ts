import { describe, expect, it } from "vitest";
import { accountPickerLabel, failureText, importButtonText, importedText, shownProblems } from "./texts";

describe("accountPickerLabel", () => {
  it.each([
    [1, [], "Account for 1 entry with no known account"],
    [2, ["Axis"], "Account for 2 entries with no known account (Axis)"],
    [3, ["Axis", "Kotak", "Yes Bank"], "Account for 3 entries with no known account (Axis, Kotak, Yes Bank)"],
    [9, ["Axis", "Kotak", "Yes Bank", "IDFC"], "Account for 9 entries with no known account (Axis, Kotak, Yes Bank…)"],
  ])("%i rows, accounts %j", (count, names, expected) => {
    expect(accountPickerLabel(count, names)).toBe(expected);
  });
});

describe("importButtonText", () => {
  it.each([
    [12, false, "Import 12"],
    [0, false, "Import"],
    [12, true, "Importing…"],
  ])("%i rows, sending %s", (count, sending, expected) => {
    expect(importButtonText(count, sending)).toBe(expected);
  });
});

describe("shownProblems", () => {
  const problems = (n: number) => Array.from({ length: n }, (_, i) => `Row ${i + 2}: unreadable date`);

  it.each([
    [0, 0, ""],
    [4, 4, ""],
    [5, 4, "and 1 more problems"],
    [30, 4, "and 26 more problems"],
  ])("%i problems show %i and say %j", (count, shown, rest) => {
    const result = shownProblems(problems(count));
    expect(result.shown).toEqual(problems(count).slice(0, shown));
    expect(result.rest).toBe(rest);
  });
});

describe("importedText", () => {
  it.each([
    [1, 0, "Imported 1 expense."],
    [20000, 0, "Imported 20000 expenses."],
    [0, 1, "Imported 0 expenses; 1 already recorded was skipped."],
    [3, 4, "Imported 3 expenses; 4 already recorded were skipped."],
  ])("created %i, skipped %i", (created, skipped, expected) => {
    expect(importedText({ created, skipped })).toBe(expected);
  });
});

describe("failureText", () => {
  const sent = [
    { entry: 1, label: "Row 2" },
    { entry: 2, label: "March row 14 (March 2025)" },
    { entry: 7, label: "" },
  ];

  it.each([
    ["entry 2: unknown account", "Nothing was imported. March row 14 (March 2025) in the file: unknown account"],
    ["entry 3: payment type not allowed", "Nothing was imported. Entry 7 in the file: payment type not allowed"],
    ["entry 4: unknown account", "Nothing was imported. entry 4: unknown account"],
    ["open expense db: disk full", "Nothing was imported. open expense db: disk full"],
    ["sentry 1: nope", "Nothing was imported. sentry 1: nope"],
  ])("%s", (message, expected) => {
    expect(failureText(message, sent)).toBe(expected);
  });
});
