// The overview's figures: the four totals and the monthly series of its bar chart.
import { type AccountLine, type TxnLine } from "./model";
import { type DateRange, inDateRange as inRange, monthLabel } from "../../format";

export interface LimitUse {
  /** Outstanding over the combined limit, whole percent. */
  percent: number;
  tone: "bad" | "warn" | "good";
}

export interface OverviewTotals {
  bankBalance: number;
  credit: { sum: number; count: number };
  debit: { sum: number; count: number };
  cardBill: number;
  cardCount: number;
  totalLimit: number;
  limitUse: LimitUse | null;
}

/** Red above half the limit, amber above 30 %, green otherwise; nothing without a limit. */
export function limitUse(outstanding: number, totalLimit: number): LimitUse | null {
  if (!(totalLimit > 0)) return null;
  const share = (outstanding / totalLimit) * 100;
  return { percent: Math.round(share), tone: share > 50 ? "bad" : share > 30 ? "warn" : "good" };
}

export function overviewTotals(
  accounts: readonly AccountLine[],
  transactions: readonly TxnLine[],
  balanceOf: ReadonlyMap<string, number>,
  range: DateRange,
): OverviewTotals {
  const banks = new Set(accounts.filter((a) => a.kind === "bank").map((a) => a.id));
  const cards = accounts.filter((a) => a.kind === "credit_card");
  const credit = { sum: 0, count: 0 };
  const debit = { sum: 0, count: 0 };
  for (const txn of transactions) {
    if (!banks.has(txn.accountId) || !inRange(txn.date, range)) continue;
    const bucket = txn.type === "credit" ? credit : txn.type === "debit" ? debit : null;
    if (!bucket) continue;
    bucket.sum += txn.amount;
    bucket.count += 1;
  }
  let bankBalance = 0;
  for (const id of banks) bankBalance += balanceOf.get(id) ?? 0;
  const cardBill = cards.reduce((sum, card) => sum + (balanceOf.get(card.id) ?? 0), 0);
  const totalLimit = cards.reduce((sum, card) => sum + card.limit, 0);
  return {
    bankBalance,
    credit,
    debit,
    cardBill,
    cardCount: cards.length,
    totalLimit,
    limitUse: limitUse(cardBill, totalLimit),
  };
}

/** "3 credit entries in range", "1 debit entry in range". */
export function entriesNote(count: number, type: "credit" | "debit"): string {
  return `${count} ${type} ${count === 1 ? "entry" : "entries"} in range`;
}

/** "Across 2 credit cards", followed by " · ₹1,50,000 limit" when the cards have one. */
export function cardsNote(count: number, totalLimit: number, money: (amount: number) => string): string {
  const base = `Across ${count} credit ${count === 1 ? "card" : "cards"}`;
  return totalLimit > 0 ? `${base} · ${money(totalLimit)} limit` : base;
}

export type ChartMode = "credit" | "debit" | "card";

export const CHART_MODES: ReadonlyArray<{ value: ChartMode; label: string; empty: string }> = [
  { value: "credit", label: "Credit Account Distribution", empty: "No credit entries in range." },
  { value: "debit", label: "Debit Account Distribution", empty: "No debit entries in range." },
  { value: "card", label: "Credit Card Bill Distribution", empty: "No credit card entries in range." },
];

export interface MonthBar {
  /** YYYY-MM, for ordering. */
  key: string;
  /** "Mar '25". */
  label: string;
  /** Summed amount per account id; every charted account has an entry. */
  values: Record<string, number>;
}

export interface MonthlySeries {
  accounts: AccountLine[];
  months: MonthBar[];
}

const MONTH_OF = /^(\d{4})-(0[1-9]|1[0-2])-\d{2}$/;

/**
 * The chart's bars: for bank accounts their credits or their debits in range, for cards every
 * transaction whatever its direction. One bar per charted account in every month that has any
 * entry, months ascending. Dates that name no calendar month have no bar to go to.
 */
export function monthlySeries(
  mode: ChartMode,
  accounts: readonly AccountLine[],
  transactions: readonly TxnLine[],
  range: DateRange,
): MonthlySeries {
  const charted = accounts.filter((a) => (mode === "card" ? a.kind === "credit_card" : a.kind === "bank"));
  const ids = new Set(charted.map((a) => a.id));
  const sums = new Map<string, Record<string, number>>();
  for (const txn of transactions) {
    if (!ids.has(txn.accountId)) continue;
    if (mode !== "card" && txn.type !== mode) continue;
    const match = MONTH_OF.exec(txn.date.trim());
    if (!match || !inRange(txn.date, range)) continue;
    const key = `${match[1]}-${match[2]}`;
    let values = sums.get(key);
    if (!values) {
      values = Object.fromEntries(charted.map((a) => [a.id, 0]));
      sums.set(key, values);
    }
    values[txn.accountId] = values[txn.accountId]! + txn.amount;
  }
  const months = [...sums.keys()].sort().map((key) => ({ key, label: monthLabel(key, "'yy"), values: sums.get(key)! }));
  return { accounts: months.length > 0 ? charted : [], months };
}
