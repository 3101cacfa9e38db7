// Mutual fund transaction statements: each purchase and redemption with its date. Registrars
// print either one table with a fund column, or the fund's name as a heading over its own rows.
import type { CellValue, Sheet } from "../../document";
import { cellDate, cellNumber, cellText, normaliseHeader } from "../../sheetHelpers";
import { type Row, findHeader, quantityOf, readBlock, round2 } from "./blocks";
import { CHARGE, FAILED, INFLOW, OUTFLOW, REVERSAL, TRANSACTION_COLUMNS } from "./columns";
import type { InvestmentParse, InvestmentRow } from "./types";

type TransactionField = keyof typeof TRANSACTION_COLUMNS;
const REQUIRED: TransactionField[] = ["date", "name", "ttype", "amount"];
const REQUIRED_UNDER_HEADINGS: TransactionField[] = ["date", "ttype", "amount"];

export function transactionHeader(rows: readonly Row[], from = 0) {
  return findHeader<TransactionField>(rows, TRANSACTION_COLUMNS, REQUIRED, from);
}

function headerUnderHeadings(rows: readonly Row[], from = 0) {
  return findHeader<TransactionField>(rows, TRANSACTION_COLUMNS, REQUIRED_UNDER_HEADINGS, from);
}

/**
 * Whether the rows hold a transaction table: one with a fund column, or one without, under
 * fund headings, whose lines name purchases or redemptions.
 */
export function hasTransactionTable(rows: readonly Row[]): boolean {
  if (transactionHeader(rows)) return true;
  const header = headerUnderHeadings(rows);
  if (!header) return false;
  const column = header.col.ttype!;
  return rows.slice(header.index + 1).some((row) => transactionType(cellText(row[column])) !== undefined);
}

/** "invest", "redemption", or undefined for a failed line or one that moves no money in or out. */
export function transactionType(text: string): InvestmentRow["type"] | undefined {
  if (FAILED.test(text)) return undefined;
  if (OUTFLOW.test(text)) return "redemption";
  if (INFLOW.test(text)) return "invest";
  return undefined;
}

// Headings under which rows stand that are not a fund's name.
const NOT_A_NAME =
  /\b(?:folio|pan|kyc|nominee|registrar|advisor|arn|opening|closing|balance|nav on|market value|total cost|page \d)\b/i;
const FOLIO_HEADING = /\bfolio(?:\s*(?:no|number))?\.?\s*[:-]?\s*([A-Za-z0-9/ -]*\d[A-Za-z0-9/ -]*)/i;

const fundNameOf = (heading: string) => heading.replace(/\s*[(\-–]?\s*\bISIN\b.*$/i, "").trim();

/**
 * Reads every transaction table of the sheet into the parse. A reversal cancels the line it
 * reverses (the same fund and amount, printed before it) when that line is there, so a bounced
 * purchase leaves nothing behind; rejected and failed lines, and charges such as stamp duty,
 * are skipped.
 */
export function readTransactionSheet(sheet: Sheet, into: InvestmentParse): boolean {
  const rows = sheet.rows;
  let found = false;
  let from = 0;
  for (;;) {
    const header = transactionHeader(rows, from) ?? headerUnderHeadings(rows, from);
    if (!header) break;
    found = true;
    const { index, col } = header;
    const at = (row: CellValue[], field: TransactionField) => (col[field] === undefined ? undefined : row[col[field]!]);
    const isHeader = (i: number) => headerUnderHeadings([rows[i] ?? []]) !== undefined;
    const looksLikeData = (row: Row) =>
      cellDate(at([...row], "date")) !== undefined && cellNumber(at([...row], "amount")) !== undefined;
    const block = readBlock(rows, index, { isHeader, looksLikeData });
    from = block.end;

    let heldName = "";
    let heldFolio = "";
    const read: { row: InvestmentRow; reversal: boolean; net: number }[] = [];
    for (const segment of block.segments) {
      for (const heading of col.name === undefined ? segment.headings : []) {
        const folio = FOLIO_HEADING.exec(heading);
        if (folio && /^folio/i.test(normaliseHeader(heading))) heldFolio = folio[1]!.trim();
        else if (!NOT_A_NAME.test(heading)) heldName = fundNameOf(heading);
      }
      for (const row of segment.rows) {
        const name = col.name === undefined ? heldName : cellText(at(row, "name"));
        const description = cellText(at(row, "ttype"));
        const date = cellDate(at(row, "date"));
        const amount = cellNumber(at(row, "amount"));
        const reversal = REVERSAL.test(description);
        const type = CHARGE.test(description) ? undefined : transactionType(description);
        if (reversal && name !== "" && amount !== undefined && amount !== 0) {
          // Undo the latest line of this fund for the same amount that is not undone yet.
          const undone = [...read]
            .reverse()
            .find((line) => !line.reversal && line.row.name === name && line.net === Math.abs(round2(amount)));
          if (undone) {
            read.splice(read.indexOf(undone), 1);
            into.skipped++;
          }
        }
        if (name === "" || !date || amount === undefined || amount === 0 || !type) {
          into.skipped++;
          continue;
        }
        const invested = round2(Math.abs(amount));
        const line: InvestmentRow = {
          source: "mf_transaction",
          name,
          type,
          date,
          dateApprox: false,
          investedAmount: invested,
          currentValue: type === "invest" ? invested : 0,
        };
        const folio = col.folio === undefined ? heldFolio : cellText(at(row, "folio"));
        if (folio !== "") line.reference = folio;
        const units = quantityOf(at(row, "units"));
        if (units !== undefined) line.units = Math.abs(units);
        read.push({ row: line, reversal: false, net: invested });
      }
    }
    into.rows.push(...read.map((line) => line.row));
    if (!into.kinds.includes("mf_transactions")) into.kinds.push("mf_transactions");
  }
  return found;
}
