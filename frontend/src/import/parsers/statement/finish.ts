// From raw rows to transactions: years for dates printed without one, descriptions, amounts
// and directions checked against the running balance, and the period.
import { parseDate } from "../../dates";
import { receiverName } from "./receiver";
import { REFERENCE_LABEL } from "./rowCollector";
import { round2 } from "./text";
import type { RawRow, StatementFacts, StatementParse, StatementTxn } from "./types";

const BALANCE_CARRY =
  /^(opening|closing) balance|^balance (b\/f|c\/f|brought|carried|forward)|brought forward|carried forward|^b\/f\b|^c\/f\b/i;
// A bare "B/F" (brought forward) row opens the statement as much as "Balance B/F" does.
const OPENING_CARRY = /^(opening|balance b\/f|brought|b\/f\b)/i;
const FIXED_DEPOSIT = /\b(?:e-?)?fd\b|\bf\.d\.|fixed\s*deposit|term\s*deposit|\bs?tdr\b|deposit\s*a\/?c\b/i;

const pad = (n: number) => String(n).padStart(2, "0");

function fromParts(year: number, month: number, day: number): string | undefined {
  return parseDate(`${String(year).padStart(4, "0")}-${pad(month)}-${pad(day)}`);
}

function daysInMonth(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

/** The same day a month earlier, clamped to that month's length. */
export function monthBefore(date: string): string {
  const [y, m, d] = date.split("-").map(Number) as [number, number, number];
  const year = m === 1 ? y - 1 : y;
  const month = m === 1 ? 12 : m - 1;
  return `${year}-${pad(month)}-${pad(Math.min(d, daysInMonth(year, month)))}`;
}

export function addDays(date: string, days: number): string {
  const [y, m, d] = date.split("-").map(Number) as [number, number, number];
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
}

interface Period {
  start?: string;
  end?: string;
  statementDate?: string;
}

function periodOf(facts: StatementFacts): Period {
  if (facts.startDate) return { start: facts.startDate, ...(facts.endDate ? { end: facts.endDate } : {}) };
  const statementDate = facts.statementDate ?? facts.endDate;
  return statementDate ? { statementDate } : {};
}

function yearFor(row: RawRow, period: Period): number {
  if (row.year !== undefined) return row.year;
  const from = period.start ?? (period.statementDate ? monthBefore(period.statementDate) : undefined);
  const to = period.start ? period.end : period.statementDate;
  const candidates = [
    ...new Set([from, to].filter((d): d is string => d !== undefined).map((d) => Number(d.slice(0, 4)))),
  ];
  if (candidates.length === 0) return new Date().getFullYear();
  const low = from ? addDays(from, -7) : undefined;
  const high = to ? addDays(to, 7) : undefined;
  const { day, month } = row.partial!;
  for (const year of candidates) {
    const date = fromParts(year, month, day);
    if (date && (!low || date >= low) && (!high || date <= high)) return year;
  }
  return candidates[candidates.length - 1]!;
}

/**
 * How a statement breaks its narrations. The document's own words judge each break first: two
 * words each printed whole elsewhere ("LTD" + "MUMBAI") keep their space, and a word split over
 * two lines ("PAY" + "ROLL") is glued when the statement prints it whole elsewhere.
 * Where its words say nothing, the column does: most lines before a narration's last reaching
 * the column's right edge means it is cut where full, tokens and all; otherwise only a long
 * token cut at 35 characters or more joins without a space.
 */
export interface NarrationBreaks {
  words: ReadonlySet<string>;
  /** Lines ending at or right of this were cut where the column was full. */
  fullFrom?: number;
}

const WORD_SPLIT = /[^A-Za-z0-9]+/;
const lastWord = (text: string) => (/[A-Za-z0-9]$/.test(text) ? text.split(WORD_SPLIT).pop() : undefined);
const firstWord = (text: string) => (/^[A-Za-z0-9]/.test(text) ? text.split(WORD_SPLIT)[0] : undefined);

export function narrationBreaks(rows: readonly Pick<RawRow, "parts" | "partEnds">[]): NarrationBreaks {
  // Words printed whole: a word at the end of a line that goes on, or at the start of a line
  // that carries on from another, may be a piece of one.
  const words = new Set<string>();
  for (const row of rows) {
    row.parts.forEach((part, p) => {
      const pieces = part.split(WORD_SPLIT);
      pieces.forEach((word, w) => {
        const cutAfter = w === pieces.length - 1 && p < row.parts.length - 1;
        const cutBefore = w === 0 && p > 0;
        if (word !== "" && !cutAfter && !cutBefore) words.add(word.toLowerCase());
      });
    });
  }
  // Each printed text once: a merchant's name wrapped the same way on every row says nothing of
  // how the column breaks.
  const seen = new Set<string>();
  const ends: number[] = [];
  for (const row of rows) {
    if (!row.partEnds || row.partEnds.length !== row.parts.length) continue;
    for (let i = 0; i + 1 < row.parts.length; i++) {
      const part = row.parts[i]!;
      if (REFERENCE_LABEL.test(part) || seen.has(part)) continue;
      seen.add(part);
      ends.push(row.partEnds[i]!);
    }
  }
  // A column cut where full splits words the statement prints whole elsewhere; without such a
  // break, lines of words that end alike are just narrations wrapped alike. Narrations without a
  // space (one long token each) can only have been cut.
  let splitWords = 0;
  for (const row of rows) {
    for (let i = 0; i + 1 < row.parts.length && splitWords < 1; i++) {
      const tail = lastWord(row.parts[i]!)?.toLowerCase();
      const head = firstWord(row.parts[i + 1]!)?.toLowerCase();
      if (tail && head && words.has(tail + head) && !(words.has(tail) && words.has(head))) splitWords++;
    }
  }
  const spaced = rows.some((row) => row.parts.some((part) => part.includes(" ")));
  // Too few lines to find the edge by, but not one space in long narration lines: every break
  // was a cut.
  const longLine = rows.some((row) => row.parts.some((part) => part.length >= 20));
  if (ends.length < 5 && !spaced && longLine && ends.length > 0) return { words, fullFrom: -Infinity };
  if (ends.length < 5 || (splitWords < 1 && spaced)) return { words };
  const sorted = [...ends].sort((a, b) => a - b);
  // The column's edge: where the fullest lines end (the top tenth, so one stray piece does not set it).
  const edge = sorted[Math.floor(sorted.length * 0.9)]!;
  // A cut leaves a line short of the edge by less than one wide character ("W" or "@" at 10 points).
  const fullFrom = edge - 10;
  const full = ends.filter((end) => end >= fullFrom).length;
  return full >= 0.7 * ends.length ? { words, fullFrom } : { words };
}

function glued(
  text: string,
  part: string,
  previous: string,
  previousEnd: number | undefined,
  breaks: NarrationBreaks | undefined,
): boolean {
  const tail = lastWord(text)?.toLowerCase();
  const head = firstWord(part)?.toLowerCase();
  if (breaks && tail && head) {
    // One letter on its own is too common a word ("A/c") to say the break had a space.
    if (tail.length > 1 && head.length > 1 && breaks.words.has(tail) && breaks.words.has(head)) return false;
    if (breaks.words.has(tail + head)) return true;
  }
  if (breaks?.fullFrom !== undefined && previousEnd !== undefined && previousEnd >= breaks.fullFrom) return true;
  return previous.length >= 35 && /[A-Za-z0-9@.]$/.test(text) && /^[A-Za-z0-9@.]/.test(part);
}

/** Description parts joined; a long token broken at the line end is glued back together. */
export function joinParts(parts: readonly string[], breaks?: NarrationBreaks, ends?: readonly number[]): string {
  let text = "";
  let previous = "";
  for (const [i, part] of parts.entries()) {
    if (REFERENCE_LABEL.test(part)) continue;
    if (text === "") text = part;
    else text += glued(text, part, previous, i > 0 ? ends?.[i - 1] : undefined, breaks) ? part : ` ${part}`;
    previous = part;
  }
  return text.replace(/\s+/g, " ").trim();
}

export function fdName(bank: string | undefined, description: string): string {
  const short = (bank ?? "").replace(/\s+(?:payments bank|small finance bank|bank)$/i, "");
  let longest = "";
  for (const run of description.match(/\d{6,}/g) ?? []) if (run.length > longest.length) longest = run;
  return `${short} FD ${longest.slice(-4)}`.replace(/\s+/g, " ").trim();
}

type Direction = "debit" | "credit";

const CREDIT_WORDS =
  /\b(?:salary|sal|refund|reversal|interest|int\.?\s*pd|int\s+credit|dividend|cashback|received|deposit|dep|credit|by\s+transfer|by\s+clg|neft\s+cr|imps\s+cr)\b/i;
const DEBIT_WORDS =
  /\b(?:atm|wdl|withdrawal|pos|purchase|paid|payment\s+to|to\s+transfer|bill|bil|emi|fee|charges?|gst|ach\s+d|debit|dr)\b/i;

function directionFromNarration(description: string): Direction | undefined {
  const credit = CREDIT_WORDS.test(description);
  const debit = DEBIT_WORDS.test(description);
  return credit && !debit ? "credit" : debit && !credit ? "debit" : undefined;
}

/** The statement from its facts and raw rows; also the last step of taught formats. */
export function finishStatement(facts: StatementFacts, rows: readonly RawRow[]): StatementParse {
  const card = facts.kind === "credit_card";
  const period = periodOf(facts);
  let opening = facts.openingBalance;
  let openingFound = opening !== undefined;

  // A bank statement whose single amount column marks debits (minus, brackets or Dr) leaves
  // its credits unmarked: a plain amount there is money in.
  const marksDebits =
    !card && rows.some((row) => row.amountSigned && row.amount !== undefined && row.amount < 0 && !row.drcr);
  // A card statement that signs amounts marks its payments: with a minus, or with a plus when it
  // prints no minus at all; the spends are left plain.
  const signed = rows.filter((row) => row.amountSigned && !row.drcr && row.amount !== undefined);
  const plusMarksCredits = card && signed.length > 0 && signed.every((row) => row.amount! > 0);
  const breaks = narrationBreaks(rows);
  const entries: { date: string; description: string; amount: number; direction?: Direction; balance?: number }[] = [];
  for (const row of rows) {
    const date =
      row.date ?? (row.partial ? fromParts(yearFor(row, period), row.partial.month, row.partial.day) : undefined);
    if (!date) continue;
    const description = joinParts(row.parts, breaks, row.partEnds);
    if (BALANCE_CARRY.test(description)) {
      if (OPENING_CARRY.test(description) && opening === undefined && row.balance !== undefined) {
        opening = row.balance;
        openingFound = true;
      }
      continue;
    }
    let amount: number | undefined;
    let direction: Direction | undefined;
    if (row.debit !== undefined && row.credit === undefined) [amount, direction] = [row.debit, "debit"];
    else if (row.credit !== undefined && row.debit === undefined) [amount, direction] = [row.credit, "credit"];
    else if (row.amount !== undefined && row.amount !== 0) {
      amount = Math.abs(row.amount);
      if (row.drcr) direction = row.drcr === "dr" ? "debit" : "credit";
      else if (row.amountSigned && card)
        direction = row.amount < 0 || (plusMarksCredits && row.amount > 0) ? "credit" : "debit";
      else if (row.amountSigned) direction = row.amount < 0 ? "debit" : "credit";
      else if (card) direction = "debit";
      else if (marksDebits && row.amount > 0) direction = "credit";
    }
    if (amount === undefined || round2(amount) === 0) continue;
    entries.push({
      date,
      description,
      amount: round2(amount),
      ...(direction ? { direction } : {}),
      ...(row.balance !== undefined ? { balance: row.balance } : {}),
    });
  }
  if (entries.length >= 2 && entries[0]!.date > entries[entries.length - 1]!.date) entries.reverse();

  // Bank: money in raises the balance; card: spending raises what is owed.
  const effect = (type: Direction, amount: number) => ((type === "credit") !== card ? amount : -amount);
  let running = opening;
  let mismatches = 0;
  const transactions: StatementTxn[] = entries.map((entry) => {
    let type = entry.direction;
    if (entry.balance !== undefined) {
      if (running !== undefined) {
        const step = round2(entry.balance - running);
        if (Math.abs(Math.abs(step) - entry.amount) < 0.01) type = step > 0 !== card ? "credit" : "debit";
        else mismatches++;
      }
      running = entry.balance;
    } else if (running !== undefined && type) running = round2(running + effect(type, entry.amount));
    // Nothing on the statement says which way the first rows went (no Dr/Cr, no opening
    // balance to step from): their narration does, as a person reading it would tell.
    if (type === undefined && entry.balance !== undefined && running === entry.balance)
      type = directionFromNarration(entry.description);
    const txn: StatementTxn = {
      date: entry.date,
      description: entry.description,
      receiver: receiverName(entry.description),
      type: type ?? "debit",
      amount: entry.amount,
    };
    if (entry.balance !== undefined) txn.balance = entry.balance;
    if (!card && FIXED_DEPOSIT.test(entry.description)) {
      txn.fd = txn.type === "debit" ? "invest" : "redemption";
      txn.fdName = fdName(facts.bank, entry.description);
    }
    return txn;
  });

  const first = transactions[0];
  if (opening === undefined && first?.balance !== undefined)
    opening = round2(first.balance - effect(first.type, first.amount));
  const lastWithBalance = [...transactions].reverse().find((txn) => txn.balance !== undefined);
  const closing = facts.closingBalance ?? lastWithBalance?.balance;

  let start = period.start ?? (period.statementDate ? addDays(monthBefore(period.statementDate), 1) : undefined);
  let end = period.end ?? period.statementDate;
  if (transactions.length > 0) {
    const dates = transactions.map((txn) => txn.date).sort();
    if (!start || dates[0]! < start) start = dates[0]!;
    end ??= dates[dates.length - 1]!;
  }
  let reconciled: boolean | undefined;
  if (
    openingFound &&
    opening !== undefined &&
    closing !== undefined &&
    (facts.closingBalance !== undefined || lastWithBalance)
  ) {
    const sum = transactions.reduce((total, txn) => total + effect(txn.type, txn.amount), 0);
    reconciled = Math.abs(round2(opening + sum) - closing) < 0.01;
  }
  return {
    kind: facts.kind,
    ...(facts.bank ? { bank: facts.bank } : {}),
    ...(facts.accountDigits ? { accountDigits: facts.accountDigits } : {}),
    ...(start ? { startDate: start } : {}),
    ...(end ? { endDate: end } : {}),
    ...(facts.billingAmount !== undefined ? { billingAmount: Math.abs(facts.billingAmount) } : {}),
    ...(opening !== undefined ? { openingBalance: opening } : {}),
    ...(closing !== undefined ? { closingBalance: closing } : {}),
    transactions,
    ...(reconciled !== undefined ? { reconciled } : {}),
    balanceMismatches: mismatches,
  };
}
