// Test-only: what a reader's outcome holds when it read something, for tests written against
// the value itself.
import { DocumentReadError } from "../document";
import type { ReadOutcome } from "../result";

export function okValue<T>(outcome: ReadOutcome<T>): T | undefined {
  return outcome.ok ? outcome.value : undefined;
}

/** The value, or the problems thrown as a DocumentReadError: for tests that assert on the value. */
export function valueOrThrow<T>(outcome: ReadOutcome<T>): T {
  if (outcome.ok) return outcome.value;
  throw new DocumentReadError(outcome.problems.join(" "));
}
