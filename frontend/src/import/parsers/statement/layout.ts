// The transaction table's header line: which column holds what, and where.
import type { TextCell, TextLine } from "../../document";
import { looksLikeMoney, startsWithDate } from "./text";
import type { ColumnLayout, ColumnRole, LayoutColumn } from "./types";

export const MONEY_ROLES: readonly ColumnRole[] = ["debit", "credit", "amount", "balance"];

/** The role of a header cell's text, or undefined. */
export function headerRole(text: string): ColumnRole | undefined {
  const t = text.toLowerCase().trim();
  if (t.length > 32) return undefined;
  if (/^(?:dr\s*\/\s*cr|cr\s*\/\s*dr|type)$/.test(t)) return "drcr";
  if (t.includes("balance") || /\bbal\b/.test(t)) return "balance";
  const debit = t.includes("withdrawal") || t.includes("debit") || /\bdr\b/.test(t);
  const credit = t.includes("deposit") || t.includes("credit") || /\bcr\b/.test(t);
  // "Debit/Credit" or "Amount (Dr/Cr)" heads one column holding both directions.
  if (debit && credit) return "amount";
  if (debit) return "debit";
  if (credit) return "credit";
  if (t.includes("amount") || /\bamt\b/.test(t)) return "amount";
  if (/^value\b/.test(t)) return "valueDate";
  if (/\bdate\b/.test(t)) return "date";
  const cheque = /chq|cheque/.test(t);
  // "Cheque Details" heads cheque numbers, not a second description.
  if (/narration|description|particulars|remarks/.test(t) || (t.includes("details") && !cheque)) return "desc";
  if (cheque || /\bref\b|\breference\b/.test(t)) return "ref";
  return undefined;
}

// "Date Narration" as one text item: the two titles printed with no gap between their columns.
const DATE_AND_NARRATION =
  /^((?:txn\.?\s+|tran\.?\s+|transaction\s+)?date)\s+((?:transaction\s+)?(?:narration|description|particulars|details|remarks))$/i;

/** A title cell holding the date and the narration titles, split where the second title starts. */
function splitDateTitle(cell: TextCell): TextCell[] {
  const match = DATE_AND_NARRATION.exec(cell.text.trim());
  if (!match) return [cell];
  const total = cell.text.trim().length;
  const at = cell.x + (cell.w * (total - match[2]!.length)) / total;
  const dateRight = cell.x + (cell.w * match[1]!.length) / total;
  return [
    { ...cell, text: match[1]!, w: dateRight - cell.x },
    { ...cell, text: match[2]!, x: at, w: cell.x + cell.w - at },
  ];
}

/** The layout when these cells make a header line, else undefined. */
export function layoutOf(titles: readonly TextCell[]): ColumnLayout | undefined {
  const columns: LayoutColumn[] = [];
  const unnamed: { left: number; right: number }[] = [];
  const copies: number[] = [];
  const cells = titles.flatMap(splitDateTitle);
  for (const [i, cell] of cells.entries()) {
    if (i > 0 && cell.text.toLowerCase() === cells[i - 1]!.text.toLowerCase()) {
      copies.push(cell.x);
      continue;
    }
    const role = headerRole(cell.text);
    if (role) columns.push({ role, left: cell.x, right: cell.x + cell.w });
    else unnamed.push({ left: cell.x, right: cell.x + cell.w });
  }
  const money = columns.filter((column) => MONEY_ROLES.includes(column.role));
  const desc = columns.find((column) => column.role === "desc");
  if (!desc || money.length === 0 || !columns.some((column) => column.role === "date")) return undefined;
  const layout: ColumnLayout = {
    columns,
    amountStart: Math.min(...money.map((column) => column.left)),
    descLeft: desc.left,
    unnamed,
    ...(copies.length > 0 ? { copies } : {}),
  };
  const ref = columns.find((column) => column.role === "ref");
  if (ref) {
    const next = columns
      .filter((column) => column.left > ref.left)
      .reduce<number | undefined>(
        (nearest, column) => (nearest === undefined ? column.left : Math.min(nearest, column.left)),
        undefined,
      );
    layout.refLeft = ref.left;
    layout.refRight = next ?? ref.right;
  }
  return layout;
}

export interface HeaderLine {
  /** Index of the header's first line. */
  index: number;
  /** How many lines the header spans (a second or third line of column titles). */
  span: number;
  layout: ColumnLayout;
}

const HEADER_WORDS = /^[A-Za-z(₹][A-Za-z0-9 .()/₹#&:-]*$/;
const NOT_HEADER_WORDS = /opening|closing|brought|carried|b\/f|c\/f|total|page/i;

function overlap(a: { x: number; w: number }, b: { x: number; w: number }): number {
  return Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
}

// A line just under the column titles that finishes them ("Amt." under "Withdrawal", "Date"
// under "Value"): only short title words, each under a title of the line above.
function continuesHeader(above: TextLine, line: TextLine, cells: readonly TextCell[]): boolean {
  if (line.page !== above.page || line.y <= above.y || line.y - above.y > 18) return false;
  if (NOT_HEADER_WORDS.test(line.text)) return false;
  return line.cells.every(
    (cell) =>
      cell.text.length <= 24 &&
      HEADER_WORDS.test(cell.text) &&
      !looksLikeMoney(cell.text) &&
      !startsWithDate(cell.text) &&
      cells.some((title) => overlap(title, cell) > -6),
  );
}

function mergeTitles(upper: readonly TextCell[], lower: readonly TextCell[]): TextCell[] {
  const merged = upper.map((cell) => ({ ...cell }));
  for (const cell of lower) {
    let best: TextCell | undefined;
    for (const title of merged)
      if (overlap(title, cell) > -6 && (!best || overlap(title, cell) > overlap(best, cell))) best = title;
    if (!best) {
      merged.push({ ...cell });
      continue;
    }
    const right = Math.max(best.x + best.w, cell.x + cell.w);
    best.text = `${best.text} ${cell.text}`;
    best.x = Math.min(best.x, cell.x);
    best.w = right - best.x;
  }
  return merged.sort((a, b) => a.x - b.x);
}

const roles = (layout: ColumnLayout) => layout.columns.map((column) => column.role).join(" ");

/** Every header line of the document, with the title lines under it merged in. */
export function findHeaderLines(lines: readonly TextLine[]): HeaderLine[] {
  const headers: HeaderLine[] = [];
  for (let i = 0; i < lines.length; i++) {
    let cells: readonly TextCell[] = lines[i]!.cells;
    let layout = layoutOf(cells);
    let span = 1;
    // Only a line with column titles can begin a header spread over lines.
    const titled = layout !== undefined || cells.filter((cell) => headerRole(cell.text) !== undefined).length >= 2;
    for (let k = 1; titled && k <= 2 && i + k < lines.length; k++) {
      const below = lines[i + k]!;
      if (!continuesHeader(lines[i + k - 1]!, below, cells)) break;
      const merged = mergeTitles(cells, below.cells);
      const mergedLayout = layoutOf(merged);
      // A lone text under a complete header that names no column anew is the first row's
      // narration printed above its dated line, not a second line of titles.
      // A lone word under another title than the narration's ("Code" under "Branch", "No" under
      // "Sl") still finishes it.
      const desc = layout?.columns.find((column) => column.role === "desc");
      const next =
        desc && layout
          ? Math.min(
              ...[...layout.columns, ...layout.unnamed].map((column) => column.left).filter((x) => x > desc.left),
              Infinity,
            )
          : Infinity;
      const underNarration =
        desc !== undefined && below.cells.every((cell) => cell.x >= desc.left - 8 && cell.x < next - 4);
      if (layout && mergedLayout && below.cells.length < 2 && roles(mergedLayout) === roles(layout) && underNarration)
        break;
      if (!mergedLayout) {
        if (layout) break;
        cells = merged;
        continue;
      }
      cells = merged;
      layout = mergedLayout;
      span = k + 1;
    }
    if (!layout) continue;
    headers.push({ index: i, span, layout });
    i += span - 1;
  }
  return headers;
}
