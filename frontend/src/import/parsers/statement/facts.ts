// What the statement says outside its table: kind, bank, account digits, period, balances.
import { parseAmount } from "../../amounts";
import type { TextCell, TextLine } from "../../document";
import { bankFromText, letterheadBank } from "./banks";
import type { HeaderLine } from "./layout";
import { datesIn, lastFourDigits, moneyAmountIn } from "./text";
import type { StatementFacts, StatementKind } from "./types";

type Reader<T> = (text: string) => T | undefined;

function overlapsWithSlack(cell: TextCell, label: TextCell): boolean {
  return cell.x < label.x + label.w + 12 && cell.x + cell.w > label.x - 12;
}

/**
 * The value printed beside a label: after it in the same cell, in the next cell, or in a cell
 * just below or above it; the first label occurrence that gives a value wins.
 */
export function labelValue<T>(
  lines: readonly TextLine[],
  label: RegExp,
  read: Reader<T>,
  skip?: ReadonlySet<number>,
): T | undefined {
  const pattern = new RegExp(label.source, label.flags.replace(/[gy]/g, ""));
  for (let i = 0; i < lines.length; i++) {
    if (skip?.has(i)) continue;
    const line = lines[i]!;
    for (let c = 0; c < line.cells.length; c++) {
      const cell = line.cells[c]!;
      const match = pattern.exec(cell.text);
      if (!match) continue;
      const after = cell.text.slice(match.index + match[0].length).replace(/^\s*[:.\-#]?\s*/, "");
      const candidates = [after, line.cells[c + 1]?.text].filter((text): text is string => text !== undefined);
      for (const text of candidates) {
        const value = read(text);
        if (value !== undefined) return value;
      }
      for (const offset of [1, -1, 2, 3]) {
        const near = lines[i + offset];
        if (!near || near.page !== line.page) continue;
        const below = near.cells
          .filter((other) => overlapsWithSlack(other, cell))
          .sort((a, b) => Math.abs(a.x - cell.x) - Math.abs(b.x - cell.x));
        for (const other of below) {
          const value = read(other.text);
          if (value !== undefined) return value;
        }
      }
    }
  }
  return undefined;
}

const linesText = (lines: readonly TextLine[]) => lines.map((line) => line.text).join("\n");

// What a card statement says of itself; a bank statement prints at most one of these (a card
// payment's narration says "credit card", and nothing else here).
const CARD_SIGNS = [
  /credit\s*card/i,
  /total\s+(amount\s+)?dues?\b/i,
  /minimum\s+(amount\s+)?due/i,
  /payment\s+due\s+date/i,
  /\bcard\s*(no|number)\b/i,
];
const DUE_SIGN = /total\s+(amount\s+)?dues?\b|minimum\s+(amount\s+)?due/i;

export function statementKind(page1: readonly TextLine[]): StatementKind {
  const text = linesText(page1);
  if (/credit\s*card/i.test(text) && DUE_SIGN.test(text)) return "credit_card";
  // Issuers that call it a "Platinum Card" or a card account still print the dues and the card.
  return DUE_SIGN.test(text) && CARD_SIGNS.filter((sign) => sign.test(text)).length >= 3 ? "credit_card" : "bank";
}

export interface StatementParts {
  page1: TextLine[];
  /** The lines before the first header line; page 1 when there is no header line. */
  preamble: TextLine[];
  /** Where the bank and the period are read: the preamble, or page 1 when it is empty. */
  about: TextLine[];
}

export function statementParts(lines: readonly TextLine[], headers: readonly HeaderLine[]): StatementParts {
  const page1 = lines.filter((line) => line.page === 1);
  const first = headers[0]?.index;
  const preamble = first === undefined ? page1 : lines.slice(0, first);
  return { page1, preamble, about: first === 0 ? page1 : preamble };
}

const PERIOD_LINE = /\b(from|period|statement|for)\b/i;
const PERIOD_SEPARATOR = /\bto\b|\s-\s/i;
const STATEMENT_DATE_LINE = /statement\s*date\s*:?\s*(.*)$/i;
const FROM_LABEL = /^\s*(?:(?:from|start)\s*date|period\s+from)\b/i;
const TO_LABEL = /^\s*(?:(?:to|end)\s*date|period\s+to)\b/i;
const firstDate = (text: string) => datesIn(text)[0];

function period(lines: readonly TextLine[]): Pick<StatementFacts, "startDate" | "endDate" | "statementDate"> {
  for (const line of lines) {
    if (!PERIOD_LINE.test(line.text) || !PERIOD_SEPARATOR.test(line.text)) continue;
    const dates = datesIn(line.text);
    if (dates.length >= 2 && dates[0]! <= dates[1]!) return { startDate: dates[0]!, endDate: dates[1]! };
  }
  // Exports often give the period as two labelled rows ("From Date", "To Date").
  const from = labelValue(lines, FROM_LABEL, firstDate);
  const to = labelValue(lines, TO_LABEL, firstDate);
  if (from && to && from <= to) return { startDate: from, endDate: to };
  for (const line of lines) {
    const match = STATEMENT_DATE_LINE.exec(line.text);
    const date = match ? datesIn(match[1]!)[0] : undefined;
    if (date) return { statementDate: date };
  }
  return {};
}

const CARD_NUMBER_LABEL = /card\s*(no|number)\b\.?/i;
const ACCOUNT_NUMBER_LABEL = /\b(account|a\/c)\s*(no|number|#)\b\.?/i;
// A bare "B/F" row in the table carries the opening balance as much as "Balance B/F" does.
const OPENING_LABEL = /opening\s+bal(ance)?\b|balance\s+as\s+on\b|balance\s+b\/f|^\s*b\/f\s*$/i;
const CLOSING_LABEL = /closing\s+bal(ance)?\b/i;
const DUE_LABEL = /total\s+(amount\s+)?dues?\b|total\s+amount\s+due/i;
// A card's summary box names what was owed at the last statement in several ways.
const PREVIOUS_LABEL =
  /previous\s+(?:statement\s+)?(?:amount\s+)?(?:balance|dues?)\b|opening\s+bal(?:ance)?\b|last\s+statement\s+balance\b/i;

// A summary box figure in whole rupees: "0", "Rs. 15,408", "12,500 Cr".
const WHOLE_FIGURE = /^(?:₹|rs\.?|inr)?\s*[-+]?\d[\d,]*\s*(?:cr|dr)?\.?$/i;

/** A summary figure: an amount with paise anywhere in the text, or a cell that is only a whole amount. */
function figureIn(text: string): number | undefined {
  const value = moneyAmountIn(text);
  if (value !== undefined) return value;
  const trimmed = text.trim();
  return WHOLE_FIGURE.test(trimmed) ? parseAmount(trimmed.replace(/^(?:₹|rs\.?|inr)\s*/i, "")) : undefined;
}

/** What a card account owes in a summary figure: positive, or negative when marked Cr (money held for the holder). */
function owedIn(text: string): number | undefined {
  const value = figureIn(text);
  if (value === undefined) return undefined;
  return /\d\s*cr\b/i.test(text) ? -Math.abs(value) : Math.abs(value);
}

/** The facts of a statement read from its lines, given its header lines. */
export function statementFacts(lines: readonly TextLine[], headers: readonly HeaderLine[]): StatementFacts {
  const { page1, preamble, about } = statementParts(lines, headers);
  const kind = statementKind(page1);
  const facts: StatementFacts = { kind, ...period(about) };
  const bank = letterheadBank(page1) ?? bankFromText(linesText(about));
  if (bank) facts.bank = bank;
  const digits = labelValue(
    preamble,
    kind === "credit_card" ? CARD_NUMBER_LABEL : ACCOUNT_NUMBER_LABEL,
    lastFourDigits,
  );
  if (digits) facts.accountDigits = digits;
  const headerLines = new Set<number>();
  for (const header of headers) for (let k = 0; k < header.span; k++) headerLines.add(header.index + k);
  if (kind === "bank") {
    const opening = labelValue(lines, OPENING_LABEL, figureIn, headerLines);
    const closing = labelValue(lines, CLOSING_LABEL, figureIn, headerLines);
    if (opening !== undefined) facts.openingBalance = opening;
    if (closing !== undefined) facts.closingBalance = closing;
  } else {
    const due = labelValue(page1, DUE_LABEL, figureIn);
    if (due !== undefined) facts.billingAmount = Math.abs(due);
    // A card statement without a running balance still checks out against its summary box: what
    // was owed before, plus spends, less payments, is the total now due.
    const previous = labelValue(lines, PREVIOUS_LABEL, owedIn, headerLines);
    if (previous !== undefined) facts.openingBalance = previous;
    const owed = due === undefined ? undefined : labelValue(page1, DUE_LABEL, owedIn);
    if (owed !== undefined) facts.closingBalance = owed;
  }
  return facts;
}
