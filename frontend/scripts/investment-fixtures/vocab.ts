// Made-up fund houses, schemes, companies and banks, and the words statements print.
import type { Rng } from "../statement-fixtures/data";

const HOUSES = [
  "Aravali",
  "Brahmaputra",
  "Cauvery",
  "Deccan",
  "Everest",
  "Ganga",
  "Himalaya",
  "Indus",
  "Jhelum",
  "Kaveri",
  "Lohit",
  "Mahanadi",
  "Narmada",
  "Sabari",
  "Tapi",
  "Vaigai",
];
const SCHEMES: [string, string][] = [
  ["Flexi Cap Fund", "Equity"],
  ["Large Cap Fund", "Equity"],
  ["Midcap Opportunities Fund", "Equity"],
  ["Small Cap Fund", "Equity"],
  ["ELSS Tax Saver Fund", "Equity"],
  ["Nifty 50 Index Fund", "Equity"],
  ["Focused Equity Fund", "Equity"],
  ["Value Discovery Fund", "Equity"],
  ["Liquid Fund", "Debt"],
  ["Short Duration Fund", "Debt"],
  ["Gilt Fund", "Debt"],
  ["Corporate Bond Fund", "Debt"],
  ["Money Market Fund", "Debt"],
  ["Balanced Advantage Fund", "Hybrid"],
  ["Equity Savings Fund", "Hybrid"],
  ["Multi Asset Allocation Fund", "Hybrid"],
];
const PLANS = [" - Direct Plan - Growth", " - Regular Plan - Growth", " Direct Growth", " - Direct - IDCW", "", " (G)"];

export interface Fund {
  name: string;
  house: string;
  category: string;
  folio: string;
  isin: string;
}

export function funds(rng: Rng, count: number): Fund[] {
  const out: Fund[] = [];
  const used = new Set<string>();
  while (out.length < count) {
    const house = rng.pick(HOUSES);
    const [scheme, category] = rng.pick(SCHEMES);
    const name = `${house} ${scheme}${rng.pick(PLANS)}`;
    const key = name.toLowerCase().replace(/[^a-z0-9]/g, "");
    if (used.has(key)) continue;
    used.add(key);
    out.push({
      name,
      house,
      category,
      folio: rng.next() < 0.5 ? `${rng.digits(8)}/${rng.digits(2)}` : rng.digits(10),
      isin: `INF${rng.digits(3)}${rng.pick(["K", "A", "B", "C"])}01${rng.digits(3)}${rng.int(0, 9)}`,
    });
  }
  return out;
}

const COMPANY_WORDS = [
  "Alpine",
  "Bharat",
  "Coastal",
  "Delta",
  "Eastern",
  "Fortune",
  "Granite",
  "Harbour",
  "Indigo",
  "Jupiter",
  "Keystone",
  "Lotus",
  "Meridian",
  "Northern",
  "Orchid",
  "Pinnacle",
  "Quartz",
  "Riverside",
  "Saffron",
  "Trident",
];
const COMPANY_KINDS = [
  "Polymers",
  "Textiles",
  "Steel",
  "Pharma",
  "Infra",
  "Foods",
  "Motors",
  "Chemicals",
  "Cement",
  "Power",
  "Software",
  "Finance",
  "Paper",
  "Glass",
];

export interface Company {
  name: string;
  symbol: string;
  isin: string;
}

export function companies(rng: Rng, count: number): Company[] {
  const out: Company[] = [];
  const used = new Set<string>();
  while (out.length < count) {
    const first = rng.pick(COMPANY_WORDS);
    const kind = rng.pick(COMPANY_KINDS);
    const name = `${first} ${kind} ${rng.pick(["Ltd", "Limited", "Ltd."])}`;
    const symbol = `${first.slice(0, 4)}${kind.slice(0, 3)}`.toUpperCase();
    if (used.has(symbol)) continue;
    used.add(symbol);
    out.push({
      name,
      symbol,
      isin: `INE${rng.digits(3)}${rng.pick(["A", "B", "C", "D"])}01${rng.digits(3)}${rng.int(0, 9)}`,
    });
  }
  return out;
}

/** Banks whose capitalised letterheads read back in the same case: initials of four letters at most. */
export const BANKS = [
  "Aravali Bank",
  "Sahyadri Bank Ltd",
  "Nilgiri Finance Ltd",
  "Vindhya Bank Limited",
  "Konkan Mercantile Bank",
  "Gomti Finance Limited",
  "Narmada Gramin Bank",
  "Shivalik Mercantile Bank Ltd",
  "Kaveri Financial Services Ltd",
  "Satpura Urban Bank",
  "Malabar Cooperative Bank",
  "UCB Bharat Bank",
];

export const PEOPLE = [
  "R. Iyer",
  "Meera Joshi",
  "A. K. Verma",
  "Farhan Qureshi",
  "Lakshmi Narayanan",
  "Gurpreet Sandhu",
  "Ananya Bose",
  "Tenzin Dorje",
];
