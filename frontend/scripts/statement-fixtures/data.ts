// The statements' data: a seeded random source, ledgers that always balance, narrations in the
// shapes Indian banks print, and the number and date spellings the layouts use.

export type Kind = "bank" | "credit_card";
export type Direction = "debit" | "credit";

/** One transaction as it happened; the layouts decide how it is printed. */
export interface Txn {
  date: string; // YYYY-MM-DD
  description: string;
  type: Direction;
  amount: number;
  /** The running balance after it (bank: money held; card: money owed). */
  balance: number;
  /** Set where the payee is meant to be read out of the narration. */
  receiver?: string;
  fd?: "invest" | "redemption";
  fdName?: string;
}

export interface Statement {
  kind: Kind;
  bank: string;
  accountDigits: string;
  startDate: string;
  endDate: string;
  openingBalance: number;
  closingBalance: number;
  /** Cards: the total amount due. */
  billingAmount?: number;
  txns: Txn[];
}

/** mulberry32: small, fast and the same on every machine. */
export function seeded(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    int: (lo: number, hi: number) => lo + Math.floor(next() * (hi - lo + 1)),
    pick: <T>(list: readonly T[]): T => list[Math.floor(next() * list.length)]!,
    digits: (count: number) =>
      Array.from({ length: count }, (_, i) => (i === 0 ? 1 + Math.floor(next() * 9) : Math.floor(next() * 10))).join(
        "",
      ),
    money: (lo: number, hi: number) => Math.round((lo + next() * (hi - lo)) * 100) / 100,
  };
}
export type Rng = ReturnType<typeof seeded>;

export const round2 = (value: number) => Math.round(value * 100) / 100;

/** Signed effect on the balance: a bank holds credits, a card owes debits. */
export const effect = (kind: Kind, type: Direction, amount: number) =>
  (kind === "bank") === (type === "credit") ? amount : -amount;

export interface Entry {
  date: string;
  description: string;
  type: Direction;
  amount: number;
  receiver?: string;
  fd?: "invest" | "redemption";
  fdName?: string;
}

/** Runs the balance through the entries (already oldest first). */
export function ledger(kind: Kind, opening: number, entries: readonly Entry[]): { txns: Txn[]; closing: number } {
  let balance = opening;
  const txns = entries.map((entry) => {
    balance = round2(balance + effect(kind, entry.type, entry.amount));
    return { ...entry, amount: round2(entry.amount), balance };
  });
  return { txns, closing: balance };
}

// ---- numbers ----

function groupIndian(whole: string): string {
  if (whole.length <= 3) return whole;
  const head = whole.slice(0, -3);
  return `${head.replace(/\B(?=(\d{2})+$)/g, ",")},${whole.slice(-3)}`;
}

/** 123456.7 → "1,23,456.70" (Indian grouping) or "123,456.70". */
export function money(value: number, grouping: "indian" | "western" | "none" = "indian"): string {
  const [whole, paise] = Math.abs(value).toFixed(2).split(".") as [string, string];
  const grouped =
    grouping === "indian"
      ? groupIndian(whole)
      : grouping === "western"
        ? whole.replace(/\B(?=(\d{3})+$)/g, ",")
        : whole;
  return `${value < 0 ? "-" : ""}${grouped}.${paise}`;
}

// ---- dates ----

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

const parts = (iso: string) => {
  const [y, m, d] = iso.split("-").map(Number) as [number, number, number];
  return { y, m, d, dd: String(d).padStart(2, "0"), mm: String(m).padStart(2, "0"), mon: MONTHS[m - 1]! };
};

export const dates = {
  ddmmyy: (iso: string) => {
    const p = parts(iso);
    return `${p.dd}/${p.mm}/${String(p.y).slice(2)}`;
  },
  ddmmyyyy: (iso: string, sep = "/") => {
    const p = parts(iso);
    return [p.dd, p.mm, p.y].join(sep);
  },
  dMonYyyy: (iso: string) => {
    const p = parts(iso);
    return `${p.d} ${p.mon} ${p.y}`;
  },
  ddMonYyyy: (iso: string, sep = "-") => {
    const p = parts(iso);
    return [p.dd, p.mon, p.y].join(sep);
  },
  ddMon: (iso: string) => {
    const p = parts(iso);
    return `${p.dd} ${p.mon}`;
  },
};

export function addDays(iso: string, days: number): string {
  const date = new Date(`${iso}T00:00:00Z`);
  date.setUTCDate(date.getUTCDate() + days);
  return date.toISOString().slice(0, 10);
}

/** `count` dates spread over the period, oldest first, several to a day now and then. */
export function spreadDates(rng: Rng, start: string, end: string, count: number): string[] {
  const span = Math.round((Date.parse(end) - Date.parse(start)) / 86_400_000);
  return Array.from({ length: count }, () => rng.int(0, span))
    .sort((a, b) => a - b)
    .map((offset) => addDays(start, offset));
}
