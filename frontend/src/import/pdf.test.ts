import { beforeEach, describe, expect, it, vi } from "vitest";
import { ListPdfPasswords, UsePdfPassword } from "../core/methods";
import { PdfPasswordError } from "./document";
import { openPdfWithSavedPasswords, readPdfLines } from "./pdf";
import { fixtureBytes } from "./testing/files";

vi.mock("../core/methods", () => ({ ListPdfPasswords: vi.fn(), UsePdfPassword: vi.fn() }));

const saved = (id: string, label: string) => ({ id, label, createdAt: "", lastUsedAt: "" });

async function passwordFailure(read: () => Promise<unknown>): Promise<PdfPasswordError> {
  const err = await read().then(
    () => undefined,
    (reason: unknown) => reason,
  );
  expect(err).toBeInstanceOf(PdfPasswordError);
  return err as PdfPasswordError;
}

describe("readPdfLines", () => {
  it("reads a statement page into lines of cells", async () => {
    const lines = await readPdfLines(await fixtureBytes("statement.pdf"));
    expect(lines.map((line) => line.text)).toEqual([
      "Statement",
      "Sample Bank statement",
      "Date  Description  Amount",
      "15/03/2024  Coffee  1,234.50",
      "16/03/2024  Rent  15,000.00",
      "Page 1",
    ]);
    expect(lines.every((line) => line.page === 1)).toBe(true);
    expect(lines[0]!.y).toBe(0);
    const ys = lines.map((line) => line.y);
    expect([...ys].sort((a, b) => a - b)).toEqual(ys);
    // The amount column starts where its header starts.
    expect(lines[3]!.cells[2]!.x).toBeCloseTo(lines[2]!.cells[2]!.x, 0);
  });

  it("tells a needed password from a wrong one, and opens with the right one", async () => {
    const locked = await fixtureBytes("locked.pdf");
    const needed = await passwordFailure(() => readPdfLines(locked));
    expect([needed.incorrect, needed.message]).toEqual([false, "This PDF is password-protected."]);
    const wrong = await passwordFailure(() => readPdfLines(locked, "guess"));
    expect([wrong.incorrect, wrong.message]).toEqual([true, "That password is not right for this PDF."]);
    expect((await readPdfLines(locked, "open-sesame")).map((line) => line.text)).toContain("15/03/2024  Coffee  1,234.50");
  });

  it("reads the text of a PDF that asks to run a script, without running it", async () => {
    const lines = await readPdfLines(await fixtureBytes("scripted.pdf"));
    expect(lines.map((line) => line.text)).toEqual(["Balance 1,000.00"]);
    expect((globalThis as { scriptedPdfRan?: boolean }).scriptedPdfRan).toBeUndefined();
  });

  it("passes other failures on and leaves the caller's bytes intact", async () => {
    const bytes = new TextEncoder().encode("%PDF-1.4\nnot really");
    await expect(readPdfLines(bytes)).rejects.not.toBeInstanceOf(PdfPasswordError);
    expect(new TextDecoder().decode(bytes)).toBe("%PDF-1.4\nnot really");
  });
});

describe("openPdfWithSavedPasswords", () => {
  beforeEach(() => {
    vi.mocked(ListPdfPasswords).mockReset();
    vi.mocked(UsePdfPassword).mockReset();
  });

  it("opens an unlocked PDF without asking the core", async () => {
    const result = await openPdfWithSavedPasswords(await fixtureBytes("statement.pdf"), "Asha");
    expect(result.savedLabel).toBeUndefined();
    expect(result.lines.length).toBeGreaterThan(0);
    expect(ListPdfPasswords).not.toHaveBeenCalled();
  });

  it("tries the saved passwords in order, skipping one the core cannot give, and names the one that opened it", async () => {
    vi.mocked(ListPdfPasswords).mockResolvedValue([saved("1", "Old card"), saved("2", "Broken"), saved("3", "HDFC"), saved("4", "Never")]);
    vi.mocked(UsePdfPassword).mockImplementation(async (_profile, id) => {
      if (id === "2") throw new Error("unseal failed");
      return { "1": "wrong-one", "3": "open-sesame", "4": "unused" }[id]!;
    });
    const result = await openPdfWithSavedPasswords(await fixtureBytes("locked.pdf"), "Asha");
    expect(result.savedLabel).toBe("HDFC");
    expect(vi.mocked(UsePdfPassword).mock.calls).toEqual([
      ["Asha", "1"],
      ["Asha", "2"],
      ["Asha", "3"],
    ]);
  });

  it.each([
    { case: "no saved password opens it", list: () => Promise.resolve([saved("1", "Old")]) },
    { case: "the list cannot be had", list: () => Promise.reject(new Error("core is not reachable")) },
  ])("stays locked when $case", async ({ list }) => {
    vi.mocked(ListPdfPasswords).mockImplementation(list);
    vi.mocked(UsePdfPassword).mockResolvedValue("nope");
    const err = await passwordFailure(async () => openPdfWithSavedPasswords(await fixtureBytes("locked.pdf"), "Asha"));
    expect(err.incorrect).toBe(false);
  });
});
