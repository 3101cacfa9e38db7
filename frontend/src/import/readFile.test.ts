import { describe, expect, it, vi } from "vitest";
import { DocumentReadError, documentText, PdfPasswordError, type DocumentInput } from "./document";
import { isImportableFile, isPdfFile, readImportFile } from "./readFile";
import { fixtureFile } from "./testing/files";
import { readWorkbook } from "./workbook";

vi.mock("../core/methods", () => ({
  ListPdfPasswords: vi.fn(async () => []),
  UsePdfPassword: vi.fn(),
}));

const utc = (y: number, m: number, d: number, h = 0, min = 0) => new Date(Date.UTC(y, m - 1, d, h, min));

describe("file kinds", () => {
  it.each([
    { name: "Statement.PDF", type: "", pdf: true, importable: true },
    { name: "download", type: "application/pdf", pdf: true, importable: true },
    { name: "book.XLSX", type: "", pdf: false, importable: true },
    { name: "old.xls", type: "", pdf: false, importable: true },
    { name: "export.Csv", type: "text/csv", pdf: false, importable: true },
    { name: "export.tsv", type: "", pdf: false, importable: true },
    { name: "expenses.json", type: "application/json", pdf: false, importable: false },
    { name: "scan.png", type: "image/png", pdf: false, importable: false },
  ])("$name ($type)", ({ name, type, pdf, importable }) => {
    expect(isPdfFile({ name, type })).toBe(pdf);
    expect(isImportableFile({ name, type })).toBe(importable);
  });
});

describe("readImportFile", () => {
  it("reads a CSV file into one sheet named after the file, sniffing the delimiter", async () => {
    const onRows = vi.fn();
    const { input } = await readImportFile(await fixtureFile("expenses.csv"), "Asha", { onRows });
    expect(input).toEqual({
      type: "sheet",
      sheets: [
        {
          name: "expenses.csv",
          rows: [
            ["Date", "Description", "Amount"],
            ["15/03/2024", "Coffee, large", "120.50"],
            ["16/03/2024", "Rent", "15,000.00"],
          ],
        },
      ],
    });
    expect(onRows.mock.calls).toEqual([[3, 1]]);
  });

  it("reads a TSV file with tabs", async () => {
    const { input } = await readImportFile(await fixtureFile("expenses.tsv"), "Asha");
    expect(input.type === "sheet" && input.sheets[0]!.rows[1]).toEqual(["15/03/2024", "Coffee", "120.50"]);
  });

  it("reads an .xlsx workbook with dates as date-times", async () => {
    const { input } = await readImportFile(await fixtureFile("sheets.xlsx"), "Asha");
    expect(input.type).toBe("sheet");
    const sheets = input.type === "sheet" ? input.sheets : [];
    expect(sheets.map((sheet) => sheet.name)).toEqual(["Statement", "Hidden", "Chart"]);
    const rows = sheets[0]!.rows.filter((row) => row.some((cell) => cell !== null));
    expect(rows[1]!.slice(0, 3)).toEqual([utc(2024, 3, 15), "Café ☕ breakfast", 123.45]);
    expect(rows[3]![1]).toEqual(utc(2024, 3, 15, 10, 30));
    expect(rows[1]![4]).toBe("abcd");
  });

  it("tells a workbook's rows and sheets as it reads", async () => {
    const told: [number, number][] = [];
    const { input } = await readImportFile(await fixtureFile("sheets.xls"), "Asha", { onRows: (rows, sheets) => told.push([rows, sheets]) });
    const sheets = input.type === "sheet" ? input.sheets : [];
    expect(told.at(-1)).toEqual([sheets.reduce((sum, sheet) => sum + sheet.rows.length, 0), sheets.length]);
  });

  it.each(["expenses.csv", "sheets.xlsx", "sheets.xls"])("%s: a cancelled read fails with the signal's reason", async (name) => {
    const reason = new DOMException("The user cancelled.", "AbortError");
    await expect(readImportFile(await fixtureFile(name), "Asha", { signal: AbortSignal.abort(reason) })).rejects.toBe(reason);
  });

  it("sends a workbook by its content, not its name", async () => {
    const file = await fixtureFile("sheets.xls");
    const asXlsx = { ...file, name: "renamed.xlsx" };
    const { input } = await readImportFile(asXlsx, "Asha");
    expect(input.type === "sheet" && input.sheets.map((sheet) => sheet.name)).toEqual(["Statement", "Hidden", "Chart"]);
  });

  it("refuses other files with the screens' message", async () => {
    await expect(readImportFile({ name: "notes.txt", type: "text/plain", arrayBuffer: async () => new ArrayBuffer(0) }, "Asha")).rejects.toThrow(
      new DocumentReadError("Unsupported file type. Use PDF, Excel (.xlsx/.xls) or CSV."),
    );
  });

  it("reads a PDF and reports a locked one as locked", async () => {
    const { input, savedLabel } = await readImportFile(await fixtureFile("statement.pdf", "application/pdf"), "Asha");
    expect(input.type === "pdf" && input.lines.length).toBe(6);
    expect(savedLabel).toBeUndefined();
    await expect(readImportFile(await fixtureFile("locked.pdf"), "Asha")).rejects.toBeInstanceOf(PdfPasswordError);
  });

  it("passes the .xlsx reader's own complaint on for a file that is no workbook", async () => {
    await expect(readWorkbook(new TextEncoder().encode("just some text"))).rejects.toThrow(Error);
  });
});

describe("documentText", () => {
  it("joins a PDF's lines and a workbook's rows, in lower case", () => {
    const pdf: DocumentInput = {
      type: "pdf",
      lines: [
        { page: 1, y: 0, text: "HDFC Bank  Statement", cells: [] },
        { page: 2, y: 0, text: "Closing Balance", cells: [] },
      ],
    };
    expect(documentText(pdf)).toBe("hdfc bank  statement\nclosing balance");
    const sheet: DocumentInput = {
      type: "sheet",
      sheets: [
        { name: "A", rows: [["Date", utc(2024, 3, 15), null, 12.5, true]] },
        { name: "B", rows: [["X"], []] },
      ],
    };
    expect(documentText(sheet)).toBe("date 2024-03-15t00:00:00.000z  12.5 true\nx\n");
  });
});
