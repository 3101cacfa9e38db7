import { describe, expect, it, vi } from "vitest";
import { DocumentReadError, documentText, PdfPasswordError, type DocumentInput } from "./document";
import { isImportableFile, isPdfFile, readImportFile } from "./readFile";
import { fixtureBytes, fixtureFile } from "./testing/files";
import { readWorkbook } from "./workbook";
import { valueOrThrow } from "./testing/outcomes";
import { pdfPasswordSource } from "../core/pdfPasswords";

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
    const { input } = valueOrThrow(
      await readImportFile(await fixtureFile("expenses.csv"), pdfPasswordSource("Asha"), { onRows }),
    );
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
    const { input } = valueOrThrow(await readImportFile(await fixtureFile("expenses.tsv"), pdfPasswordSource("Asha")));
    expect(input.type === "sheet" && input.sheets[0]!.rows[1]).toEqual(["15/03/2024", "Coffee", "120.50"]);
  });

  it("reads an .xlsx workbook with dates as date-times", async () => {
    const { input } = valueOrThrow(await readImportFile(await fixtureFile("sheets.xlsx"), pdfPasswordSource("Asha")));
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
    const { input } = valueOrThrow(
      await readImportFile(await fixtureFile("sheets.xls"), pdfPasswordSource("Asha"), {
        onRows: (rows, sheets) => told.push([rows, sheets]),
      }),
    );
    const sheets = input.type === "sheet" ? input.sheets : [];
    expect(told.at(-1)).toEqual([sheets.reduce((sum, sheet) => sum + sheet.rows.length, 0), sheets.length]);
  });

  it.each(["expenses.csv", "sheets.xlsx", "sheets.xls"])(
    "%s: a cancelled read fails with the signal's reason",
    async (name) => {
      const reason = new DOMException("The user cancelled.", "AbortError");
      await expect(
        readImportFile(await fixtureFile(name), pdfPasswordSource("Asha"), { signal: AbortSignal.abort(reason) }),
      ).rejects.toBe(reason);
    },
  );

  it("sends a workbook by its content, not its name", async () => {
    const file = await fixtureFile("sheets.xls");
    const asXlsx = { ...file, name: "renamed.xlsx" };
    const { input } = valueOrThrow(await readImportFile(asXlsx, pdfPasswordSource("Asha")));
    expect(input.type === "sheet" && input.sheets.map((sheet) => sheet.name)).toEqual(["Statement", "Hidden", "Chart"]);
  });

  it("refuses other files with the screens' message", async () => {
    expect(
      await readImportFile(
        { name: "notes.txt", type: "text/plain", arrayBuffer: async () => new ArrayBuffer(0) },
        pdfPasswordSource("Asha"),
      ),
    ).toEqual({
      ok: false,
      problems: [new DocumentReadError("Unsupported file type. Use PDF, Excel (.xlsx/.xls) or CSV.").message],
    });
  });

  it("reads a PDF and reports a locked one as locked", async () => {
    const { input, savedLabel } = valueOrThrow(
      await readImportFile(await fixtureFile("statement.pdf", "application/pdf"), pdfPasswordSource("Asha")),
    );
    expect(input.type === "pdf" && input.lines.length).toBe(6);
    expect(savedLabel).toBeUndefined();
    await expect(readImportFile(await fixtureFile("locked.pdf"), pdfPasswordSource("Asha"))).rejects.toBeInstanceOf(
      PdfPasswordError,
    );
  });

  it("fails the workbook reader itself for a file that is no workbook", async () => {
    await expect(readWorkbook(new TextEncoder().encode("just some text"))).rejects.toThrow(Error);
  });
});

const xlsxDamaged = "The .xlsx file is damaged or incomplete, so it could not be read.";
const xlsDamaged = "The .xls file is damaged or incomplete, so it could not be read.";
const pdfDamaged = "This PDF is damaged or incomplete, so it could not be read.";
const cut = (name: string, length: (size: number) => number) => async () => {
  const bytes = await fixtureBytes(name);
  return bytes.slice(0, length(bytes.length));
};
const bytesOf = (make: () => Uint8Array) => async () => make();
const noise = () => Uint8Array.from({ length: 3000 }, (_, i) => (i * 7919 + 13) % 251);

describe("readImportFile on files it cannot read", () => {
  it.each([
    { case: "10 bytes named .xlsx", name: "book.xlsx", bytes: bytesOf(() => new Uint8Array(10)), problem: xlsxDamaged },
    { case: "an empty .xlsx", name: "book.xlsx", bytes: bytesOf(() => new Uint8Array(0)), problem: xlsxDamaged },
    { case: "random bytes named .xlsx", name: "book.xlsx", bytes: bytesOf(noise), problem: xlsxDamaged },
    {
      case: "an .xlsx cut in half",
      name: "book.xlsx",
      bytes: cut("sheets.xlsx", (size) => size / 2),
      problem: xlsxDamaged,
    },
    {
      case: "an .xlsx missing its last byte",
      name: "book.xlsx",
      bytes: cut("sheets.xlsx", (size) => size - 1),
      problem: xlsxDamaged,
    },
    { case: "10 bytes named .xls", name: "old.xls", bytes: bytesOf(() => new Uint8Array(10)), problem: xlsDamaged },
    {
      case: "an .xls cut inside its header",
      name: "old.xls",
      bytes: cut("sheets.xls", () => 8),
      problem: "The .xls file is damaged or incomplete (header cut short).",
    },
    {
      case: "an .xls cut short",
      name: "old.xls",
      bytes: cut("sheets.xls", () => 600),
      problem: "The .xls file is damaged or incomplete (sector out of range).",
    },
    {
      case: "a PDF cut short",
      name: "statement.pdf",
      bytes: () => fixtureBytes("pdf/truncated.pdf"),
      problem: pdfDamaged,
    },
    { case: "random bytes named .pdf", name: "statement.pdf", bytes: bytesOf(noise), problem: pdfDamaged },
  ])("$case gives the problem in the program's own words", async ({ name, bytes, problem }) => {
    const data = await bytes();
    const outcome = await readImportFile(
      { name, type: "", arrayBuffer: async () => data.slice().buffer },
      pdfPasswordSource("Asha"),
    );
    expect(outcome).toEqual({ ok: false, problems: [problem] });
  });

  it("reads a CSV that is not UTF-8 rather than failing, with the unknown bytes replaced", async () => {
    // "Café" in Latin-1: the é is a lone byte that UTF-8 does not allow.
    const latin1 = Uint8Array.from([
      ...new TextEncoder().encode("Name,Amount\nCaf"),
      0xe9,
      ...new TextEncoder().encode(",12\n"),
    ]);
    const { input } = valueOrThrow(
      await readImportFile(
        { name: "old.csv", type: "", arrayBuffer: async () => latin1.buffer },
        pdfPasswordSource("Asha"),
      ),
    );
    expect(input.type === "sheet" && input.sheets[0]!.rows).toEqual([
      ["Name", "Amount"],
      ["Caf\uFFFD", "12"],
    ]);
  });

  it.each(["statement.pdf", "export.csv", "book.xlsx", "old.xls"])(
    "%s: a fault while reading is thrown, not turned into a problem",
    async (name) => {
      const fault = new TypeError("reading went wrong");
      const file = { name, type: "", arrayBuffer: () => Promise.reject(fault) };
      await expect(readImportFile(file, pdfPasswordSource("Asha"))).rejects.toBe(fault);
    },
  );

  it("a fault in the caller's progress listener is thrown too", async () => {
    const fault = new TypeError("listener went wrong");
    const onRows = () => {
      throw fault;
    };
    for (const name of ["expenses.csv", "sheets.xlsx", "sheets.xls"]) {
      await expect(readImportFile(await fixtureFile(name), pdfPasswordSource("Asha"), { onRows })).rejects.toBe(fault);
    }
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
