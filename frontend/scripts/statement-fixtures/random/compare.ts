// A reading set against the truth of a generated statement: the facts that differ and the rows
// read wrong, in words a failing test can print.
import type { StatementParse } from "../../../src/import/parsers/statement";
import type { GeneratedTruth, GeneratedTxn } from "./compose";

const FACTS = [
  "kind",
  "bank",
  "accountDigits",
  "startDate",
  "endDate",
  "billingAmount",
  "openingBalance",
  "closingBalance",
  "reconciled",
  "balanceMismatches",
] as const;

const rowText = (row: GeneratedTxn) =>
  `${row.date} ${row.type} ${row.amount.toFixed(2)} bal=${row.balance === undefined ? "-" : row.balance.toFixed(2)} | ${row.description}`;

export interface Comparison {
  facts: string[];
  /** Rows of the truth read exactly (each read row counts for one truth row at most). */
  rowsRight: number;
  rowsWrong: string[];
}

export function compareReading(parse: StatementParse, truth: GeneratedTruth): Comparison {
  const facts = FACTS.filter((field) => (parse[field] ?? null) !== (truth[field] ?? null)).map(
    (field) => `${field}: read ${JSON.stringify(parse[field] ?? null)}, truth ${JSON.stringify(truth[field])}`,
  );
  const wanted = new Map<string, number>();
  for (const row of truth.transactions) wanted.set(rowText(row), (wanted.get(rowText(row)) ?? 0) + 1);
  let rowsRight = 0;
  const extra: string[] = [];
  for (const txn of parse.transactions) {
    const text = rowText({
      date: txn.date,
      description: txn.description,
      type: txn.type,
      amount: txn.amount,
      ...(txn.balance === undefined ? {} : { balance: txn.balance }),
    });
    const left = wanted.get(text) ?? 0;
    if (left > 0) {
      rowsRight++;
      wanted.set(text, left - 1);
    } else extra.push(`read  ${text}`);
  }
  const missing = [...wanted].flatMap(([text, count]) => Array.from({ length: count }, () => `truth ${text}`));
  return { facts, rowsRight, rowsWrong: [...missing, ...extra] };
}
