// What a read statement fills in the statement form, and the status line that says so.
import type { AccountLine } from "../model";
import type { StatementForm } from "../statementForm";

/** The facts of a read statement that the form takes. */
export interface StatementFacts {
  kind: "bank" | "credit_card";
  startDate?: string | undefined;
  endDate?: string | undefined;
  billingAmount?: number | undefined;
}

export interface StatementFill {
  fill: Partial<StatementForm>;
  /** What was filled, in the order the status line names it. */
  filled: string[];
  accountFilled: boolean;
}

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

function dateParts(date: string | undefined): { day: string; month: string; year: string } | null {
  const match = date ? ISO_DATE.exec(date) : null;
  return match ? { year: match[1]!, month: match[2]!, day: match[3]! } : null;
}

/** The account the reader matched (if any), the period's ends, and a card's amount due. */
export function statementFill(facts: StatementFacts, matchedAccountId: string | null | undefined): StatementFill {
  const fill: Partial<StatementForm> = {};
  const filled: string[] = [];
  if (matchedAccountId) {
    fill.accountId = matchedAccountId;
    filled.push("account");
  }
  const start = dateParts(facts.startDate);
  if (start) {
    Object.assign(fill, { startDay: start.day, startMonth: start.month, startYear: start.year });
    filled.push("start date");
  }
  const end = dateParts(facts.endDate);
  if (end) {
    Object.assign(fill, { endDay: end.day, endMonth: end.month, endYear: end.year });
    filled.push("end date");
  }
  if (facts.kind === "credit_card" && facts.billingAmount !== undefined && facts.billingAmount > 0) {
    fill.billingAmount = String(facts.billingAmount);
    filled.push("billing amount");
  }
  return { fill, filled, accountFilled: Boolean(matchedAccountId) };
}

export interface StatusFacts {
  formatName: string;
  /** The saved password that opened a locked file. */
  savedLabel?: string | undefined;
  filled: readonly string[];
  accountFilled: boolean;
}

/** "Read as: …", the saved password that opened it, what was filled, and a nudge to pick the account. */
export function statusLine({ formatName, savedLabel, filled, accountFilled }: StatusFacts): string {
  let line = `Read as: ${formatName}`;
  if (savedLabel !== undefined) line += ` · unlocked with saved password '${savedLabel}'`;
  line += filled.length > 0 ? ` · filled ${filled.join(", ")}` : " · nothing to fill";
  if (!accountFilled) line += " · pick the account";
  return line;
}

/** The form's accounts as the statement reader matches them. */
export function matchCandidates(accounts: readonly AccountLine[]) {
  return accounts.map((account) => ({
    id: account.id,
    kind: account.kind,
    name: account.name,
    bank: account.institution,
    number: account.number,
  }));
}
