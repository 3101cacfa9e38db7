// The Investment tab's records as the screen holds them, their labels, and what is worked out
// per holding: closed or open, what has been taken out of it, its gain.
import type { Investment } from "../../core/investment";
import { type CustomPeriod, type PeriodId, periodDates } from "../../format";

export type Category = "fixed_deposit" | "equity_mf" | "gold" | "retirement";
export type Kind = "invest" | "redemption" | "renewal";

export const CATEGORIES: readonly { key: Category; long: string; short: string }[] = [
  { key: "fixed_deposit", long: "Fixed & Recurring Deposit", short: "Deposits" },
  { key: "equity_mf", long: "Equity & Mutual Funds", short: "Mutual Funds" },
  { key: "gold", long: "Gold & Others", short: "Gold & Others" },
  { key: "retirement", long: "Retirement", short: "Retirement" },
];

export const TYPES: readonly { key: Kind; label: string }[] = [
  { key: "invest", label: "Invest" },
  { key: "redemption", label: "Redemption" },
  { key: "renewal", label: "Renewal" },
];

export const longLabel = (category: string) => CATEGORIES.find((c) => c.key === category)?.long ?? category;
export const shortLabel = (category: string) => CATEGORIES.find((c) => c.key === category)?.short ?? category;
export const typeLabel = (type: string) => TYPES.find((t) => t.key === type)?.label ?? type;

/** A listed record: optional texts absent when empty, status only when the holding is closed. */
export interface Holding {
  id: string;
  category: string;
  type: string;
  name: string;
  accountId: string;
  investedAmount: number;
  currentValue: number;
  investmentDate: string;
  maturityDate?: string;
  attachment?: string;
  status?: "matured" | "withdrawn";
  parentId?: string;
  valueDate?: string;
}

export function fromRecord(record: Investment): Holding {
  const holding: Holding = {
    id: record.id,
    category: record.category,
    type: record.type,
    name: record.name,
    accountId: record.accountId,
    investedAmount: Number(record.investedAmount) || 0,
    currentValue: Number(record.currentValue) || 0,
    investmentDate: record.investmentDate,
  };
  if (record.maturityDate) holding.maturityDate = record.maturityDate;
  if (record.attachment) holding.attachment = record.attachment;
  if (record.status === "matured" || record.status === "withdrawn") holding.status = record.status;
  if (record.parentId) holding.parentId = record.parentId;
  if (record.valueDate) holding.valueDate = record.valueDate;
  return holding;
}

/** Back to the core's shape: empty texts for what is absent, "active" for an open status. */
export function toRecord(holding: Holding): Investment {
  return {
    id: holding.id,
    category: holding.category,
    type: holding.type,
    name: holding.name,
    accountId: holding.accountId,
    investedAmount: holding.investedAmount,
    currentValue: holding.currentValue,
    investmentDate: holding.investmentDate,
    maturityDate: holding.maturityDate ?? "",
    attachment: holding.attachment ?? "",
    status: holding.status ?? "active",
    parentId: holding.parentId ?? "",
    valueDate: holding.valueDate ?? "",
  };
}

export const isClosed = (holding: Holding) => holding.status === "matured" || holding.status === "withdrawn";
export const isRedemption = (holding: Holding) => holding.type === "redemption";
export const isOpen = (holding: Holding) => !isRedemption(holding) && !isClosed(holding);

/** What the holding's redemptions have paid out so far, by holding id. */
export function withdrawnSoFar(holdings: readonly Holding[]): Map<string, number> {
  const out = new Map<string, number>();
  for (const row of holdings) {
    if (!row.parentId) continue;
    out.set(row.parentId, (out.get(row.parentId) ?? 0) + row.investedAmount);
  }
  return out;
}

export interface Gain {
  amount: number;
  /** Undefined when nothing was invested. */
  percent?: number;
}

/** Value + what an open holding has paid out − what went in. */
export function gainOf(holding: Holding, withdrawn: number): Gain {
  const amount = holding.currentValue + (isClosed(holding) ? 0 : withdrawn) - holding.investedAmount;
  return holding.investedAmount === 0 ? { amount } : { amount, percent: (amount / holding.investedAmount) * 100 };
}

/** The range filter's bounds; a row whose date cannot be read always passes. */
export function inRange(holding: Holding, period: PeriodId, custom: CustomPeriod, today: Date): boolean {
  const { first, last } = periodDates(period, custom, today);
  const date = holding.investmentDate;
  if (!/^\d{4}-\d{2}-\d{2}$/.test(date)) return true;
  return (first === null || date >= first) && (last === null || date <= last);
}

/** "+₹10.00 (+10.0%)", or the amount alone ("—" for the percentage part) when nothing was invested. */
export function gainText(gain: Gain, money: (value: number) => string): string {
  const sign = (value: number) => (value >= 0 ? "+" : "−");
  if (gain.percent === undefined) return "—";
  return `${sign(gain.amount)}${money(Math.abs(gain.amount))} (${sign(gain.percent)}${Math.abs(gain.percent).toFixed(1)}%)`;
}

/** The Current view: a category's holdings, open and closed, never their redemptions. */
export const currentRows = (rows: readonly Holding[], category: string) =>
  rows.filter((row) => row.category === category && !isRedemption(row));

/** The Transaction view: a category's rows of a type ("" for all) within the range. */
export function historyRows(
  rows: readonly Holding[],
  category: string,
  type: string,
  period: PeriodId,
  custom: CustomPeriod,
  today: Date,
): Holding[] {
  return rows.filter(
    (row) => row.category === category && (type === "" || row.type === type) && inRange(row, period, custom, today),
  );
}
