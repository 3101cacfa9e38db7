import { describe, expect, it } from "vitest";
import { SAMPLE_REFUSED, sampleProblem, sampleTypeOf } from "./sampleFile";

describe("sampleTypeOf", () => {
  it.each([
    ["statement.pdf", "pdf"],
    ["STATEMENT.PDF", "pdf"],
    ["book.xlsx", "sheet"],
    ["old.XLS", "sheet"],
    ["export.csv", "sheet"],
    ["export.tsv", "sheet"],
    ["archive.pdf.zip", undefined],
    ["notes.txt", undefined],
    ["pdf", undefined],
    ["format.json", undefined],
  ])("%s → %s", (fileName, expected) => {
    expect(sampleTypeOf(fileName)).toBe(expected);
  });
});

describe("sampleProblem", () => {
  it.each([
    ["an accepted file for a new format", "a.csv", undefined, undefined],
    ["an unknown type", "a.docx", undefined, SAMPLE_REFUSED],
    ["an unknown type while editing", "a.docx", { name: "Bank", accepts: "pdf" as const }, SAMPLE_REFUSED],
    ["a PDF for a PDF format", "a.pdf", { name: "Bank", accepts: "pdf" as const }, undefined],
    [
      "a sheet for a PDF format",
      "a.xlsx",
      { name: "Bank", accepts: "pdf" as const },
      "“Bank” reads PDFs; pick a sample of that type.",
    ],
    [
      "a PDF for a sheet format",
      "a.pdf",
      { name: "Sheet", accepts: "sheet" as const },
      "“Sheet” reads spreadsheets; pick a sample of that type.",
    ],
  ])("%s", (_case, fileName, editing, expected) => {
    expect(sampleProblem(fileName, editing)).toBe(expected);
  });
});
