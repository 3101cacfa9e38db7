// The test workbook writer is only worth having if the program's own .xls reader reads back
// exactly what it was given.
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import type { CellValue } from "../document";
import { readXlsWorkbook } from "../xls/workbook";
import { type XlsCell, type XlsSheet, writeXlsWorkbook } from "./xlsWriter";

/** What the reader gives for the written rows: blanks as null, every row as wide as the widest. */
function asRead(rows: readonly (readonly XlsCell[])[]): CellValue[][] {
  const cells = rows.map((row) => row.map((value): CellValue => (value === undefined || value === "" ? null : value)));
  let last = cells.length - 1;
  while (last >= 0 && cells[last]!.every((value) => value === null)) last--;
  const used = cells.slice(0, last + 1);
  const width = Math.max(
    0,
    ...used.map((row) => {
      let end = row.length;
      while (end > 0 && row[end - 1] === null) end--;
      return end;
    }),
  );
  return used.map((row) => Array.from({ length: width }, (_, i) => row[i] ?? null));
}

describe("writeXlsWorkbook", () => {
  it("writes text, numbers, dates and blanks that read back as given, sheet by sheet", () => {
    const sheets: XlsSheet[] = [
      {
        name: "Holdings",
        rows: [
          [],
          ["Consolidated Account Statement"],
          ["Scheme", "Units", "Value as on 31-Mar-2025", "₹ invested"],
          ["Alpha Bluechip Fund - Direct Growth", 1234.567, 125000.5, 100000],
          ["Beta Tax Saver (ELSS)", 0.1234, -42.75, 2 ** 40],
          [null, 5e-7, 1e21, 987654321.123],
          ["Dated", new Date(Date.UTC(2024, 3, 5)), new Date(Date.UTC(2025, 2, 31, 10, 30)), ""],
        ],
        merges: [[1, 0, 1, 3]],
      },
      { name: "Empty", rows: [] },
      { name: "नमस्ते sheet", rows: [["Grand Total", 3.14159]] },
    ];
    const read = readXlsWorkbook(writeXlsWorkbook(sheets));
    expect(read.map((sheet) => sheet.name)).toEqual(sheets.map((sheet) => sheet.name));
    read.forEach((sheet, i) => expect(sheet.rows).toEqual(asRead(sheets[i]!.rows)));
  });

  it("splits a long shared-string table over CONTINUE records, mid-string in both widths", () => {
    // Strings of 8-bit and 16-bit characters long enough that several cross a record boundary.
    const texts = Array.from({ length: 120 }, (_, i) =>
      (i % 3 === 0 ? `फंड ${i} ` : `Scheme number ${i} `).repeat(20 + (i % 7)),
    );
    const sheets: XlsSheet[] = [{ name: "Long", rows: texts.map((text, i) => [text, i]) }];
    for (const options of [{}, { noRk: true, streamName: "Book" }]) {
      expect(readXlsWorkbook(writeXlsWorkbook(sheets, options))[0]!.rows).toEqual(asRead(sheets[0]!.rows));
    }
  });

  it("reads back any sheet of text and finite numbers", () => {
    const value = fc.oneof(
      fc.string({ maxLength: 40 }),
      fc.constant(null),
      fc.double({ noNaN: true, noDefaultInfinity: true }).map((n) => (Object.is(n, -0) ? 0 : n)),
      fc.integer({ min: -(2 ** 31), max: 2 ** 31 }),
      fc.integer({ min: -10_000_000, max: 10_000_000 }).map((n) => n / 100),
    );
    const sheet = fc.record({
      name: fc.string({ minLength: 1, maxLength: 20 }),
      rows: fc.array(fc.array(value, { maxLength: 8 }), { maxLength: 30 }),
    });
    fc.assert(
      fc.property(fc.array(sheet, { minLength: 1, maxLength: 3 }), (sheets) => {
        const read = readXlsWorkbook(writeXlsWorkbook(sheets));
        expect(read.map((s) => s.name)).toEqual(sheets.map((s) => s.name));
        read.forEach((s, i) => expect(s.rows).toEqual(asRead(sheets[i]!.rows)));
      }),
      { numRuns: 60 },
    );
  });
});
