// Table headings: which cells name a column of figures, which name the column of labels.
import type { TextCell } from "../../document";

/**
 * ytd and total are what their names say; amount is the money paid this month; rate columns
 * (rate, fixed, master, full month) print what the month would pay in full, and arrears what an
 * earlier month owed: neither is this month's amount on its own.
 */
export type ColumnKind = "ytd" | "total" | "amount" | "rate" | "arrears";

// Headings as payslips word them, tried in this order. The first four rows are the bare
// words; the rest are the longer wordings ("Current Month", "YTD Amount", "Arrear Amount").
const COLUMN_KINDS: readonly [RegExp, ColumnKind][] = [
  [/^ytd$|^year to date$|^cumulative$/i, "ytd"],
  [/^total$/i, "total"],
  [/^(monthly|current|amount|actual|this month|earned|amt)$/i, "amount"],
  [/^arrears?$/i, "arrears"],
  [/^(rate|fixed|master|full)$/i, "rate"],
  [/\bytd\b|\byear\s*to\s*date\b|\bcumulative\b|\btill\s*date\b|\bup\s*to\s*date\b|\bprogressive\b/i, "ytd"],
  [/^arrears?\s*(?:amount|amt|paid)?$|^(?:arrears?|revision)\s*arrears?$/i, "arrears"],
  [
    /^(?:standard|full\s*month|monthly\s*rate|rate\s*(?:per|\/)\s*month|fixed\s*(?:amount|pay|salary)|gross\s*rate|entitlement|master\s*(?:rate|amount))$/i,
    "rate",
  ],
  [/^total\s*(?:amount|amt|paid|payable)$/i, "total"],
  [
    /^(?:current\s*(?:month|amount|period)|this\s*month|amount\s*(?:paid|payable)|actual\s*amount|earned\s*amount|paid|payable|for\s*the\s*month|monthly\s*amount|value)$/i,
    "amount",
  ],
  // A heading that is only the currency ("Rs.", "₹") stands over the month's amounts.
  [/^$/, "amount"],
  // Longer wordings still: "Current Month Amount", "Monthly Fixed Rate", "Amount Paid This Month".
  [/\barrears?\b/i, "arrears"],
  [/\b(?:rate|standard|entitlement)\b|\bfull\s*month\b/i, "rate"],
  [/^total\b(?!.*\b(?:earnings?|deductions?)\b)/i, "total"],
  [/\b(?:current|this\s*month|earned|actual|paid|payable)\b|^(?:monthly\s*)?amount\b/i, "amount"],
];

const LABEL_HEADING =
  /^(?:description|particulars?|components?|heads?|items?|earnings?|deductions?|allowances|recover(?:y|ies)|(?:salary|pay|earnings?|deductions?)\s*(?:heads?|components?|description|particulars|details)|deductions?\s*(?:&|and)\s*recover(?:y|ies)|(?:earnings?|deductions?)\s*\([a-z]\))$/i;

// "Amount (Rs.)", "Earnings in INR", "YTD (₹)": the currency says nothing about the column.
const CURRENCY =
  /\(\s*(?:₹|rs\.?|inr|rupees)\s*\)|\bin\s*(?:₹|rs\.?|inr|rupees)(?=\s|$)|(?:^|\s)(?:₹|rs\.?|inr)(?=\s|$)|₹/gi;

export function headingText(text: string): string {
  return text
    .replace(CURRENCY, " ")
    .replace(/[:.]+$/, "")
    .replace(/\s+/g, " ")
    .trim();
}

/** The kind of column a heading cell names; a bare number or an empty cell names none. */
export function columnKind(text: string): ColumnKind | undefined {
  // A bare currency mark heads a column; nothing at all heads nothing.
  if (text.trim() === "") return undefined;
  const plain = headingText(text);
  for (const [pattern, kind] of COLUMN_KINDS) if (pattern.test(plain)) return kind;
  return undefined;
}

export function isLabelHeading(text: string): boolean {
  const plain = headingText(text);
  return plain !== "" && LABEL_HEADING.test(plain);
}

export interface Column {
  kind: ColumnKind;
  /** The heading cell's centre. */
  centre: number;
  left: number;
  right: number;
}

export interface HeadingLine {
  columns: Column[];
  labels: TextCell[];
}

/** The column and label headings of a line, when it has at least one of each. */
export function headingOf(cells: readonly TextCell[]): HeadingLine | undefined {
  const columns: Column[] = [];
  const labels: TextCell[] = [];
  for (const cell of cells) {
    if (isLabelHeading(cell.text)) {
      labels.push(cell);
      continue;
    }
    const kind = columnKind(cell.text);
    if (kind) columns.push({ kind, centre: cell.x + cell.w / 2, left: cell.x, right: cell.x + cell.w });
  }
  if (columns.length === 0 || labels.length === 0) return undefined;
  // A table's labels come before its figures: a line whose first label heading stands right of
  // a column heading is a table's text that happens to hold such words ("Arrears  Recovery").
  if (columns.some((column) => column.left < labels[0]!.x)) return undefined;
  return { columns, labels };
}

/**
 * A line of column headings alone ("Amount  YTD"), printed under a line that names the table:
 * at least two headings, one of them over the month's amounts, and nothing else.
 */
export function columnsOnly(cells: readonly TextCell[]): Column[] | undefined {
  if (cells.length < 2) return undefined;
  const columns: Column[] = [];
  for (const cell of cells) {
    const kind = columnKind(cell.text);
    if (!kind) return undefined;
    columns.push({ kind, centre: cell.x + cell.w / 2, left: cell.x, right: cell.x + cell.w });
  }
  return columns.some((column) => column.kind === "amount" || column.kind === "total") ? columns : undefined;
}

/** True for a line that names both tables and nothing else ("Earnings  Deductions"). */
export function isBareSidesLine(cells: readonly TextCell[]): boolean {
  if (cells.length !== 2) return false;
  return /^earnings?$/i.test(sideWord(cells[0]!.text) ?? "") && /^deductions?$/i.test(sideWord(cells[1]!.text) ?? "");
}

/** "Earnings", "EARNINGS (A)", "Less: Deductions", "Deductions:" as the word itself. */
export function sideWord(text: string): string | undefined {
  const plain = headingText(text)
    .replace(/^less\s*:?\s*/i, "")
    .replace(/\s*\([a-z]\)$/i, "")
    .replace(/[:\s]+$/, "");
  return /^(?:earnings?|deductions?)$/i.test(plain) ? plain : undefined;
}
