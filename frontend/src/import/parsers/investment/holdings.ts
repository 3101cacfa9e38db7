// Mutual fund holding statements: what is held now, what it cost and what it is worth.
import { findDateIn } from "../../dates";
import type { CellValue, Sheet } from "../../document";
import { cellDate, cellNumber, cellText } from "../../sheetHelpers";
import { type Row, findHeader, asOfAround, blockChecks, quantityOf, readBlock, round2 } from "./blocks";
import { HOLDING_COLUMNS } from "./columns";
import type { InvestmentParse, InvestmentRow } from "./types";

type HoldingField = keyof typeof HOLDING_COLUMNS;
const REQUIRED: HoldingField[] = ["name", "invested", "value"];

const REQUIRED_BY_NAV: HoldingField[] = ["name", "invested", "units", "nav"];

export function holdingHeader(rows: readonly Row[], from = 0) {
  return (
    findHeader<HoldingField>(rows, HOLDING_COLUMNS, REQUIRED, from) ??
    findHeader<HoldingField>(rows, HOLDING_COLUMNS, REQUIRED_BY_NAV, from)
  );
}

/** Reads every holding table of the sheet into the parse. */
export function readHoldingSheet(sheet: Sheet, into: InvestmentParse): boolean {
  const rows = sheet.rows;
  let found = false;
  for (let header = holdingHeader(rows); header; header = holdingHeader(rows, header.index + 1)) {
    const { index, col } = header;
    found = true;
    const at = (row: CellValue[], field: HoldingField) => (col[field] === undefined ? undefined : row[col[field]!]);
    const name = (row: CellValue[]) => cellText(at(row, "name"));
    const invested = (row: CellValue[]) => cellNumber(at(row, "invested"));
    const value = (row: CellValue[]) => {
      const stated = cellNumber(at(row, "value"));
      if (stated !== undefined || col.value !== undefined) return stated;
      const units = quantityOf(at(row, "units"));
      const nav = quantityOf(at(row, "nav"));
      return units !== undefined && nav !== undefined ? round2(units * nav) : undefined;
    };
    const readable = (row: CellValue[]) => name(row) !== "" && invested(row) !== undefined && value(row) !== undefined;
    // A fund sold off completely can stay listed with nothing in it, or with its cost and no units.
    const empty = (row: CellValue[]) => value(row) === 0 && (invested(row) === 0 || quantityOf(at(row, "units")) === 0);

    const valueHeader = col.value === undefined ? "" : cellText(rows[index]![col.value]);
    const rowDate = (row: CellValue[]) => cellDate(at(row, "navDate"));
    // A NAV date on every row dates the statement by its first row when nothing else does.
    const firstRowDate = () => {
      for (let i = index + 1; i < rows.length; i++) {
        const date = rows[i] ? rowDate([...rows[i]!]) : undefined;
        if (date) return date;
      }
      return undefined;
    };
    const asOf =
      findDateIn(valueHeader) ?? asOfAround(rows, index) ?? (col.navDate === undefined ? undefined : firstRowDate());
    if (asOf && !into.asOf) into.asOf = asOf;

    const block = readBlock(rows, index, {
      isHeader: (i) => holdingHeader([rows[i] ?? []]) !== undefined,
      looksLikeData: readable,
    });
    for (const segment of block.segments) {
      for (const row of segment.rows) {
        if (!readable(row) || empty(row)) {
          into.skipped++;
          continue;
        }
        const folio = cellText(at(row, "folio"));
        const isin = cellText(at(row, "isin"));
        const units = quantityOf(at(row, "units"));
        const holding: InvestmentRow = {
          source: "mf_holding",
          name: name(row),
          type: "invest",
          date: rowDate(row) ?? asOf ?? "",
          dateApprox: true,
          investedAmount: round2(Math.abs(invested(row)!)),
          currentValue: round2(Math.abs(value(row)!)),
        };
        if (folio !== "" || isin !== "") holding.reference = folio !== "" ? folio : isin;
        if (units !== undefined) holding.units = Math.abs(units);
        into.rows.push(holding);
      }
    }
    into.checks.push(
      ...blockChecks(
        sheet.name,
        block,
        [
          { field: "invested", column: col.invested, value: invested },
          { field: "value", column: col.value, value },
        ],
        (row) => readable(row) && !empty(row),
      ),
    );
    if (!into.kinds.includes("mf_holdings")) into.kinds.push("mf_holdings");
  }
  return found;
}
