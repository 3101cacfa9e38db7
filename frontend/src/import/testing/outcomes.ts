// Test-only: what a reader's outcome holds when it read something, for tests written against
// the value itself.
import type { ReadOutcome } from "../result";

export function okValue<T>(outcome: ReadOutcome<T>): T | undefined {
  return outcome.ok ? outcome.value : undefined;
}
