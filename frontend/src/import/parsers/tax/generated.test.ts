// Every generated tax document read exactly: kind, year, regime, every figure with its label,
// amount, target, note and adding mark, the challan key and the statement's deductors.
import { describe, expect, it } from "vitest";
import { PdfPasswordError } from "../../document";
import { readPdfLines } from "../../pdf";
import { parseTaxDocument } from "./parse";
import { composedLines, composedPdf, generateTaxDocuments } from "./testing/generated";

const documents = generateTaxDocuments();

describe("generated tax documents", () => {
  it("are read exactly, every one", () => {
    const misread: string[] = [];
    for (const document of documents) {
      const result = parseTaxDocument(composedLines(document));
      try {
        expect(result).toEqual(document.truth);
      } catch (err) {
        misread.push(`${document.name}: ${(err as Error).message}`);
      }
    }
    console.log(`tax documents read exactly: ${documents.length - misread.length} of ${documents.length}`);
    expect(misread).toEqual([]);
    expect(new Set(documents.map((document) => document.truth.kind)).size).toBe(7);
  });

  it("read the same through the PDF reader, and a locked copy only with its password", async () => {
    const locked = documents.filter((document) => document.password);
    expect(locked.length).toBeGreaterThan(0);
    const sample = [...locked, ...documents.filter((document, i) => !document.password && i % 9 === 0)];
    for (const document of sample) {
      const bytes = await composedPdf(document);
      if (document.password) {
        await expect(readPdfLines(bytes.slice())).rejects.toBeInstanceOf(PdfPasswordError);
      }
      const lines = await readPdfLines(bytes.slice(), document.password);
      expect(parseTaxDocument(lines), document.name).toEqual(document.truth);
    }
  });
});
