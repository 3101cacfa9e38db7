// Broker profit-and-loss statements: closed trades (bought and sold, with or without their
// dates) and open holdings, in several tables on a sheet; intraday, F&O, commodity and currency
// tables are other segments and give nothing.
import { findDateIn } from "../../dates";
import type { CellValue, Sheet } from "../../document";
import { cellDate, cellNumber, cellText, normaliseHeader } from "../../sheetHelpers";
import { type Block, type Row, dateAfterLabel, findHeader, blockChecks, quantityOf, readBlock, round2 } from "./blocks";
import { CLOSED_TRADE_COLUMNS, OPEN_HOLDING_COLUMNS, OTHER_SEGMENTS } from "./columns";
import type { InvestmentParse, InvestmentRow } from "./types";

type ClosedField = keyof typeof CLOSED_TRADE_COLUMNS;
type OpenField = keyof typeof OPEN_HOLDING_COLUMNS;

const OTHER_SEGMENT_HEADERS = ["segment", "expiry", "option type", "transaction date", "intraday"];

interface FoundBlock {
  kind: "closed" | "open";
  index: number;
  col: Partial<Record<string, number>>;
  /** The table is of another segment. */
  skipped: boolean;
  dated: boolean;
}

function closedHeaderAt(rows: readonly Row[], index: number) {
  return (
    findHeader<ClosedField>([rows[index]], CLOSED_TRADE_COLUMNS, ["name", "buy", "sell"]) ??
    findHeader<ClosedField>([rows[index]], CLOSED_TRADE_COLUMNS, ["name", "qty", "buyPrice", "sellPrice"])
  );
}

function openHeaderAt(rows: readonly Row[], index: number) {
  const header =
    findHeader<OpenField>([rows[index]], OPEN_HOLDING_COLUMNS, ["name", "qty", "buy"]) ??
    findHeader<OpenField>([rows[index]], OPEN_HOLDING_COLUMNS, ["name", "qty", "avgPrice"]);
  if (!header) return undefined;
  const cells = (rows[index] ?? []).map((cell) => normaliseHeader(cellText(cell)));
  if (cells.some((text) => /^(?:sell|sale) value\b/.test(text))) return undefined;
  const { col } = header;
  if (col.rate === undefined && col.value === undefined && col.stUnreal === undefined && col.pnl === undefined)
    return undefined;
  return header;
}

/** The tables of a sheet one after another, each with whether it is read at all. */
export function pnlBlocks(sheet: Sheet): FoundBlock[] {
  if (OTHER_SEGMENTS.test(sheet.name)) return [];
  const found: FoundBlock[] = [];
  for (let index = 0; index < sheet.rows.length; index++) {
    const closed = closedHeaderAt(sheet.rows, index);
    if (closed) {
      const cells = (sheet.rows[index] ?? []).map((cell) => normaliseHeader(cellText(cell)));
      const title = titleOf(sheet.rows, index);
      const skipped =
        OTHER_SEGMENTS.test(title) || cells.some((text) => OTHER_SEGMENT_HEADERS.some((word) => text.startsWith(word)));
      found.push({
        kind: "closed",
        index,
        col: closed.col,
        skipped,
        dated: closed.col.buyDate !== undefined && closed.col.sellDate !== undefined,
      });
      continue;
    }
    const open = openHeaderAt(sheet.rows, index);
    if (open) {
      found.push({
        kind: "open",
        index,
        col: open.col,
        skipped: OTHER_SEGMENTS.test(titleOf(sheet.rows, index)),
        dated: false,
      });
    }
  }
  return found;
}

function titleOf(rows: readonly Row[], index: number): string {
  // The same walk as the block title, kept here so a sheet can be judged before it is read.
  for (let at = index - 1; at >= Math.max(0, index - 3); at--) {
    const filled = (rows[at] ?? []).map(cellText).filter((text) => text !== "");
    if (filled.length > 1) return new Set(filled).size === 1 ? filled[0]! : "";
    if (filled.length === 1 && !/^[\d.,\- ]*$/.test(filled[0]!)) return filled[0]!;
  }
  return "";
}

/** Reads a P&L sheet as dated trades ("tax_pnl") or undated ones ("stock_pnl"). */
export function readPnlSheet(sheet: Sheet, kind: "tax_pnl" | "stock_pnl", into: InvestmentParse): boolean {
  const rows = sheet.rows;
  const blocks = pnlBlocks(sheet);
  if (blocks.length === 0) return false;
  const fromDate = dateAfterLabel(rows, /^(?:from date|from|period from)\s*:?$/i);
  const toDate = dateAfterLabel(rows, /^(?:to date|to|period to)\s*:?$/i);
  const isHeader = (i: number) => blocks.some((block) => block.index === i);
  // An equity P&L with open holdings scores as a tax P&L, and a tax P&L may list its trades
  // without dates: a sheet with none of the wanted kind of trades gives the other kind.
  const closedKinds = blocks.filter((block) => block.kind === "closed" && !block.skipped);
  const wantsDated =
    kind === "tax_pnl"
      ? closedKinds.some((block) => block.dated) || closedKinds.length === 0
      : !closedKinds.some((block) => !block.dated);
  let read = false;
  let readKind: "tax_pnl" | "stock_pnl" | undefined;

  for (const found of blocks) {
    const at = (row: CellValue[], field: string) =>
      found.col[field] === undefined ? undefined : row[found.col[field]!];
    const name = (row: CellValue[]) => cellText(at(row, "name"));
    // Quantity times a price where the table prints no value.
    const times = (row: CellValue[], priceField: string) => {
      if (found.col[priceField] === undefined) return undefined;
      const qty = quantityOf(at(row, "qty"));
      const price = quantityOf(at(row, priceField));
      return qty !== undefined && price !== undefined ? round2(Math.abs(qty) * price) : undefined;
    };
    const buy = (row: CellValue[]) =>
      cellNumber(at(row, "buy")) ?? times(row, found.kind === "open" ? "avgPrice" : "buyPrice");
    const sellOf = (row: CellValue[]) => cellNumber(at(row, "sell")) ?? times(row, "sellPrice");
    const readable = (row: CellValue[]) => name(row) !== "" && (buy(row) ?? 0) > 0;
    const block: Block = readBlock(rows, found.index, { isHeader, looksLikeData: (row) => readable([...row]) });
    const segmentRows = (skipAll: boolean) => {
      const kept: CellValue[][] = [];
      for (const segment of block.segments) {
        const other = skipAll || OTHER_SEGMENTS.test(segment.title);
        for (const row of segment.rows) {
          if (other) into.skipped++;
          else kept.push(row);
        }
      }
      return kept;
    };

    if (found.kind === "closed") {
      const wanted = found.dated === wantsDated;
      if (found.skipped) {
        segmentRows(true);
        continue;
      }
      if (!wanted) continue;
      read = true;
      readKind = found.dated ? "tax_pnl" : "stock_pnl";
      for (const row of segmentRows(false)) {
        if (!readable(row)) {
          into.skipped++;
          continue;
        }
        const buyDate = cellDate(at(row, "buyDate"));
        const sellDate = cellDate(at(row, "sellDate"));
        const date = buyDate ?? fromDate ?? toDate ?? "";
        const sell = sellOf(row);
        const symbol = cellText(at(row, "symbol"));
        const isin = cellText(at(row, "isin"));
        const invested = round2(buy(row)!);
        const trade: InvestmentRow = {
          source: "stock_closed",
          name: name(row),
          type: "invest",
          date,
          dateApprox: buyDate === undefined,
          investedAmount: invested,
          currentValue: invested,
        };
        if (symbol !== "" || isin !== "") trade.reference = symbol !== "" ? symbol : isin;
        const qty = quantityOf(at(row, "qty"));
        if (qty !== undefined) trade.units = Math.abs(qty);
        if (sell !== undefined && sell > 0) {
          trade.currentValue = round2(sell);
          trade.sold = { date: sellDate ?? toDate ?? date, dateApprox: sellDate === undefined, amount: round2(sell) };
        } else {
          trade.source = "stock_open";
        }
        into.rows.push(trade);
      }
      into.checks.push(
        ...blockChecks(
          sheet.name,
          block,
          [
            { field: "buy value", column: found.col.buy, value: buy },
            { field: "sell value", column: found.col.sell, value: sellOf },
          ],
          readable,
        ),
      );
      continue;
    }

    if (found.skipped) {
      segmentRows(true);
      continue;
    }
    read = true;
    const asOf = findDateIn(block.title) ?? toDate;
    if (asOf && !into.asOf) into.asOf = asOf;
    for (const row of segmentRows(false)) {
      if (!readable(row)) {
        into.skipped++;
        continue;
      }
      const qty = quantityOf(at(row, "qty"));
      const rate = quantityOf(at(row, "rate"));
      const stated = cellNumber(at(row, "value"));
      const value =
        stated ??
        (qty !== undefined && rate !== undefined
          ? qty * rate
          : buy(row)! +
            (cellNumber(at(row, "stUnreal")) ?? 0) +
            (cellNumber(at(row, "ltUnreal")) ?? 0) +
            (cellNumber(at(row, "pnl")) ?? 0));
      const holding: InvestmentRow = {
        source: "stock_open",
        name: name(row),
        type: "invest",
        date: asOf ?? "",
        dateApprox: true,
        investedAmount: round2(buy(row)!),
        currentValue: round2(value),
      };
      const isin = cellText(at(row, "isin"));
      if (isin !== "") holding.reference = isin;
      if (qty !== undefined) holding.units = qty;
      into.rows.push(holding);
    }
    into.checks.push(
      ...blockChecks(sheet.name, block, [{ field: "buy value", column: found.col.buy, value: buy }], readable),
    );
  }
  const gave = readKind ?? kind;
  if (read && !into.kinds.includes(gave)) into.kinds.push(gave);
  return read;
}
