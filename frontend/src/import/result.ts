// What every public reader of this module hands back: the value it read, or the reasons it
// could not, as the texts the screens show. Only a locked PDF (the unlock panel decides what
// happens next), a cancelled read and the unexpected still travel as exceptions.
import { DocumentReadError } from "./document";

export type ReadOutcome<T> = { ok: true; value: T; problems: string[] } | { ok: false; problems: string[] };

export function readOk<T>(value: T, problems: string[] = []): ReadOutcome<T> {
  return { ok: true, value, problems };
}

export function readFailed<T = never>(...problems: string[]): ReadOutcome<T> {
  return { ok: false, problems };
}

/**
 * Runs a reader whose refusals are DocumentReadErrors and returns them as problems; every
 * other exception (a locked PDF, a cancel, a fault) is passed on unchanged.
 */
export async function readingOutcome<T>(read: () => T | Promise<T>): Promise<ReadOutcome<T>> {
  try {
    return readOk(await read());
  } catch (err) {
    if (err instanceof DocumentReadError) return readFailed(err.message);
    throw err;
  }
}
