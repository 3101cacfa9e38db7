// What a correct reading of each document gives, written from the same data the layout prints.
import { collapse } from "./wrap";
import { effect, round2, type Statement, type Txn } from "./data";
import { writePdf } from "./pdf";
import { checkLayout, layoutTable, type Flow, type TableLayout } from "./table";

export interface TruthTxn {
  date: string;
  description: string;
  type: "debit" | "credit";
  amount: number;
  /** Only where the row prints one. */
  balance?: number;
  /** Only where the payee is meant to be read out of the narration. */
  receiver?: string;
  fd?: "invest" | "redemption";
  fdName?: string;
}

/** A field set to null must be absent from the reading. */
export interface Truth {
  kind: Statement["kind"];
  bank: string;
  accountDigits: string;
  startDate: string;
  endDate: string;
  billingAmount: number | null;
  openingBalance: number | null;
  closingBalance: number | null;
  reconciled: boolean | null;
  balanceMismatches: number;
  transactions: TruthTxn[];
  /** What the document shows, for whoever reads the file. */
  note: string;
}

export interface Doc {
  file: string;
  bytes: Uint8Array | string;
  truth: Truth;
}

export interface TruthOptions {
  note: string;
  /** Which rows print their balance (all by default). */
  printsBalance?: (txn: Txn, index: number) => boolean;
  /**
   * Cards whose rows print no running balance: their opening and closing figures are the
   * summary box's previous balance and total amount due.
   */
  noBalances?: boolean;
}

export function truthOf(statement: Statement, options: TruthOptions): Truth {
  const { kind, txns } = statement;
  const sum = txns.reduce((total, txn) => total + effect(kind, txn.type, txn.amount), 0);
  if (Math.abs(round2(statement.openingBalance + sum) - statement.closingBalance) >= 0.01) {
    throw new Error(`statement does not reconcile: ${statement.bank} ${statement.accountDigits}`);
  }
  const prints = options.noBalances ? () => false : (options.printsBalance ?? (() => true));
  return {
    kind,
    bank: statement.bank,
    accountDigits: statement.accountDigits,
    startDate: statement.startDate,
    endDate: statement.endDate,
    billingAmount: statement.billingAmount ?? null,
    openingBalance: statement.openingBalance,
    closingBalance: statement.closingBalance,
    reconciled: true,
    balanceMismatches: 0,
    transactions: txns.map((txn, i) => ({
      date: txn.date,
      description: collapse(txn.description),
      type: txn.type,
      amount: txn.amount,
      ...(prints(txn, i) ? { balance: txn.balance } : {}),
      ...(txn.receiver === undefined ? {} : { receiver: txn.receiver }),
      ...(txn.fd === undefined ? {} : { fd: txn.fd, fdName: txn.fdName! }),
    })),
    note: options.note,
  };
}

/** Lays out and writes the PDF; a row that would read as page furniture is a layout fault. */
export function pdfOf(layout: TableLayout, flow: readonly Flow[]): Uint8Array {
  const { pages, placed } = layoutTable(layout, flow);
  const clashing = checkLayout(placed);
  if (clashing.length > 0)
    throw new Error(`rows ${clashing.join(", ")} repeat a line of another page at the same height`);
  return writePdf(pages);
}

/**
 * Like pdfOf, for long or uniform statements where some narration line is bound to meet its twin
 * on another page: `reroll` gives those rows other narrations until none does.
 */
export function settledPdf(
  layout: TableLayout,
  flowOf: () => Flow[],
  reroll: (rows: number[]) => void,
): { bytes: Uint8Array; pages: number } {
  for (let round = 0; round < 30; round++) {
    const { pages, placed } = layoutTable(layout, flowOf());
    const clashing = checkLayout(placed);
    if (clashing.length === 0) return { bytes: writePdf(pages), pages: pages.length };
    reroll(clashing);
  }
  throw new Error("narration lines keep meeting their twins on other pages");
}

/** Gives the rows another narration of the same direction (amounts and balances stay). */
export function rerollNarrations(
  txns: Txn[],
  rows: readonly number[],
  draw: () => { description: string; type: Txn["type"]; receiver?: string },
  fits: (text: string) => boolean,
) {
  for (const id of rows) {
    const txn = txns[id]!;
    let draft = draw();
    while (draft.type !== txn.type || !fits(draft.description)) draft = draw();
    txn.description = draft.description;
    if (draft.receiver === undefined) delete txn.receiver;
    else txn.receiver = draft.receiver;
  }
}
