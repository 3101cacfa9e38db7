// Workbooks: the 97–2003 binary format is read by our own reader, Office Open XML by exceljs.
// In the page both run in a worker of their own, so a sheet of tens of thousands of rows
// never freezes the page and cancelling ends the worker on the spot.
import type { Sheet } from "./document";
import { failureError, isWorkbookMessage, type WorkbookJob } from "./workbookJob";
import type { WorkbookProgress } from "./workbookRead";

export type { WorkbookProgress } from "./workbookRead";

export const WORKER_FAILED_MESSAGE = "The spreadsheet reader stopped unexpectedly.";

/** What reading needs of a worker; the page's Web Worker fits, and so does a test's stand-in. */
export interface WorkbookWorker {
  post(job: WorkbookJob, transfer: Transferable[]): void;
  /** Messages as they arrive; a failure with the worker's own explanation when it has one. */
  listen(onMessage: (message: unknown) => void, onFailure: (reason: string) => void): void;
  terminate(): void;
}

function pageWorker(): WorkbookWorker {
  const worker = new Worker(new URL("./workbook.worker.ts", import.meta.url), { type: "module" });
  return {
    post: (job, transfer) => worker.postMessage(job, transfer),
    listen(onMessage, onFailure) {
      worker.onmessage = (event: MessageEvent<unknown>) => onMessage(event.data);
      worker.onerror = (event) => {
        // Told to the caller, who shows it; the console need not repeat it.
        event.preventDefault();
        onFailure(event.message);
      };
      worker.onmessageerror = () => onFailure("");
    },
    terminate: () => worker.terminate(),
  };
}

/** Reads a workbook in the given worker, which is ended when the read ends or is cancelled. */
export function readWorkbookInWorker(
  worker: WorkbookWorker,
  bytes: Uint8Array,
  progress?: WorkbookProgress,
): Promise<Sheet[]> {
  return new Promise<Sheet[]>((resolve, reject) => {
    const signal = progress?.signal;
    let settled = false;
    const settle = (outcome: () => void) => {
      if (settled) return;
      settled = true;
      signal?.removeEventListener("abort", cancel);
      worker.terminate();
      outcome();
    };
    const cancel = () => settle(() => reject(signal?.reason));
    if (signal?.aborted) {
      cancel();
      return;
    }
    signal?.addEventListener("abort", cancel, { once: true });
    worker.listen(
      (message) => {
        if (settled || !isWorkbookMessage(message)) return;
        if (message.kind === "progress") progress?.onRows?.(message.rows, message.sheets);
        else if (message.kind === "done") settle(() => resolve(message.sheets));
        else settle(() => reject(failureError(message)));
      },
      (reason) => settle(() => reject(new Error(reason || WORKER_FAILED_MESSAGE))),
    );
    // The worker gets a copy of its own: the caller's bytes stay usable.
    const copy = bytes.slice();
    try {
      worker.post({ bytes: copy.buffer }, [copy.buffer]);
    } catch (err) {
      settle(() => reject(err));
    }
  });
}

const inPage = () => typeof window !== "undefined" && typeof Worker !== "undefined";

// Where no Web Worker exists the same reader runs in place. It is named at run time so that
// the page's bundler does not follow it: exceljs then lives in the worker's files alone.
const IN_PLACE_READER = "./workbookRead.ts";

/** Every sheet of an .xlsx or .xls file, in workbook order. */
export async function readWorkbook(bytes: Uint8Array, progress?: WorkbookProgress): Promise<Sheet[]> {
  progress?.signal?.throwIfAborted();
  if (inPage()) return readWorkbookInWorker(pageWorker(), bytes, progress);
  const reader = (await import(/* @vite-ignore */ IN_PLACE_READER)) as typeof import("./workbookRead");
  return reader.readWorkbookHere(bytes, progress);
}
