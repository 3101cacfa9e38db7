// What the slip says about itself outside the tables: the pay month, the employer, the bank and
// the pay date.
import { findDateIn } from "../../dates";
import type { TextLine } from "../../document";
import { type PayMonth, payMonthIn } from "./month";

const MONTH_LINE =
  /pay\s*slip|salary\s*slip|pay\s*period|salary\s*(?:for|month)|for the month|pay\s*month|month\s*(?:of|:)|period|^(?:pay\s*|salary\s*)?month\b|month\s*(?:&|and|\/)\s*year/i;
const DATE_RANGE = /\b(?:to|till|until)\b|\s[-–]\s/i;

export function payMonthOf(lines: readonly TextLine[]): PayMonth | undefined {
  const head = lines.slice(0, 40);
  for (const line of head) {
    if (!MONTH_LINE.test(line.text)) continue;
    const month = payMonthIn(line.text);
    if (month) return month;
  }
  // A bare title over the pay period alone ("01-Jul-2025 to 31-Jul-2025").
  for (const line of head) {
    if (!DATE_RANGE.test(line.text)) continue;
    const month = payMonthIn(line.text);
    if (month && /\d.*\b(?:to|till|until)\b.*\d|\d\s*[-–]\s*\d/i.test(line.text)) return month;
  }
  return undefined;
}

const EMPLOYER_LABEL = /^(?:company|employer|organi[sz]ation|establishment)\s*(?:name)?\s*[:-]\s*(.+)$/i;
const EMPLOYER_LABEL_CELL = /^(?:company|employer|organi[sz]ation|establishment)\s*(?:name)?\s*[:-]?$/i;
const EMPLOYER_WORDS =
  /\b(pvt|private|ltd|limited|llp|inc|corp|corporation|technologies|solutions|company|industries|enterprises|systems|services)\b/i;
const SLIP_WORDS = /pay\s*slip|salary\s*slip|pay\s*advice|remuneration\s*slip/i;
const TITLE_WORDS =
  /pay\s*slip|salary\s*slip|pay\s*advice|remuneration\s*slip|salary\s*(?:for|statement)\b|for\s*the\s*month/i;
// Fields of the employee's block, which may hold an employer word ("Systems Engineer").
const PERSON_FIELDS = /^(?:employee|emp\b|designation|department|dept|grade|location|role|position|name\b)/i;

function valueCell(cells: readonly { text: string }[], from: number): string | undefined {
  for (let i = from; i < cells.length; i++) {
    const text = cells[i]!.text.replace(/^[:\-\s]+/, "").trim();
    if (text !== "") return text;
  }
  return undefined;
}

function slipTitleRemoved(text: string): string | undefined {
  // "Acme Technologies Pvt Ltd - Payslip for July 2025": the name before the title.
  const at = text.search(TITLE_WORDS);
  if (at <= 0) return undefined;
  const before = text
    .slice(0, at)
    .replace(/[\s\-–:|,]+$/, "")
    .trim();
  return before !== "" && EMPLOYER_WORDS.test(before) ? before : undefined;
}

export function employerOf(lines: readonly TextLine[]): string | undefined {
  for (const line of lines.slice(0, 40)) {
    const labelled = EMPLOYER_LABEL.exec(line.text);
    if (labelled) {
      const value = labelled[1]!
        .split(/\s{2,}/)[0]!
        .replace(/^[:\-\s]+/, "")
        .trim();
      if (value !== "") return value;
    }
    // "Company Name" and its value in cells of their own, with no colon between.
    const at = line.cells.findIndex((cell) => EMPLOYER_LABEL_CELL.test(cell.text));
    if (at >= 0) {
      const value = valueCell(line.cells, at + 1);
      if (value && !EMPLOYER_LABEL_CELL.test(value)) return value;
    }
  }
  for (const line of lines.slice(0, 12)) {
    const first = line.cells[0];
    if (!first || PERSON_FIELDS.test(first.text)) continue;
    if (TITLE_WORDS.test(line.text)) {
      // The name printed on the title's line, in its own cell or before the title.
      if (
        !SLIP_WORDS.test(first.text) &&
        !/\d{3}/.test(first.text) &&
        EMPLOYER_WORDS.test(first.text) &&
        line.cells.length <= 3
      )
        return first.text;
      const before = slipTitleRemoved(first.text);
      if (before) return before;
      continue;
    }
    if (/\d{3}/.test(first.text) || first.text.includes(":")) continue;
    if (line.cells.length <= 2 && EMPLOYER_WORDS.test(first.text)) return first.text;
  }
  return nameOverTitle(lines);
}

/**
 * A name with no company word, printed alone as the slip's first line just over its title
 * ("Nimbrix Analytics" / "Payslip for July 2025"), perhaps with the address between.
 */
function nameOverTitle(lines: readonly TextLine[]): string | undefined {
  const first = lines[0];
  if (!first) return undefined;
  const nameLike = (text: string) =>
    !TITLE_WORDS.test(text) && !PERSON_FIELDS.test(text) && !/\d|:/.test(text) && /[a-z]{2,}/i.test(text);
  const [only, second] = first.cells;
  if (!only) return undefined;
  // The name and the title as two pieces of the first line, or as one ("Nimbrix Analytics - Payslip …").
  if (first.cells.length === 2 && second && TITLE_WORDS.test(second.text) && nameLike(only.text)) return only.text;
  if (first.cells.length === 1) {
    const at = only.text.search(TITLE_WORDS);
    const before =
      at > 0
        ? only.text
            .slice(0, at)
            .replace(/[\s\-–:|,]+$/, "")
            .trim()
        : "";
    if (before !== "" && / [-–|] /.test(only.text.slice(0, at + 1)) && nameLike(before)) return before;
  }
  if (first.cells.length !== 1 || !nameLike(only.text)) return undefined;
  const title = lines.slice(1, 3).some((line) => line.page === first.page && TITLE_WORDS.test(line.text));
  return title ? only.text : undefined;
}

const BANK_LABEL = /\bbank\s*name\b|^bank\b(?!\s*(?:a\/?c|acc|account|ifsc|branch|code|no\b))/i;

function bankValue(text: string): string | undefined {
  const cut = text
    .replace(/^[\s:\-–]+/, "")
    .split(/\s{2,}/)[0]!
    // An account number printed after the bank's name is not part of it.
    .replace(/\s*(?:[-/,(:]\s*)?(?:a\/?c\b.*|acc(?:ount)?\b.*|\d{6,}.*)$/i, "")
    .replace(/[\s\-–/,(:]+$/, "")
    .trim();
  return /[a-z]{2}/i.test(cut) ? cut : undefined;
}

export function bankOf(lines: readonly TextLine[]): string | undefined {
  for (const line of lines) {
    for (let i = 0; i < line.cells.length; i++) {
      const cell = line.cells[i]!.text;
      const found = BANK_LABEL.exec(cell);
      if (!found) continue;
      const rest = cell.slice(found.index + found[0].length);
      // The value in the same cell ("Bank Name: HDFC Bank"), else in the cells after it,
      // the colon perhaps printed as a piece of its own.
      const value = /[a-z]/i.test(rest)
        ? bankValue(rest)
        : bankValue(
            line.cells
              .slice(i + 1)
              .map((c) => c.text)
              .join("  ")
              .replace(/^[\s:\-–]+/, ""),
          );
      if (value) return value;
    }
  }
  return undefined;
}

const PAY_DATE =
  /\b(?:pay(?:ment)?|credit(?:ed)?|salary|disbursement)\s*date\b|\bdate\s*of\s*(?:payment|credit|disbursement)\b|\bpaid\s*on\b|\bcredited\s*on\b/i;

export function payDateOf(lines: readonly TextLine[]): string | undefined {
  for (const line of lines) {
    const found = PAY_DATE.exec(line.text);
    if (!found) continue;
    // The date after the words first: "Date of Joining 01/04/2019  Pay Date 31/07/2025".
    const date = findDateIn(line.text.slice(found.index + found[0].length)) ?? findDateIn(line.text);
    if (date) return date;
  }
  return undefined;
}
