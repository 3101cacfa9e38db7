// Statement data made to order, and the printing of its rows as table lines.
import { ledger, spreadDates, type Entry, type Kind, type Rng, type Statement, type Txn } from "./data";
import type { Flow, RowLine } from "./table";
import { wrap } from "./wrap";

type Draft = Omit<Entry, "date">;

export interface StatementPlan {
  kind: Kind;
  bank: string;
  accountDigits: string;
  startDate: string;
  endDate: string;
  openingBalance: number;
  count: number;
  rng: Rng;
  draft: (rng: Rng, index: number) => Draft;
  /** Drafts that cannot be printed in the layout are drawn again. */
  fits?: (description: string) => boolean;
  /** Entries placed on given dates, besides the drawn ones. */
  fixed?: Entry[];
}

/** Oldest first; a bank balance never goes below zero (such a draft is drawn again as a credit). */
export function makeStatement(plan: StatementPlan): Statement {
  const { rng } = plan;
  const dates = spreadDates(rng, plan.startDate, plan.endDate, plan.count);
  const entries: Entry[] = [];
  let balance = plan.openingBalance;
  const fixed = [...(plan.fixed ?? [])];
  for (const entry of fixed)
    if (plan.fits && !plan.fits(entry.description)) throw new Error(`does not fit: ${entry.description}`);
  dates.forEach((date, index) => {
    while (fixed.length > 0 && fixed[0]!.date <= date) entries.push(fixed.shift()!);
    let draft = plan.draft(rng, index);
    for (let tries = 0; plan.fits && !plan.fits(draft.description); tries++) {
      if (tries > 200) throw new Error(`no narration fits: ${draft.description}`);
      draft = plan.draft(rng, index);
    }
    entries.push({ date, ...draft });
  });
  entries.push(...fixed);
  const kept: Entry[] = [];
  for (const entry of entries) {
    const change = (plan.kind === "bank") === (entry.type === "credit") ? entry.amount : -entry.amount;
    if (plan.kind === "bank" && balance + change < 1000) continue;
    balance += change;
    kept.push(entry);
  }
  const { txns, closing } = ledger(plan.kind, plan.openingBalance, kept);
  return {
    kind: plan.kind,
    bank: plan.bank,
    accountDigits: plan.accountDigits,
    startDate: plan.startDate,
    endDate: plan.endDate,
    openingBalance: plan.openingBalance,
    closingBalance: closing,
    txns,
  };
}

export interface RowPrinter {
  width: number;
  size: number;
  mode: "words" | "chars";
  /** Cells of the row's first line besides the narration. */
  first: (txn: Txn, index: number) => RowLine;
  /** Cells of the following lines besides the narration (a time under the date, say). */
  more?: (txn: Txn, index: number) => RowLine[];
  /** Lines printed in the narration column after the narration (reference numbers). */
  after?: (txn: Txn, index: number) => string[];
}

export const narrationFits = (printer: RowPrinter) => (description: string) =>
  wrap(description, printer.width, printer.size, printer.mode) !== undefined;

/** The rows as table flow, in the given order of transaction indexes. */
export function rowFlow(
  txns: readonly Txn[],
  printer: RowPrinter,
  order: readonly number[] = txns.map((_, i) => i),
): Flow[] {
  return order.map((index) => {
    const txn = txns[index]!;
    const parts = wrap(txn.description, printer.width, printer.size, printer.mode);
    if (!parts) throw new Error(`narration does not fit: ${txn.description}`);
    parts.push(...(printer.after?.(txn, index) ?? []));
    const extra = printer.more?.(txn, index) ?? [];
    const count = Math.max(parts.length, extra.length + 1);
    const lines: RowLine[] = [];
    for (let i = 0; i < count; i++) {
      const line: RowLine = i === 0 ? { ...printer.first(txn, index) } : { ...extra[i - 1] };
      if (parts[i]) line.desc = parts[i];
      lines.push(line);
    }
    return { kind: "row", id: index, lines };
  });
}
