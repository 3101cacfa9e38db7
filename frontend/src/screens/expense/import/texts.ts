// The import dialog's sentences that depend on counts, and the core's answers put in the
// file's own terms.
import type { ExpenseBulkResult } from "../../../core/expense";

export const SHOWN_PROBLEMS = 4;
const SHOWN_ACCOUNT_NAMES = 3;

export const CHOOSE_ACCOUNT = "Choose an account";

export function recordedText(count: number): string {
  return `${count} already recorded (same date, description and amount) will be skipped.`;
}

/** The picker's label: how many rows need an account, and which accounts the file named. */
export function accountPickerLabel(count: number, givenAccounts: readonly string[]): string {
  const noun = count === 1 ? "entry" : "entries";
  const label = `Account for ${count} ${noun} with no known account`;
  if (givenAccounts.length === 0) return label;
  const names = givenAccounts.slice(0, SHOWN_ACCOUNT_NAMES).join(", ");
  return `${label} (${names}${givenAccounts.length > SHOWN_ACCOUNT_NAMES ? "…" : ""})`;
}

export function importButtonText(count: number, sending: boolean): string {
  if (sending) return "Importing…";
  return count > 0 ? `Import ${count}` : "Import";
}

/** The first few problems, and the line that counts the rest ("" when none are left out). */
export function shownProblems(problems: readonly string[]): { shown: string[]; rest: string } {
  const rest = problems.length - SHOWN_PROBLEMS;
  return { shown: problems.slice(0, SHOWN_PROBLEMS), rest: rest > 0 ? `and ${rest} more problems` : "" };
}

export function importedText({ created, skipped }: ExpenseBulkResult): string {
  const head = `Imported ${created} ${created === 1 ? "expense" : "expenses"}`;
  if (skipped <= 0) return `${head}.`;
  return `${head}; ${skipped} already recorded ${skipped === 1 ? "was" : "were"} skipped.`;
}

const CORE_ENTRY = /^entry (\d+)/;

/**
 * The core numbers the records it was sent from 1 ("entry 3: unknown account"); the user knows
 * the file's rows, so the number becomes the row's own label.
 */
export function failureText(message: string, sent: ReadonlyArray<{ entry: number; label: string }>): string {
  const match = CORE_ENTRY.exec(message);
  const row = match ? sent[Number(match[1]) - 1] : undefined;
  if (!match || !row) return `Nothing was imported. ${message}`;
  const place = row.label !== "" ? `${row.label} in the file` : `Entry ${row.entry} in the file`;
  return `Nothing was imported. ${place}${message.slice(match[0].length)}`;
}

/** "Columns not imported: Balance, Remarks." */
export function ignoredColumnsText(columns: readonly string[]): string {
  return `${columns.length === 1 ? "Column" : "Columns"} not imported: ${columns.join(", ")}.`;
}
