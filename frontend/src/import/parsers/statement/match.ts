// Which of the profile's accounts a statement belongs to, and which of its rows are already
// recorded there.
import type { StatementAccountOption, StatementParse } from "./types";

function nameKey(name: string): string {
  return name
    .toLowerCase()
    .replace(/\b(?:bank|ltd|limited|of|the|payments)\b/g, " ")
    .replace(/[^a-z]/g, "");
}

const digitsOf = (text: string) => text.replace(/\D/g, "");

/** The id of the one account or card the statement fits, else undefined. */
export function matchAccount(parse: StatementParse, accounts: readonly StatementAccountOption[]): string | undefined {
  const candidates = accounts.filter((account) => account.kind === parse.kind);
  const bankKey = parse.bank ? nameKey(parse.bank) : "";
  const bankMatches =
    bankKey === ""
      ? []
      : candidates.filter((account) => nameKey(account.bank) === bankKey || nameKey(account.name).includes(bankKey));
  const digits = parse.accountDigits;
  const endsInDigits = (account: StatementAccountOption) => {
    const number = digitsOf(account.number);
    return digits !== undefined && number.length >= 4 && number.endsWith(digits);
  };
  if (digits) {
    const byNumber = candidates.filter(endsInDigits);
    if (byNumber.length === 1) return byNumber[0]!.id;
    const both = byNumber.filter((account) => bankMatches.includes(account));
    if (both.length === 1) return both[0]!.id;
  }
  const fitting = bankMatches.filter((account) => !digits || digitsOf(account.number) === "" || endsInDigits(account));
  return fitting.length === 1 ? fitting[0]!.id : undefined;
}

export interface RowIdentity {
  date: string;
  amount: number;
  description: string;
}

/** The key a transaction is recognised by: the same three parts the core compares on import. */
export function statementRowKey(date: string, amount: number, description: string): string {
  const hundredths = Math.sign(amount) * Math.round(Number((Math.abs(amount) * 100).toPrecision(15)));
  return `${date}|${hundredths === 0 ? 0 : hundredths}|${description.toLowerCase().replace(/\s+/g, " ").trim()}`;
}

/** One flag per parsed row: true when a recorded row with its key is still unclaimed. */
export function markDuplicates(parsed: readonly RowIdentity[], recorded: readonly RowIdentity[]): boolean[] {
  const counts = new Map<string, number>();
  for (const row of recorded) {
    const key = statementRowKey(row.date, row.amount, row.description);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  return parsed.map((row) => {
    const key = statementRowKey(row.date, row.amount, row.description);
    const left = counts.get(key) ?? 0;
    if (left > 0) counts.set(key, left - 1);
    return left > 0;
  });
}
