// Lays a statement out on PDF pages: the blocks printed on every page, the first page's own
// block, the column header (repeated or not), table rows of one or more lines, free lines such
// as section titles and summaries, and a footer at a fixed height. It then checks the result is
// printed the way it means to be: columns never run into each other, and no line of a row looks
// like page furniture (the same text at the same height on another page).
import { PAGE_HEIGHT, textWidth, type PdfText } from "./pdf";

export type ColKey =
  | "serial"
  | "date"
  | "valueDate"
  | "desc"
  | "ref"
  | "debit"
  | "credit"
  | "amount"
  | "drcr"
  | "balance"
  | "branch"
  | "points";

const MONEY: ReadonlySet<ColKey> = new Set(["debit", "credit", "amount", "balance"]);

export interface Column {
  key: ColKey;
  /** One text per header line (two-line headers have two). */
  head: string[];
  left: number;
  right: number;
  align?: "left" | "right";
}

export type RowLine = Partial<Record<ColKey, string>>;
export interface FreeCell {
  x: number;
  text: string;
  align?: "left" | "right";
  size?: number;
}

export type Flow =
  | { kind: "row"; id: number; lines: RowLine[] }
  | { kind: "free"; cells: FreeCell[]; gap: number }
  | { kind: "header"; gap: number };

export interface TableLayout {
  size: number;
  columns: Column[];
  repeatHeader: boolean;
  /** A row may run on at the top of the next page (only sensible without a repeated header). */
  splitRows: boolean;
  lineGap: number;
  rowGap: number;
  /** Printed from the top of every page, at the same heights. */
  everyPage: { cells: FreeCell[]; gap: number }[];
  firstPage: { cells: FreeCell[]; gap: number }[];
  footer: (page: number, pages: number) => { cells: FreeCell[]; y: number }[];
  /** The table stays above this height. */
  bottom: number;
  /** Moves amounts up a little, as producers that set them in another font do. */
  amountRise?: number;
}

const TOP = PAGE_HEIGHT - 36;

type Role = "furniture" | "header" | "start" | "more" | "free";
interface Placed {
  page: number;
  y: number;
  role: Role;
  row?: number;
  items: PdfText[];
}

function place(cell: FreeCell, y: number, size: number): PdfText {
  const s = cell.size ?? size;
  const x = cell.align === "right" ? cell.x - textWidth(cell.text, s) : cell.x;
  return { x, y, size: s, text: cell.text };
}

function columnCells(layout: TableLayout, line: RowLine): FreeCell[] {
  const cells: FreeCell[] = [];
  for (const column of layout.columns) {
    const text = line[column.key];
    if (text === undefined || text === "") continue;
    const right = (column.align ?? (MONEY.has(column.key) ? "right" : "left")) === "right";
    cells.push({ x: right ? column.right : column.left, text, align: right ? "right" : "left" });
  }
  return cells;
}

/** Pages of text items, and the placed lines for the checks. */
export function layoutTable(layout: TableLayout, flow: readonly Flow[]): { pages: PdfText[][]; placed: Placed[] } {
  const placed: Placed[] = [];
  let page = 0;
  let y = 0;
  const put = (role: Role, cells: FreeCell[], row?: number) => {
    const items = cells.map((cell) => {
      const item = place(cell, y, layout.size);
      if (role === "start" && layout.amountRise && /^[-+(\dR]/.test(cell.text) && cell.align === "right")
        item.y += layout.amountRise;
      return item;
    });
    placed.push({ page, y, role, items, ...(row === undefined ? {} : { row }) });
  };
  const header = () => {
    const height = Math.max(...layout.columns.map((column) => column.head.length));
    for (let i = 0; i < height; i++) {
      if (i > 0) y -= layout.lineGap;
      const line: RowLine = {};
      for (const column of layout.columns) if (column.head[i]) line[column.key] = column.head[i];
      put("header", columnCells(layout, line));
    }
  };
  const newPage = (withHeader: boolean) => {
    page++;
    y = TOP + (layout.everyPage[0]?.gap ?? 0);
    for (const block of layout.everyPage) {
      y -= block.gap;
      put("furniture", block.cells);
    }
    if (page === 1) {
      for (const block of layout.firstPage) {
        y -= block.gap;
        put("free", block.cells);
      }
    }
    if (withHeader) {
      y -= layout.rowGap + 4;
      header();
    }
  };
  newPage(false);
  for (const item of flow) {
    if (item.kind === "header") {
      if (y - item.gap - layout.rowGap * 3 < layout.bottom) newPage(false);
      y -= item.gap;
      header();
    } else if (item.kind === "free") {
      if (y - item.gap < layout.bottom) newPage(layout.repeatHeader);
      y -= item.gap;
      put("free", item.cells);
    } else {
      const height = layout.rowGap + (item.lines.length - 1) * layout.lineGap;
      if (!layout.splitRows && y - height < layout.bottom) newPage(layout.repeatHeader);
      item.lines.forEach((line, i) => {
        const gap = i === 0 ? layout.rowGap : layout.lineGap;
        if (y - gap < layout.bottom) newPage(layout.repeatHeader);
        y -= gap;
        put(i === 0 ? "start" : "more", columnCells(layout, line), item.id);
      });
    }
  }
  const pages: PdfText[][] = Array.from({ length: page }, () => []);
  for (const line of placed) pages[line.page - 1]!.push(...line.items);
  for (let p = 1; p <= page; p++) {
    for (const line of layout.footer(p, page)) {
      const items = line.cells.map((cell) => place(cell, line.y, layout.size));
      pages[p - 1]!.push(...items);
      placed.push({ page: p, y: line.y, role: "furniture", items });
    }
  }
  return { pages, placed };
}

const STARTS_WITH_DATE = /^(\d{4}-\d{2}-\d{2}|\d{1,2}[-/.]\d{1,2}[-/.]\d{2,4}|\d{1,2}[ -]?[A-Za-z]{3})/;
const MONEYISH = /^[-+(]?\s*(Rs\.?\s*)?\d[\d,]*(\.\d{1,2})/;

/**
 * Throws when columns touch, and returns the rows with a line that another page prints at the
 * same height with the same text (digits aside): a reader would take it for page furniture.
 */
export function checkLayout(placed: readonly Placed[]): number[] {
  for (const line of placed) {
    const items = [...line.items].sort((a, b) => a.x - b.x);
    for (let i = 1; i < items.length; i++) {
      const gap = items[i]!.x - (items[i - 1]!.x + textWidth(items[i - 1]!.text, items[i - 1]!.size));
      if (gap < 8)
        throw new Error(`cells run together on page ${line.page}: ${items[i - 1]!.text} | ${items[i]!.text}`);
    }
  }
  const finger = (line: Placed) =>
    [...line.items]
      .sort((a, b) => a.x - b.x)
      .map((item) => item.text)
      .join("  ")
      .toLowerCase()
      .replace(/\d/g, "#")
      .replace(/\s+/g, " ");
  const byFinger = new Map<string, Placed[]>();
  for (const line of placed) {
    const key = finger(line);
    byFinger.set(key, [...(byFinger.get(key) ?? []), line]);
  }
  const clashing = new Set<number>();
  for (const line of placed) {
    if (line.row === undefined) continue;
    const first = [...line.items].sort((a, b) => a.x - b.x)[0];
    const looksLikeTxn =
      first !== undefined && STARTS_WITH_DATE.test(first.text) && line.items.some((item) => MONEYISH.test(item.text));
    // Reference lines are left out of narrations anyway, furniture or not.
    const refOnly = line.items.every((item) =>
      /^(transaction id|txn id|reference number|ref\.? ?no|utr(?: no)?)\b/i.test(item.text),
    );
    if (looksLikeTxn || refOnly) continue;
    const twins = byFinger
      .get(finger(line))!
      .filter((other) => other.page !== line.page && Math.abs(other.y - line.y) <= 3);
    if (twins.length > 0) clashing.add(line.row);
  }
  return [...clashing];
}
