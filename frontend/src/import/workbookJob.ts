// What the page and the workbook worker say to each other. Sheets cross as they are: text,
// numbers, true/false, null and Dates all survive the structured copy a message makes. An
// error does not keep its class, so it crosses as its name and message and is rebuilt.
// Nothing of the readers is imported here: the page's side must stay free of them.
import { DocumentReadError, type Sheet } from "./document";

/** The one job: the file's bytes, handed over to the worker. */
export interface WorkbookJob {
  bytes: ArrayBuffer;
}

export type WorkbookMessage =
  | { kind: "progress"; rows: number; sheets: number }
  | { kind: "done"; sheets: Sheet[] }
  | { kind: "failed"; name: string; message: string };

/** The failure a worker reported, as the error the readers would have thrown in place. */
export function failureError(failure: { name: string; message: string }): Error {
  if (failure.name === "DocumentReadError") return new DocumentReadError(failure.message);
  const err = new Error(failure.message);
  err.name = failure.name;
  return err;
}

export function isWorkbookMessage(value: unknown): value is WorkbookMessage {
  if (typeof value !== "object" || value === null) return false;
  const kind = (value as { kind?: unknown }).kind;
  return kind === "progress" || kind === "done" || kind === "failed";
}
