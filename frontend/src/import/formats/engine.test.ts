import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { pdfDocument, pdfLine, sheetDocument } from "../testing/documents";
import { extractWithFormat, scoreFormat } from "./engine";
import { useNodeRegexSandbox } from "./nodeRegexSandbox";
import { closeRegexSandbox } from "./regexSandbox";
import { type FormatSpec, validateFormatSpec } from "./definition";

beforeAll(() => useNodeRegexSandbox(400));
afterAll(closeRegexSandbox);

const spec = (value: object): FormatSpec =>
  validateFormatSpec({ version: 1, target: "account_statement", accepts: "pdf", detect: { phrases: [] }, ...value });

const statement = pdfDocument(
  pdfLine(1, 0, [40, 120, "HDFC   BANK Ltd"], [300, 100, "Account No : 5010 1234"]),
  pdfLine(1, 12, [40, 200, "Statement of account"], [300, 60, "IFSC HDFC0001"]),
  pdfLine(1, 40, [40, 30, "Date"], [120, 60, "Narration"], [300, 40, "Amount"]),
  pdfLine(1, 52, [40, 50, "01/03/2024"], [120, 60, "Coffee"], [300, 40, "120.00"]),
  pdfLine(1, 64, [40, 50, "Closing balance"], [300, 40, "9,880.00"]),
);

const workbook = sheetDocument(
  ["Cover", [["HDFC Bank statement"]]],
  [
    "Transactions",
    [
      ["Date", "Narration", "Amount"],
      ["01/03/2024", "Coffee", 120],
    ],
  ],
);

describe("scoreFormat", () => {
  const header = { header: ["Date", "Narration"], columns: [] };
  it.each<[string, object, number]>([
    ["one phrase, any case and spacing", { detect: { phrases: ["hdfc bank ltd"] } }, 0.84],
    [
      "three phrases and a table header",
      { detect: { phrases: ["HDFC", "statement of", "IFSC"] }, table: header },
      0.96,
    ],
    [
      "six conditions, capped",
      { detect: { phrases: ["HDFC", "statement", "IFSC", "account no", "closing"] }, table: header },
      1,
    ],
    ["a table header alone", { table: header }, 0.84],
    ["a phrase the document lacks", { detect: { phrases: ["HDFC", "SBI"] } }, 0],
    ["a header the document lacks", { detect: { phrases: ["HDFC"] }, table: { header: ["Txn Date"], columns: [] } }, 0],
    ["a format for spreadsheets", { accepts: "sheet", detect: { phrases: ["HDFC"] } }, 0],
  ])("%s → %d", (_, value, score) => {
    expect(scoreFormat(spec(value), statement)).toBe(score);
  });

  it("looks for the sheet name and the header only in the named sheets", () => {
    const sheetSpec = (sheetName: string) =>
      spec({
        accepts: "sheet",
        detect: { phrases: ["hdfc bank"], sheetName },
        table: { header: ["Narration"], columns: [] },
      });
    expect(scoreFormat(sheetSpec("transact"), workbook)).toBe(0.92);
    expect(scoreFormat(sheetSpec("Cover"), workbook)).toBe(0);
    expect(scoreFormat(sheetSpec("Statement"), workbook)).toBe(0);
  });
});

describe("extractWithFormat", () => {
  it("keeps the values found, leaves out the rest, and reads the table", async () => {
    const values = await extractWithFormat(
      spec({
        detect: { phrases: ["HDFC"] },
        fields: {
          accountDigits: { how: "after", label: "Account No" },
          bank: { how: "regex", pattern: "^(\\w+)\\s+bank", flags: "im" },
          closingBalance: { how: "right", label: "Closing balance" },
          openingBalance: { how: "right", label: "Opening balance" },
        },
        table: {
          header: ["Date", "Narration"],
          columns: [
            { field: "date", header: "Date" },
            { field: "description", header: "Narration" },
            { field: "amount", header: "Amount" },
          ],
          dateField: "date",
          end: ["closing balance"],
        },
      }),
      statement,
    );
    expect({ ...values, fields: { ...values.fields }, rows: values.rows.map((row) => ({ ...row })) }).toEqual({
      fields: { accountDigits: "5010 1234", bank: "HDFC", closingBalance: "9,880.00" },
      rows: [{ date: "01/03/2024", description: "Coffee", amount: "120.00" }],
    });
  });

  it("reads no rows from a table without columns, and only the named sheets", async () => {
    const values = await extractWithFormat(
      spec({
        accepts: "sheet",
        detect: { phrases: ["statement"], sheetName: "trans" },
        fields: { bank: { how: "regex", pattern: "(\\w+) bank" } },
        table: { header: ["Date"], columns: [] },
      }),
      workbook,
    );
    expect({ ...values.fields }).toEqual({});
    expect(values.rows).toEqual([]);
  });

  it("leaves a field with a runaway pattern empty, with a note, and still reads the others", async () => {
    const line = pdfDocument(
      pdfLine(1, 0, [0, 300, `${"a".repeat(40)}!`]),
      pdfLine(1, 12, [0, 50, "Bank"], [60, 40, "HDFC"]),
    );
    const values = await extractWithFormat(
      spec({
        detect: { phrases: ["bank"] },
        fields: { accountDigits: { how: "regex", pattern: "(a+)+$" }, bank: { how: "right", label: "Bank" } },
      }),
      line,
    );
    expect({ ...values.fields }).toEqual({ bank: "HDFC" });
    expect(values.notes).toEqual([
      'The pattern for "accountDigits" took too long on this document and was stopped, so it found nothing. Try a simpler pattern.',
    ]);
  });
});
