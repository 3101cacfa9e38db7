// Mutual fund holding statements: title blocks, the as-of date in one of several places,
// optional and spacer columns in any order, category sections with sub-totals, funds sold off
// but still listed, misprinted totals, footers and extra sheets.
import type { InvestmentParse, InvestmentRow, TotalCheck } from "../../src/import/parsers/investment";
import { type Rng, addDays } from "../statement-fixtures/data";
import {
  type GCell,
  type GRow,
  type GSheet,
  type Style,
  dateText,
  indent,
  mergedTitle,
  mny,
  price,
  r2,
  titleAboveFor,
  units,
} from "./grid";
import { PEOPLE, type Fund, funds } from "./vocab";

interface Held extends Fund {
  units: number;
  dec: number;
  invested: number;
  value: number;
  nav: number;
}

type Column = "name" | "folio" | "isin" | "units" | "invested" | "value" | "nav" | "gain" | "amc" | "spacer";

const HEADERS: Record<Exclude<Column, "spacer" | "value">, string[]> = {
  name: ["Scheme Name", "Fund Name", "Scheme", "Fund", "Scheme / Plan", "SCHEME NAME"],
  folio: ["Folio No.", "Folio Number", "Folio", "FOLIO NO"],
  isin: ["ISIN", "ISIN Code"],
  units: ["Units", "Balance Units", "Closing Units", "Unit Balance", "Closing Balance (Units)", "No. of Units"],
  invested: [
    "Invested Value",
    "Invested Amount",
    "Investment Amount",
    "Cost Value",
    "Purchase Value",
    "Total Cost",
    "Invested (₹)",
    "Cost (Rs.)",
    "Amount Invested",
  ],
  nav: ["NAV", "Current NAV", "NAV (₹)", "Latest NAV"],
  gain: ["Unrealised Gain/Loss", "Gain / Loss (₹)", "Abs. Return (%)", "XIRR"],
  amc: ["AMC", "Fund House", "AMC Name"],
};
const VALUE_PLAIN = [
  "Current Value",
  "Market Value",
  "Valuation",
  "Present Value",
  "Current Amount",
  "Current Value (₹)",
  "Market Value (Rs.)",
];
const VALUE_DATED = ["Value as on", "Market Value as on", "Current Value as on", "Value as at"];

export interface Composed {
  sheets: GSheet[];
  truth: InvestmentParse;
  /** The built-in format that must recognise it. */
  format: string;
}

export function holdingStatement(rng: Rng, style: Style, fileName: string): Composed {
  const asOf = addDays("2024-03-31", rng.int(0, 700));
  const place = rng.pick(["value", "value", "title", "label", "period", "none"] as const);
  const held: Held[] = funds(rng, rng.int(2, 9)).map((fund) => {
    const dec = rng.pick([3, 3, 4]);
    const invested = rng.money(2000, 400000);
    const value = r2(invested * (0.8 + rng.next() * 0.8));
    const nav = rng.money(10, 900);
    return { ...fund, dec, invested, value, nav, units: Number((value / nav).toFixed(dec)) };
  });
  // A fund sold off completely, still listed with nothing in it.
  const soldOff = rng.next() < 0.3 ? rng.int(1, held.length - 1) : -1;
  if (soldOff >= 0)
    held.splice(soldOff, 0, { ...funds(rng, 1)[0]!, dec: 3, units: 0, invested: 0, value: 0, nav: rng.money(10, 90) });
  const sectioned = rng.next() < 0.35;
  if (sectioned) held.sort((a, b) => a.category.localeCompare(b.category));
  const split = style.file !== "csv" && !sectioned && rng.next() < 0.2;

  const columns: Column[] = ["name"];
  if (rng.next() < 0.5) columns.unshift("amc");
  const optional: Column[] = (["folio", "isin", "units", "nav", "gain"] as Column[]).filter(() => rng.next() < 0.55);
  const middle = [...optional, "invested", "value"] as Column[];
  for (let i = middle.length - 1; i > 0; i--) {
    const j = rng.int(0, i);
    [middle[i], middle[j]] = [middle[j]!, middle[i]!];
  }
  // The invested figure is printed before the value on nearly every statement.
  const inv = middle.indexOf("invested");
  const val = middle.indexOf("value");
  if (inv > val) [middle[inv], middle[val]] = [middle[val]!, middle[inv]!];
  columns.push(...middle);
  if (rng.next() < 0.25) columns.splice(rng.int(1, columns.length - 1), 0, "spacer");
  const lead = rng.next() < 0.3 ? 1 : 0;
  const headerText = (column: Column): string | null => {
    if (column === "spacer") return null;
    if (column === "value")
      return place === "value" ? `${rng.pick(VALUE_DATED)} ${dateText(style, asOf)}` : rng.pick(VALUE_PLAIN);
    return rng.pick(HEADERS[column]);
  };
  const header = columns.map(headerText);

  const truth: InvestmentParse = { kinds: ["mf_holdings"], rows: [], skipped: 0, checks: [] };
  if (place !== "none") truth.asOf = asOf;
  const sheets: GSheet[] = [];
  const parts = split
    ? [held.filter((f) => f.category === "Equity"), held.filter((f) => f.category !== "Equity")]
    : [held];
  const sheetNames = split
    ? ["Equity", "Debt & Hybrid"]
    : [style.file === "csv" ? fileName : rng.pick(["Holdings", "Portfolio", "Sheet1", "Holding Statement", "Summary"])];

  parts.forEach((part, p) => {
    const sheet: GSheet = { name: sheetNames[p]!, rows: [] };
    sheets.push(sheet);
    const width = columns.length;
    if (rng.next() < 0.7) {
      const title =
        place === "title"
          ? `${rng.pick(["Holding Statement as on", "Portfolio Valuation as of", "Statement of Holdings as on"])} ${dateText(style, asOf)}`
          : rng.pick(["Consolidated Holding Statement", "Mutual Fund Portfolio", "Statement of Holdings"]);
      mergedTitle(sheet, lead, width, title);
    } else if (place === "title") {
      sheet.rows.push(indent(lead, [`Holdings as on ${dateText(style, asOf)}`]));
    }
    if (rng.next() < 0.5) sheet.rows.push(indent(lead, ["Investor Name", rng.pick(PEOPLE)]));
    if (place === "label")
      sheet.rows.push(indent(lead, [rng.pick(["Valuation Date", "As on Date:", "Statement Date"]), { d: asOf }]));
    if (place === "period")
      sheet.rows.push(
        indent(lead, [`Statement Period: ${dateText(style, addDays(asOf, -364))} to ${dateText(style, asOf)}`]),
      );
    if (rng.next() < 0.6) sheet.rows.push([]);
    const headerRow = sheet.rows.length;
    sheet.rows.push(indent(lead, header));
    const blockTitle = titleAboveFor(style, sheet.rows, headerRow);

    const rowOf = (fund: Held): GRow =>
      indent(
        lead,
        columns.map((column): GCell => {
          switch (column) {
            case "name":
              return fund.name;
            case "amc":
              return `${fund.house} Mutual Fund`;
            case "folio":
              return fund.folio;
            case "isin":
              return fund.isin;
            case "units":
              return units(fund.units, fund.dec);
            case "invested":
              return mny(fund.invested);
            case "value":
              return mny(fund.value);
            case "nav":
              return price(fund.nav);
            case "gain":
              return mny(r2(fund.value - fund.invested));
            default:
              return null;
          }
        }),
      );
    const totalRow = (label: string, invested: number, value: number): GRow =>
      indent(
        lead,
        columns.map((column, i): GCell =>
          i === 0 ? label : column === "invested" ? mny(invested) : column === "value" ? mny(value) : null,
        ),
      );
    const misprint = rng.next() < 0.08 ? rng.pick([100, -250.5, 1000]) : 0;
    const checks: TotalCheck[] = [];
    const addChecks = (title: string, rows: Held[], shownInvested: number) => {
      const section = title === "" ? sheet.name : `${sheet.name} / ${title}`;
      const invested = r2(rows.reduce((s, f) => s + f.invested, 0));
      const value = r2(rows.reduce((s, f) => s + f.value, 0));
      checks.push({ section, field: "invested", stated: shownInvested, parsed: invested });
      checks.push({ section, field: "value", stated: value, parsed: value });
    };
    const totalLabel = rng.pick(["Total", "Grand Total", "Total:", "TOTAL", "Grand Total (₹)"]);
    const firstColumnLabel = columns[0] === "amc" || columns[0] === "name";
    void firstColumnLabel;

    if (sectioned) {
      const categories = [...new Set(part.map((f) => f.category))];
      for (const category of categories) {
        const inCategory = part.filter((f) => f.category === category);
        sheet.rows.push(indent(lead, [category]));
        for (const fund of inCategory) sheet.rows.push(rowOf(fund));
        const live = inCategory.filter((f) => f.value > 0);
        const invested = r2(live.reduce((s, f) => s + f.invested, 0));
        sheet.rows.push(totalRow("Sub Total", invested, r2(live.reduce((s, f) => s + f.value, 0))));
        addChecks(category, live, invested);
        if (rng.next() < 0.4) sheet.rows.push([]);
      }
      const live = part.filter((f) => f.value > 0);
      const invested = r2(live.reduce((s, f) => s + f.invested, 0) + misprint);
      sheet.rows.push(totalRow(totalLabel, invested, r2(live.reduce((s, f) => s + f.value, 0))));
      addChecks(categories[categories.length - 1]!, live, invested);
    } else {
      for (const fund of part) sheet.rows.push(rowOf(fund));
      if (rng.next() < 0.8) {
        if (rng.next() < 0.3) sheet.rows.push([]);
        const live = part.filter((f) => f.value > 0);
        const invested = r2(live.reduce((s, f) => s + f.invested, 0) + misprint);
        sheet.rows.push(totalRow(totalLabel, invested, r2(live.reduce((s, f) => s + f.value, 0))));
        addChecks(blockTitle, live, invested);
      }
    }
    truth.checks.push(...checks);
    if (rng.next() < 0.6) {
      sheet.rows.push([]);
      sheet.rows.push(
        indent(lead, [
          rng.pick([
            "This is a computer generated statement.",
            "Past performance may not be sustained in future.",
            "* Market values are indicative.",
          ]),
        ]),
      );
    }
    for (const fund of part) {
      if (fund.value === 0 && fund.invested === 0) {
        truth.skipped++;
        continue;
      }
      const row: InvestmentRow = {
        source: "mf_holding",
        name: fund.name,
        type: "invest",
        date: place === "none" ? "" : asOf,
        dateApprox: true,
        investedAmount: fund.invested,
        currentValue: fund.value,
      };
      if (columns.includes("folio")) row.reference = fund.folio;
      else if (columns.includes("isin")) row.reference = fund.isin;
      if (columns.includes("units")) row.units = fund.units;
      truth.rows.push(row);
    }
  });
  if (style.file !== "csv" && rng.next() < 0.25)
    sheets.push({
      name: "Notes",
      rows: [["Notes"], ["Values are based on the latest NAV available."], ["Contact your distributor for details."]],
    });
  return { sheets, truth, format: "builtin:mf-holdings" };
}
