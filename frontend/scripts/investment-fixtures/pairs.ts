// A transaction statement and a holding statement of the same funds, to be imported together:
// every fund's purchases, and its holding at the end; one fund sold off before the as-of date
// appears in the transactions only.
import { type Rng, addDays } from "../statement-fixtures/data";
import { type GSheet, type Style, day, dateText, mny, r2, units } from "./grid";
import { funds } from "./vocab";

export interface PairTruth {
  transactions: string;
  holdings: string;
  asOf: string;
  /** Per fund held: its purchases and its holding. */
  held: { name: string; purchases: number; invested: number; value: number }[];
  /** The fund sold off: what its purchases cost and what its redemption paid. */
  sold: { name: string; purchases: number; invested: number; redeemed: number; date: string };
}

export function fundPair(
  rng: Rng,
  style: Style,
  names: { transactions: string; holdings: string },
): { transactions: GSheet[]; holdings: GSheet[]; truth: PairTruth } {
  const start = addDays("2024-04-01", rng.int(0, 60));
  const asOf = addDays(start, 360);
  const all = funds(rng, rng.int(3, 5));
  const lines: { name: string; date: string; text: string; amount: number; units: number }[] = [];
  const held: PairTruth["held"] = [];
  let sold: PairTruth["sold"] | undefined;
  all.forEach((fund, f) => {
    const count = rng.int(2, 5);
    let date = addDays(start, rng.int(0, 20));
    let invested = 0;
    for (let i = 0; i < count; i++) {
      const amount = rng.money(1000, 60000);
      invested = r2(invested + amount);
      lines.push({
        name: fund.name,
        date,
        text: i === 0 ? "Purchase" : "SIP Purchase",
        amount,
        units: Number((amount / rng.money(20, 200)).toFixed(3)),
      });
      date = addDays(date, rng.int(25, 60));
    }
    if (f === 0) {
      const redeemed = r2(invested * (0.9 + rng.next() * 0.4));
      const when = addDays(date, rng.int(1, 20));
      lines.push({ name: fund.name, date: when, text: "Redemption", amount: redeemed, units: 1 });
      sold = { name: fund.name, purchases: count, invested, redeemed, date: when };
    } else {
      held.push({ name: fund.name, purchases: count, invested, value: r2(invested * (0.9 + rng.next() * 0.5)) });
    }
  });
  lines.sort((a, b) => a.date.localeCompare(b.date));
  const transactions: GSheet = {
    name: "Transactions",
    rows: [
      ["Transaction Statement"],
      [],
      ["Date", "Scheme Name", "Transaction Type", "Amount", "Units"],
      ...lines.map((l) => [day(l.date), l.name, l.text, mny(l.amount), units(l.units, 3)]),
    ],
  };
  const holdings: GSheet = {
    name: style.file === "csv" ? names.holdings : "Holdings",
    rows: [
      ["Holding Statement"],
      ["Scheme Name", "Invested Amount", `Value as on ${dateText(style, asOf)}`],
      ...held.map((h) => [h.name.toUpperCase(), mny(h.invested), mny(h.value)]),
    ],
  };
  return { transactions: [transactions], holdings: [holdings], truth: { ...names, asOf, held, sold: sold! } };
}
