// What an import will do with the rows read from a file: which are already recorded, which
// still need an account, and the records sent to the core.
import type { Expense } from "../../../core/expense";
import type { AccountOption, ExpenseRow } from "../../../import/parsers/expense";

/** What the counting of recorded expenses needs of a stored expense. */
export type RecordedExpense = Pick<Expense, "date" | "description" | "amount">;

// Paise, rounded halves away from zero, so 0.1 + 0.2 and 0.3 count as the same amount, just as
// the core compares them when it skips duplicates.
function paise(amount: number): number {
  return Math.sign(amount) * Math.round(Math.abs(amount) * 100);
}

/** Two expenses with the same key are the same payment recorded twice. */
export function recordedKey(date: string, description: string, amount: number): string {
  return `${date}|${description.trim().toLowerCase()}|${paise(amount)}`;
}

export interface ImportPlan {
  /** The rows not found among the recorded expenses, in file order. */
  toImport: ExpenseRow[];
  /** Rows of the file that match a recorded expense. */
  recorded: number;
  /** Rows (of all, since all are sent) whose account the file did not name or we could not match. */
  withoutAccount: number;
  /** The file's account texts of those rows, distinct, in file order. */
  givenAccounts: string[];
}

export function planImport(rows: readonly ExpenseRow[], recorded: readonly RecordedExpense[]): ImportPlan {
  const known = new Set(recorded.map((expense) => recordedKey(expense.date, expense.description, expense.amount)));
  const toImport: ExpenseRow[] = [];
  const given = new Set<string>();
  let withoutAccount = 0;
  for (const row of rows) {
    if (known.has(recordedKey(row.date, row.description, row.amount))) continue;
    toImport.push(row);
  }
  for (const row of rows) {
    if (row.account !== "") continue;
    withoutAccount++;
    const text = row.accountGiven.trim();
    if (text !== "") given.add(text);
  }
  return { toImport, recorded: rows.length - toImport.length, withoutAccount, givenAccounts: [...given] };
}

/** The import button works once there is something new and every row knows its account. */
export function canImport(plan: ImportPlan, pickedAccount: string, sending: boolean): boolean {
  return plan.toImport.length > 0 && !sending && (plan.withoutAccount === 0 || pickedAccount !== "");
}

/**
 * Every row is sent, recorded ones too: the core skips what it finds recorded and says how
 * many. A type the file did not give is left empty, so the core takes the account's default.
 */
export function recordsToSend(rows: readonly ExpenseRow[], picked: AccountOption | undefined): Expense[] {
  return rows.map((row) => ({
    id: "",
    date: row.date,
    description: row.description,
    category: row.category,
    accountId: row.account !== "" ? row.account : (picked?.key ?? ""),
    type: row.typeGiven ? row.type : "",
    amount: row.amount,
    recurring: false,
    groupIds: [],
    groups: [...row.groups],
  }));
}
