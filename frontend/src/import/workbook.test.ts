import ExcelJS from "exceljs";
import { describe, expect, it, vi } from "vitest";
import { DocumentReadError, type Sheet } from "./document";
import { compoundFile, label, number, workbookStream } from "./testing/biff";
import { fixtureBytes } from "./testing/files";
import { readWorkbook, readWorkbookInWorker, WORKER_FAILED_MESSAGE, type WorkbookWorker } from "./workbook";
import type { WorkbookJob } from "./workbookJob";
import { ROWS_PER_REPORT, readWorkbookHere, runWorkbookJob } from "./workbookRead";

// Two sheets large enough that rows are told while the first one is still being read.
const SIZES = [
  { name: "Spent", rows: 1200 },
  { name: "Notes", rows: 300 },
];
const TOTAL_ROWS = SIZES.reduce((sum, sheet) => sum + sheet.rows, 0);

async function largeXlsx(): Promise<Uint8Array> {
  const workbook = new ExcelJS.Workbook();
  for (const { name, rows } of SIZES) {
    const sheet = workbook.addWorksheet(name);
    for (let r = 0; r < rows; r++) sheet.addRow([`Row ${r}`, r]);
  }
  return new Uint8Array(await workbook.xlsx.writeBuffer());
}

function largeXls(): Uint8Array {
  const sheets = SIZES.map(({ name, rows }) => ({
    name,
    records: Array.from({ length: rows }, (_, r) => [...label(r, 0, `Row ${r}`), ...number(r, 1, r)]).flat(),
  }));
  return compoundFile([{ name: "Workbook", data: workbookStream([], sheets) }]).bytes;
}

const FORMATS = [
  { format: "xlsx", bytes: largeXlsx },
  { format: "xls", bytes: async () => largeXls() },
];

describe("reading a large workbook", () => {
  it.each(FORMATS)("$format: rows are told while reading, then every sheet", async ({ bytes }) => {
    const told: [number, number][] = [];
    const sheets = await readWorkbook(await bytes(), { onRows: (rows, done) => told.push([rows, done]) });

    expect(sheets.map((sheet) => [sheet.name, sheet.rows.length])).toEqual(
      SIZES.map((sheet) => [sheet.name, sheet.rows]),
    );
    expect(sheets[0]!.rows[1199]).toEqual(["Row 1199", 1199]);
    // Moving while the first sheet is read, never backwards, and the whole count at the end.
    expect(told.filter(([rows, done]) => done === 0 && rows > 0).length).toBeGreaterThanOrEqual(2);
    told.slice(1).forEach(([rows, done], i) => {
      expect(rows).toBeGreaterThanOrEqual(told[i]![0]);
      expect(done).toBeGreaterThanOrEqual(told[i]![1]);
    });
    expect(told.at(-1)).toEqual([TOTAL_ROWS, SIZES.length]);
    // Not once a row: a report is a message from the worker to the page.
    expect(told.length).toBeLessThanOrEqual(TOTAL_ROWS / ROWS_PER_REPORT + SIZES.length + 1);
  });

  it.each(FORMATS)("$format: cancelling part-way stops reading with the signal's reason", async ({ bytes }) => {
    const controller = new AbortController();
    const reason = new DOMException("The user cancelled.", "AbortError");
    const onRows = vi.fn(() => controller.abort(reason));
    await expect(readWorkbook(await bytes(), { onRows, signal: controller.signal })).rejects.toBe(reason);
    expect(onRows).toHaveBeenCalledTimes(1);
  });

  it("does not start on a signal already cancelled", async () => {
    const reason = new Error("gone");
    await expect(readWorkbook(largeXls(), { signal: AbortSignal.abort(reason) })).rejects.toBe(reason);
  });
});

// Stands in for the page's worker: the real job runs, and every message is copied the way a
// message to and from a worker is, one turn of the event loop later.
function standInWorker(options: { silent?: boolean } = {}) {
  const worker = {
    terminated: 0,
    onMessage: (_: unknown) => undefined as void,
    onFailure: (_: string) => undefined as void,
    post(job: WorkbookJob) {
      if (options.silent) return;
      const copy = structuredClone(job);
      setTimeout(
        () => void runWorkbookJob(copy, (message) => setTimeout(() => worker.onMessage(structuredClone(message)))),
      );
    },
    listen(onMessage: (message: unknown) => void, onFailure: (reason: string) => void) {
      worker.onMessage = onMessage;
      worker.onFailure = onFailure;
    },
    terminate() {
      worker.terminated++;
    },
  };
  return worker satisfies WorkbookWorker;
}

function dates(sheets: Sheet[]): Date[] {
  return sheets.flatMap((sheet) => sheet.rows.flat()).filter((value): value is Date => value instanceof Date);
}

describe("reading in a worker", () => {
  it.each(["sheets.xlsx", "sheets.xls"])("%s comes back as read in place, dates as dates", async (file) => {
    const bytes = await fixtureBytes(file);
    const worker = standInWorker();
    const told: [number, number][] = [];
    const sheets = await readWorkbookInWorker(worker, bytes, { onRows: (rows, done) => told.push([rows, done]) });

    const inPlace = await readWorkbookHere(bytes);
    expect(sheets).toEqual(inPlace);
    expect(dates(sheets).length).toBeGreaterThan(0);
    expect(dates(sheets).map((date) => date.toISOString())).toEqual(dates(inPlace).map((date) => date.toISOString()));
    expect(told.at(-1)?.[1]).toBe(inPlace.length);
    expect(worker.terminated).toBe(1);
    // The caller's bytes are not handed away.
    expect(bytes.byteLength).toBeGreaterThan(0);
  });

  it.each([
    {
      case: "damaged .xls",
      bytes: () => Uint8Array.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1, ...new Array<number>(600).fill(0)]),
    },
    { case: "not a workbook at all", bytes: () => new TextEncoder().encode("just some text") },
  ])("$case: fails as reading in place does, the reader's refusal still telling itself apart", async ({ bytes }) => {
    const inPlace = await readWorkbookHere(bytes()).then(
      () => undefined,
      (err: unknown) => err as Error,
    );
    expect(inPlace).toBeInstanceOf(Error);
    const failure = await readWorkbookInWorker(standInWorker(), bytes()).then(
      () => undefined,
      (err: unknown) => err as Error,
    );
    expect(failure?.message).toBe(inPlace!.message);
    expect(failure instanceof DocumentReadError).toBe(inPlace instanceof DocumentReadError);
  });

  it("cancelling ends the worker at once and later messages are ignored", async () => {
    const worker = standInWorker({ silent: true });
    const controller = new AbortController();
    const onRows = vi.fn();
    const reading = readWorkbookInWorker(worker, largeXls(), { onRows, signal: controller.signal });
    const reason = new DOMException("The user cancelled.", "AbortError");
    controller.abort(reason);
    await expect(reading).rejects.toBe(reason);
    expect(worker.terminated).toBe(1);
    worker.onMessage({ kind: "progress", rows: 10, sheets: 0 });
    worker.onMessage({ kind: "done", sheets: [] });
    expect(onRows).not.toHaveBeenCalled();
    expect(worker.terminated).toBe(1);
  });

  it("on a signal already cancelled, sends nothing", async () => {
    const worker = standInWorker();
    const post = vi.spyOn(worker, "post");
    const reason = new Error("gone");
    await expect(readWorkbookInWorker(worker, largeXls(), { signal: AbortSignal.abort(reason) })).rejects.toBe(reason);
    expect(post).not.toHaveBeenCalled();
    expect(worker.terminated).toBe(1);
  });

  it.each([
    { reason: "Uncaught SyntaxError: bad script", message: "Uncaught SyntaxError: bad script" },
    { reason: "", message: WORKER_FAILED_MESSAGE },
  ])("a worker that dies ($reason) fails the read with $message", async ({ reason, message }) => {
    const worker = standInWorker({ silent: true });
    const reading = readWorkbookInWorker(worker, largeXls());
    worker.onFailure(reason);
    await expect(reading).rejects.toThrow(message);
    expect(worker.terminated).toBe(1);
  });
});
