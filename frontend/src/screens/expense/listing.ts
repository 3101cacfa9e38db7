// The expense list's lines: expenses that share a first group fold into one line at the place
// of the group's newest expense, so a trip of forty payments does not bury everything else.
import type { ExpenseRow } from "./expenseRows";

export const PAGE_SIZE = 25;

export type ListEntry =
  | { kind: "expense"; row: ExpenseRow }
  | { kind: "group"; key: string; name: string; date: string; rows: ExpenseRow[]; total: number };

/** `rows` newest first; `fold` is off when the list shows a single group. */
export function listEntries(rows: readonly ExpenseRow[], fold: boolean): ListEntry[] {
  const entries: ListEntry[] = [];
  const folded = new Map<string, Extract<ListEntry, { kind: "group" }>>();
  for (const row of rows) {
    const name = row.groups[0];
    if (!fold || name === undefined) {
      entries.push({ kind: "expense", row });
      continue;
    }
    const key = row.groupIds[0] ?? name.toLowerCase();
    const group = folded.get(key);
    if (group) {
      group.rows.push(row);
      group.total += row.amount;
    } else {
      const entry = { kind: "group" as const, key, name, date: row.date, rows: [row], total: row.amount };
      folded.set(key, entry);
      entries.push(entry);
    }
  }
  // A group of one payment is still shown as a group: the row says where it was filed.
  return entries;
}

export type ListLine =
  | { kind: "expense"; row: ExpenseRow; inGroup: boolean }
  | { kind: "group"; entry: Extract<ListEntry, { kind: "group" }>; expanded: boolean };

/** The first `shown` entries as drawn lines, the expanded groups followed by their payments. */
export function listLines(entries: readonly ListEntry[], shown: number, expanded: ReadonlySet<string>): ListLine[] {
  const lines: ListLine[] = [];
  for (const entry of entries.slice(0, shown)) {
    if (entry.kind === "expense") {
      lines.push({ kind: "expense", row: entry.row, inGroup: false });
      continue;
    }
    const open = expanded.has(entry.key);
    lines.push({ kind: "group", entry, expanded: open });
    if (open) for (const row of entry.rows) lines.push({ kind: "expense", row, inGroup: true });
  }
  return lines;
}

/** The group names the selected expenses belong to, in first-seen order (case kept). */
export function selectedGroups(rows: readonly ExpenseRow[], selected: ReadonlySet<string>): string[] {
  const seen = new Map<string, string>();
  for (const row of rows) {
    if (!selected.has(row.id)) continue;
    for (const name of row.groups) if (!seen.has(name.toLowerCase())) seen.set(name.toLowerCase(), name);
  }
  return [...seen.values()];
}

export function deleteQuestion(count: number, total: string): string {
  return count === 1 ? `Delete 1 expense totalling ${total}?` : `Delete ${count} expenses totalling ${total}?`;
}

export function importBanner(created: number, skipped: number): string {
  let text = `Imported ${created} ${created === 1 ? "expense" : "expenses"}`;
  if (skipped > 0) text += `; ${skipped} already recorded ${skipped === 1 ? "was" : "were"} skipped`;
  return `${text}.`;
}
