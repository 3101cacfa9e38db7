// Reading a workbook on the thread that asks: in the page that is the workbook worker, which
// runs it as a job; under Node (the tests, the inspect command), which has no Web Worker, the
// caller's own thread.
import type { Sheet } from "./document";
import type { WorkbookJob, WorkbookMessage } from "./workbookJob";
import { hasCompoundSignature } from "./xls/compound";
import { readXlsWorkbook } from "./xls/workbook";
import { readXlsxWorkbook } from "./xlsx";

/** How far reading a workbook has come, and a way to stop it. */
export interface WorkbookProgress {
  /** Now and then while reading: rows read so far over all sheets, and sheets complete. */
  onRows?: (rows: number, sheets: number) => void;
  /** Stops reading, which then fails with the signal's reason. */
  signal?: AbortSignal;
}

// Often enough for a count that visibly moves on a large sheet, seldom enough that telling
// costs nothing (from the worker each report is a message to the page).
export const ROWS_PER_REPORT = 500;

class RowTally {
  private rows = 0;
  private sheets = 0;
  private told = 0;

  constructor(private readonly progress: WorkbookProgress | undefined) {}

  check(): void {
    this.progress?.signal?.throwIfAborted();
  }

  rowsRead(rows: number): void {
    this.check();
    this.rows = rows;
    if (rows - this.told >= ROWS_PER_REPORT) this.tell();
  }

  sheetRead(rows = this.rows): void {
    this.check();
    this.rows = rows;
    this.sheets++;
    this.tell();
  }

  private tell(): void {
    this.told = this.rows;
    this.progress?.onRows?.(this.rows, this.sheets);
  }
}

/** Every sheet of an .xlsx or .xls file (told apart by content), in workbook order. */
export async function readWorkbookHere(bytes: Uint8Array, progress?: WorkbookProgress): Promise<Sheet[]> {
  const tally = new RowTally(progress);
  tally.check();
  if (hasCompoundSignature(bytes)) {
    let before = 0;
    return readXlsWorkbook(bytes, {
      rowsSoFar: (rows) => tally.rowsRead(before + rows),
      sheetRead: (sheet) => {
        before += sheet.rows.length;
        tally.sheetRead(before);
      },
    });
  }
  return readXlsxWorkbook(bytes, {
    rowsSoFar: (rows) => tally.rowsRead(rows),
    sheetRead: () => tally.sheetRead(),
  });
}

/** Reads the job's workbook, telling progress as it goes and then the sheets or the failure. */
export async function runWorkbookJob(job: WorkbookJob, post: (message: WorkbookMessage) => void): Promise<void> {
  try {
    const sheets = await readWorkbookHere(new Uint8Array(job.bytes), {
      onRows: (rows, sheets) => post({ kind: "progress", rows, sheets }),
    });
    post({ kind: "done", sheets });
  } catch (err) {
    post(
      err instanceof Error
        ? { kind: "failed", name: err.name, message: err.message }
        : { kind: "failed", name: "Error", message: String(err) },
    );
  }
}
