import { beforeEach, describe, expect, it, vi } from "vitest";
import { ListPdfPasswords, UsePdfPassword } from "../core/methods";
import { DocumentReadError, PdfPasswordError, type TextLine } from "./document";
import { openPdfWithSavedPasswords, readPdfLines } from "./pdf";
import { fixtureBytes } from "./testing/files";
import { pdfPasswordSource } from "../core/pdfPasswords";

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
    expect((await readPdfLines(locked, "open-sesame")).map((line) => line.text)).toContain(
      "15/03/2024  Coffee  1,234.50",
    );
  });

  it("reads the text of a PDF that asks to run a script, without running it", async () => {
    const lines = await readPdfLines(await fixtureBytes("scripted.pdf"));
    expect(lines.map((line) => line.text)).toEqual(["Balance 1,000.00"]);
    expect((globalThis as { scriptedPdfRan?: boolean }).scriptedPdfRan).toBeUndefined();
  });

  it.each(["pdf/truncated.pdf", "pdf/garbage.pdf"])("refuses the damaged %s in its own words", async (name) => {
    await expect(readPdfLines(await fixtureBytes(name))).rejects.toEqual(
      new DocumentReadError("This PDF is damaged or incomplete, so it could not be read."),
    );
  });

  it("leaves the caller's bytes intact when it refuses them", async () => {
    const bytes = new TextEncoder().encode("%PDF-1.4\nnot really");
    await expect(readPdfLines(bytes)).rejects.toBeInstanceOf(DocumentReadError);
    expect(new TextDecoder().decode(bytes)).toBe("%PDF-1.4\nnot really");
  });

  it("reads Chinese text in a font the file does not carry, through the character maps", async () => {
    const lines = await readPdfLines(await fixtureBytes("pdf/cjk.pdf"));
    expect(lines.map((line) => line.text)).toEqual([
      "中国工商银行",
      "账户对账单",
      "日期  摘要  金额",
      "15/03/2024  工资  12,500.00",
    ]);
  });

  it("reads typed form values and free-text boxes where they sit, and nothing hidden, secret or tucked behind an icon", async () => {
    const lines = await readPdfLines(await fixtureBytes("pdf/forms.pdf"));
    expect(lines.map((line) => line.text)).toEqual([
      "Account opening form",
      "Name:  Asha Kumar · Bengaluru",
      "PAN:  ABCDE1234F",
      "Account type:  Savings",
      "Address:  12 MG Road",
      "Bengaluru 560001",
      "Paid by cheque 000123",
    ]);
  });
});

describe("readPdfLines on turned pages", () => {
  const layout = (lines: TextLine[]) =>
    lines.map((line) => [line.y, line.cells.map((cell) => [cell.text, Math.round(cell.x)])]);
  const upright = [
    [
      0,
      [
        ["Date", 50],
        ["Narration", 150],
        ["Amount", 400],
      ],
    ],
    [
      20,
      [
        ["15/03/2024", 50],
        ["Coffee at the corner", 150],
        ["1,234.50", 400],
      ],
    ],
    [
      40,
      [
        ["16/03/2024", 50],
        ["Rent", 150],
        ["15,000.00", 400],
      ],
    ],
  ];

  it.each([
    { page: 1, case: "an upright page" },
    { page: 2, case: "a page turned a quarter, its text drawn turned back" },
    { page: 3, case: "a page turned upside down, its text too" },
    { page: 4, case: "a page turned three quarters, its text drawn turned back" },
    { page: 5, case: "a page printed sideways without turning it" },
  ])("reads $case as it shows", async ({ page }) => {
    const lines = await readPdfLines(await fixtureBytes("pdf/turned.pdf"));
    expect(layout(lines.filter((line) => line.page === page))).toEqual(upright);
  });

  it("gives a note printed up the margin a line of its own, where it starts", async () => {
    const lines = (await readPdfLines(await fixtureBytes("pdf/turned.pdf"))).filter((line) => line.page === 6);
    expect(lines.map((line) => line.text)).toEqual([
      "Date  Narration  Amount",
      "Generated on 01/04/2024",
      "15/03/2024  Coffee at the corner  1,234.50",
      "16/03/2024  Rent  15,000.00",
    ]);
    expect(lines.map((line) => line.y)).toEqual([0, 10, 20, 40]);
  });

  it("reports every page in order and stops between pages when told to", async () => {
    const bytes = await fixtureBytes("pdf/turned.pdf");
    const seen: [number, number][] = [];
    await readPdfLines(bytes, undefined, { onPage: (done, total) => seen.push([done, total]) });
    expect(seen).toEqual([1, 2, 3, 4, 5, 6].map((done) => [done, 6]));

    const controller = new AbortController();
    const stopped: number[] = [];
    const reason = new Error("stopped by the user");
    const reading = readPdfLines(bytes, undefined, {
      signal: controller.signal,
      onPage: (done) => {
        stopped.push(done);
        if (done === 2) controller.abort(reason);
      },
    });
    await expect(reading).rejects.toBe(reason);
    expect(stopped).toEqual([1, 2]);
  });
});

describe("readPdfLines with passwords outside ASCII", () => {
  // Each file hashes the password the way its handler revision asks: UTF-8 after SASLprep
  // (NFKC) for AES-256, PDFDocEncoding for RC4.
  it.each([
    { file: "locked-aes256-r6.pdf", typed: "Crème brûlée №5", case: "as typed" },
    { file: "locked-aes256-r6.pdf", typed: "Cre\u0300me bru\u0302le\u0301e \u21165", case: "with decomposed accents" },
    {
      file: "locked-aes256-r6.pdf",
      typed: "Crème\u00a0brûlée №5\u00ad",
      case: "with a no-break space and a soft hyphen",
    },
    { file: "locked-aes256-r5.pdf", typed: "Crème brûlée №5", case: "as typed" },
    { file: "locked-rc4.pdf", typed: "€uro–Kasse", case: "as typed" },
  ])("opens $file with its password $case", async ({ file, typed }) => {
    const lines = await readPdfLines(await fixtureBytes(`pdf/${file}`), typed);
    expect(lines.map((line) => line.text)).toContain("15/03/2024  Coffee at the corner  1,234.50");
  });

  it.each(["locked-aes256-r6.pdf", "locked-aes256-r5.pdf", "locked-rc4.pdf"])(
    "tells a needed password from a wrong one for %s",
    async (file) => {
      const bytes = await fixtureBytes(`pdf/${file}`);
      expect((await passwordFailure(() => readPdfLines(bytes))).incorrect).toBe(false);
      expect((await passwordFailure(() => readPdfLines(bytes, "Crème brûlée №6"))).incorrect).toBe(true);
    },
  );
});

describe("openPdfWithSavedPasswords", () => {
  beforeEach(() => {
    vi.mocked(ListPdfPasswords).mockReset();
    vi.mocked(UsePdfPassword).mockReset();
  });

  it("opens an unlocked PDF without asking the core", async () => {
    const result = await openPdfWithSavedPasswords(await fixtureBytes("statement.pdf"), pdfPasswordSource("Asha"));
    expect(result.savedLabel).toBeUndefined();
    expect(result.lines.length).toBeGreaterThan(0);
    expect(ListPdfPasswords).not.toHaveBeenCalled();
  });

  it("tries the saved passwords in order, skipping one the core cannot give, and names the one that opened it", async () => {
    vi.mocked(ListPdfPasswords).mockResolvedValue([
      saved("1", "Old card"),
      saved("2", "Broken"),
      saved("3", "HDFC"),
      saved("4", "Never"),
    ]);
    vi.mocked(UsePdfPassword).mockImplementation(async (_profile, id) => {
      if (id === "2") throw new Error("unseal failed");
      return { "1": "wrong-one", "3": "open-sesame", "4": "unused" }[id]!;
    });
    const result = await openPdfWithSavedPasswords(await fixtureBytes("locked.pdf"), pdfPasswordSource("Asha"));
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
    const err = await passwordFailure(async () =>
      openPdfWithSavedPasswords(await fixtureBytes("locked.pdf"), pdfPasswordSource("Asha")),
    );
    expect(err.incorrect).toBe(false);
  });
});
