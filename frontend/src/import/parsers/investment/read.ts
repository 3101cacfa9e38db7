// One workbook or CSV export read as investment statements. Each sheet is read as the kind of
// statement the format is for; a sheet of another kind in the same workbook (a holdings sheet
// beside the transactions) is read as what it is rather than lost.
import type { Sheet } from "../../document";
import { withMergedTitlesOnce } from "./blocks";
import { holdingHeader, readHoldingSheet } from "./holdings";
import { pnlBlocks, readPnlSheet } from "./pnl";
import { hasTransactionTable, readTransactionSheet } from "./transactions";
import type { InvestmentKind, InvestmentParse } from "./types";

function emptyParse(kind: InvestmentKind): InvestmentParse {
  return { kinds: [kind], rows: [], skipped: 0, checks: [] };
}

function readAs(sheet: Sheet, kind: InvestmentKind, into: InvestmentParse): boolean {
  switch (kind) {
    case "mf_transactions":
      return readTransactionSheet(sheet, into);
    case "mf_holdings":
      return readHoldingSheet(sheet, into);
    case "tax_pnl":
    case "stock_pnl":
      return readPnlSheet(sheet, kind, into);
  }
}

/** The kind a sheet is of by its own tables, or undefined. */
export function sheetKind(sheet: Sheet): InvestmentKind | undefined {
  const rows = withMergedTitlesOnce(sheet.rows);
  if (hasTransactionTable(rows)) return "mf_transactions";
  const blocks = pnlBlocks({ name: sheet.name, rows }).filter((block) => !block.skipped);
  if (blocks.some((block) => block.kind === "closed" && block.dated) || blocks.some((block) => block.kind === "open"))
    return "tax_pnl";
  if (blocks.some((block) => block.kind === "closed")) return "stock_pnl";
  if (holdingHeader(rows)) return "mf_holdings";
  return undefined;
}

/** Every row rounded and dated: rows without a date of their own take the as-of date. */
export function finishInvestmentParse(parse: InvestmentParse): InvestmentParse {
  parse.kinds = [...new Set(parse.kinds)];
  if (parse.asOf) {
    for (const row of parse.rows) if (row.date === "") row.date = parse.asOf;
  }
  return parse;
}

export function readInvestmentSheets(sheets: readonly Sheet[], kind: InvestmentKind): InvestmentParse {
  const parse = emptyParse(kind);
  const isPnl = (k: InvestmentKind | undefined) => k === "tax_pnl" || k === "stock_pnl";
  for (const original of sheets) {
    const sheet = { name: original.name, rows: withMergedTitlesOnce(original.rows) };
    const own = sheetKind(sheet);
    // A sheet of another kind is read as what it is; a P&L sheet keeps the format's P&L kind,
    // which decides between its dated and undated trades.
    readAs(sheet, own === undefined || (isPnl(own) && isPnl(kind)) ? kind : own, parse);
  }
  return finishInvestmentParse(parse);
}
