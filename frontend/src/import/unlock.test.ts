import { describe, expect, it, vi } from "vitest";
import { ListPdfPasswords, UsePdfPassword } from "../core/methods";
import { documentText, PdfPasswordError, type DocumentInput } from "./document";
import { importTargets, resetImportRegistry } from "./registry";
import { fixtureFile } from "./testing/files";
import { readPickedDocument, unlockWithPassword } from "./unlock";
import { valueOrThrow } from "./testing/outcomes";
import { pdfPasswordSource } from "../core/pdfPasswords";

vi.mock("../core/methods", () => ({
  ListPdfPasswords: vi.fn(async () => []),
  UsePdfPassword: vi.fn(),
  ListDocFormats: vi.fn(async () => []),
}));

// The value of a read that succeeds, or its problem thrown: what these tests assert on.
const readDocumentWithSavedPasswords = async (...args: Parameters<typeof readPickedDocument>) =>
  valueOrThrow(await readPickedDocument(...args));

describe("readPickedDocument on files it reads", () => {
  it("installs the registry once and opens a locked PDF with the saved password that fits", async () => {
    resetImportRegistry();
    vi.mocked(ListPdfPasswords).mockResolvedValueOnce([
      { id: "a", label: "Old bank", createdAt: "", lastUsedAt: "" },
      { id: "b", label: "Bank statements", createdAt: "", lastUsedAt: "" },
    ]);
    vi.mocked(UsePdfPassword).mockImplementation(async (_profile, id) => (id === "a" ? "wrong" : "open-sesame"));
    const result = await readDocumentWithSavedPasswords(await fixtureFile("locked.pdf"), pdfPasswordSource("Asha"));
    expect(result.savedLabel).toBe("Bank statements");
    expect(documentText(result.input)).toContain("coffee");
    // Both were fetched, and so stamped as used, in the listed order.
    expect(vi.mocked(UsePdfPassword).mock.calls).toEqual([
      ["Asha", "a"],
      ["Asha", "b"],
    ]);
    const count = importTargets().length;
    expect(count).toBeGreaterThan(0);
    await readDocumentWithSavedPasswords(await fixtureFile("expenses.csv"), pdfPasswordSource("Asha"));
    expect(importTargets()).toHaveLength(count);
  });

  it("leaves a PDF that no saved password opens to the unlock panel", async () => {
    await expect(
      readDocumentWithSavedPasswords(await fixtureFile("locked.pdf"), pdfPasswordSource("Asha")),
    ).rejects.toEqual(new PdfPasswordError(false));
  });
});

describe("readPickedDocument", () => {
  it.each([
    { name: "statement.pdf", problems: ["This PDF is damaged or incomplete, so it could not be read."] },
    { name: "book.xlsx", problems: ["The .xlsx file is damaged or incomplete, so it could not be read."] },
    { name: "notes.txt", problems: ["Unsupported file type. Use PDF, Excel (.xlsx/.xls) or CSV."] },
  ])("$name that cannot be read is an outcome with its problem, never an exception", async ({ name, problems }) => {
    const bytes = new TextEncoder().encode("%PDF-1.4 nothing");
    expect(
      await readPickedDocument(
        { name, type: "", arrayBuffer: async () => bytes.slice().buffer },
        pdfPasswordSource("Asha"),
      ),
    ).toEqual({ ok: false, problems });
  });
});

describe("reading progress", () => {
  it("reports each page read, and stops when cancelled", async () => {
    const pages: [number, number][] = [];
    await readDocumentWithSavedPasswords(await fixtureFile("statement.pdf"), pdfPasswordSource("Asha"), {
      onPage: (done, total) => pages.push([done, total]),
    });
    expect(pages).toEqual([[1, 1]]);

    const controller = new AbortController();
    controller.abort();
    const reading = readDocumentWithSavedPasswords(await fixtureFile("statement.pdf"), pdfPasswordSource("Asha"), {
      signal: controller.signal,
    });
    await expect(reading).rejects.toMatchObject({ name: "AbortError" });
  });
});

describe("unlockWithPassword", () => {
  const broken = {
    name: "broken.pdf",
    type: "application/pdf",
    arrayBuffer: async () => new TextEncoder().encode("%PDF-1.4 nothing").buffer,
  };

  it.each([
    { case: "a wrong password", file: "locked.pdf", password: "guess", answer: false, read: 0, failed: 0 },
    { case: "the right password", file: "locked.pdf", password: "open-sesame", answer: true, read: 1, failed: 0 },
    { case: "a file that is not a PDF at all", file: "broken", password: "x", answer: true, read: 0, failed: 1 },
  ])("$case answers $answer", async ({ file, password, answer, read, failed }) => {
    const onRead = vi.fn((_input: DocumentInput) => undefined);
    const onFailure = vi.fn();
    const picked = file === "broken" ? broken : await fixtureFile(file);
    expect(await unlockWithPassword(picked, password, { onRead, onFailure })).toBe(answer);
    expect(onRead).toHaveBeenCalledTimes(read);
    expect(onFailure).toHaveBeenCalledTimes(failed);
    if (read) expect(documentText(onRead.mock.calls[0]![0])).toContain("15/03/2024  coffee  1,234.50");
  });

  it("hands a file that opens but cannot be read to onProblems, with the reader's text", async () => {
    const onRead = vi.fn();
    const onFailure = vi.fn();
    const onProblems = vi.fn();
    expect(await unlockWithPassword(broken, "x", { onRead, onFailure, onProblems })).toBe(true);
    expect(onProblems.mock.calls).toEqual([[["This PDF is damaged or incomplete, so it could not be read."]]]);
    expect(onRead).not.toHaveBeenCalled();
    expect(onFailure).not.toHaveBeenCalled();
  });
});
