// The review of a read statement: which rows start picked, what the counts and the balance
// check say, and the picks as the dialog hands them over on submit.
import type { StatementImportPick } from "../statementImport";

/** One row as the statement reader gives it. */
export interface ParsedRow {
  date: string;
  description: string;
  receiver: string;
  type: "credit" | "debit";
  amount: number;
  balance?: number | undefined;
  fd?: "invest" | "redemption" | undefined;
  fdName?: string | undefined;
}

/** What the review needs of a read statement. */
export interface ParsedStatement {
  kind: "bank" | "credit_card";
  transactions: readonly ParsedRow[];
  reconciled?: boolean | undefined;
  balanceMismatches: number;
}

export interface ReviewPicks {
  /** One per row: imported as a transaction. */
  rows: boolean[];
  /** One per row: also recorded as an FD investment (only rows with an FD mark count). */
  fds: boolean[];
}

/** Rows not yet recorded start picked, recorded ones unpicked; no FD starts picked. */
export function initialPicks(duplicates: readonly boolean[]): ReviewPicks {
  return { rows: duplicates.map((duplicate) => !duplicate), fds: duplicates.map(() => false) };
}

/** The "Select all" box: ticks every row unless all are ticked already, then unticks them all. */
export function toggleAll(rows: readonly boolean[]): boolean[] {
  const tickAll = rows.some((picked) => !picked);
  return rows.map(() => tickAll);
}

export function withPick(list: readonly boolean[], index: number, picked: boolean): boolean[] {
  return list.map((value, at) => (at === index ? picked : value));
}

const count = (list: readonly boolean[]) => list.reduce((sum, value) => sum + (value ? 1 : 0), 0);

/** "{rows} rows · {picked} to import", and how many are already recorded when some are. */
export function countsText(picks: ReviewPicks, duplicates: readonly boolean[]): string {
  const recorded = count(duplicates);
  const base = `${picks.rows.length} rows · ${count(picks.rows)} to import`;
  return recorded > 0 ? `${base} · ${recorded} already recorded` : base;
}

export const FD_NOTE = "Rows that look like fixed deposits can also be recorded as an FD investment on this account.";

export interface BalanceNote {
  text: string;
  tone: "warn" | "good";
}

/** The balance check, the first that applies; nothing when the statement cannot be judged. */
export function balanceNote(parse: Pick<ParsedStatement, "balanceMismatches" | "reconciled">): BalanceNote | null {
  if (parse.balanceMismatches > 0) {
    return {
      text: `${parse.balanceMismatches} row(s) don't follow the running balance. Check them before importing.`,
      tone: "warn",
    };
  }
  if (parse.reconciled === false) {
    return {
      text: "Opening balance + credits − debits doesn't match the closing balance. Some rows may be missing.",
      tone: "warn",
    };
  }
  if (parse.reconciled === true)
    return { text: "Opening balance + credits − debits matches the closing balance.", tone: "good" };
  return null;
}

/** Which optional columns the table shows. */
export function reviewColumns(rows: readonly ParsedRow[]): { balance: boolean; fd: boolean } {
  return {
    balance: rows.some((row) => row.balance !== undefined),
    fd: rows.some((row) => row.fd !== undefined),
  };
}

/** The ticked rows as transactions, and the ticked FD boxes of rows that carry an FD mark. */
export function pickedRows(rows: readonly ParsedRow[], picks: ReviewPicks): StatementImportPick {
  const transactions = rows
    .filter((_, at) => picks.rows[at])
    .map(({ date, description, receiver, type, amount }) => ({ date, description, receiver, type, amount }));
  const fds = rows.flatMap((row, at) =>
    row.fd && picks.fds[at] ? [{ date: row.date, amount: row.amount, fd: row.fd, fdName: row.fdName }] : [],
  );
  return { transactions, fds };
}
