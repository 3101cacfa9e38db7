// Mutual fund transaction statements: one table with a fund column, or the registrar's layout
// with each fund's name, folio and unit balances as headings over its rows; SIPs, switches and
// redemptions with negative units, stamp-duty lines, rejected lines and reversed purchases.
import type { InvestmentParse, InvestmentRow } from "../../src/import/parsers/investment";
import { type Rng, addDays } from "../statement-fixtures/data";
import type { Composed } from "./holdings";
import {
  type GCell,
  type GRow,
  type GSheet,
  type Style,
  day,
  indent,
  mergedTitle,
  mny,
  price,
  r2,
  units,
} from "./grid";
import { PEOPLE, type Fund, funds } from "./vocab";

type Kind = "invest" | "redemption" | "stamp" | "rejected" | "reversal" | "dividend";

interface Line {
  fund: Fund;
  date: string;
  kind: Kind;
  text: string;
  amount: number;
  units: number;
  nav: number;
}

const BUY_TEXTS = [
  "Purchase",
  "SIP Purchase",
  "Systematic Investment",
  "Additional Purchase",
  "Switch In",
  "Lumpsum Purchase",
  "New Purchase",
  "SIP Purchase Instalment",
];
const SELL_TEXTS = [
  "Redemption",
  "Switch Out",
  "SWP",
  "Systematic Withdrawal",
  "Sale",
  "Redemption - ELECTRONIC PAYMENT",
];

function fundLines(rng: Rng, fund: Fund, start: string): Line[] {
  const lines: Line[] = [];
  const nav = rng.money(12, 400);
  const sip = rng.next() < 0.6 ? rng.pick([500, 1000, 2000, 2500, 5000, 10000]) : 0;
  let date = addDays(start, rng.int(0, 40));
  let held = 0;
  const count = rng.int(2, 9);
  for (let i = 0; i < count; i++) {
    const buy = i === 0 || rng.next() < 0.8 || held === 0;
    const navNow = r2(nav * (0.85 + rng.next() * 0.4));
    if (buy) {
      const amount = sip && i > 0 ? sip : rng.money(1000, 150000);
      const u = Number((amount / navNow).toFixed(3));
      held += u;
      lines.push({
        fund,
        date,
        kind: "invest",
        text:
          sip && i > 0
            ? rng.pick(["SIP Purchase", "Systematic Investment", "SIP Purchase Instalment"])
            : rng.pick(BUY_TEXTS),
        amount,
        units: u,
        nav: navNow,
      });
      if (rng.next() < 0.3)
        lines.push({
          fund,
          date,
          kind: "stamp",
          text: rng.pick(["*** Stamp Duty ***", "Stamp Duty"]),
          amount: r2(amount * 0.00005 + 0.01),
          units: 0,
          nav: 0,
        });
      if (rng.next() < 0.08) {
        lines.push({
          fund,
          date: addDays(date, rng.int(1, 6)),
          kind: "reversal",
          text: rng.pick(["Purchase - Reversal", "Reversal of Purchase", "SIP Reversed - Payment Bounced"]),
          amount,
          units: u,
          nav: navNow,
        });
        held -= u;
      }
    } else {
      const u = Number((held * (0.2 + rng.next() * 0.5)).toFixed(3));
      held -= u;
      lines.push({
        fund,
        date,
        kind: "redemption",
        text: rng.pick(SELL_TEXTS),
        amount: r2(u * navNow),
        units: u,
        nav: navNow,
      });
    }
    if (rng.next() < 0.05)
      lines.push({
        fund,
        date: addDays(date, 2),
        kind: "rejected",
        text: rng.pick(["Purchase Rejected", "Redemption - Rejected", "SIP Failed - Insufficient Funds"]),
        amount: rng.money(500, 5000),
        units: 0,
        nav: 0,
      });
    if (rng.next() < 0.04)
      lines.push({
        fund,
        date: addDays(date, 3),
        kind: "dividend",
        text: "Dividend Payout",
        amount: rng.money(50, 900),
        units: 0,
        nav: 0,
      });
    date = addDays(date, sip ? rng.int(28, 33) : rng.int(10, 120));
  }
  return lines;
}

export function transactionStatement(rng: Rng, style: Style, fileName: string): Composed {
  const start = addDays("2023-04-01", rng.int(0, 500));
  const held = funds(rng, rng.int(1, 5));
  const byFund = held.map((fund) => fundLines(rng, fund, start));
  const layout = rng.next() < 0.35 ? "headings" : "table";
  const truth: InvestmentParse = { kinds: ["mf_transactions"], rows: [], skipped: 0, checks: [] };
  const sheet: GSheet = {
    name: style.file === "csv" ? fileName : rng.pick(["Transactions", "Transaction Details", "Sheet1", "Statement"]),
    rows: [],
  };
  const lead = rng.next() < 0.25 ? 1 : 0;
  const negativeUnits = rng.next() < 0.6;
  const negativeAmounts = rng.next() < 0.4;
  const withFolio = rng.next() < 0.5;
  // The registrar's layout always prints units; without them its unit balance would be taken for them.
  const withUnits = layout === "headings" || rng.next() < 0.8;

  const signed = (line: Line, value: number) =>
    (line.kind === "redemption" || line.kind === "reversal") && (line.kind === "reversal" || negativeAmounts)
      ? -value
      : value;
  const unitsCell = (line: Line): GCell =>
    line.units === 0
      ? null
      : units((line.kind === "redemption" || line.kind === "reversal") && negativeUnits ? -line.units : line.units, 3);

  // What a line becomes when read, or undefined when it is skipped; a reversal also undoes
  // the purchase before it.
  const readInto = (lines: readonly Line[], reference: (fund: Fund) => string | undefined) => {
    const out: { line: Line; row: InvestmentRow }[] = [];
    for (const line of lines) {
      if (line.kind === "reversal") {
        const undone = [...out]
          .reverse()
          .find((item) => item.line.fund === line.fund && item.row.investedAmount === line.amount);
        if (undone) {
          out.splice(out.indexOf(undone), 1);
          truth.skipped++;
        }
      }
      if (line.kind !== "invest" && line.kind !== "redemption") {
        truth.skipped++;
        continue;
      }
      const row: InvestmentRow = {
        source: "mf_transaction",
        name: line.fund.name,
        type: line.kind,
        date: line.date,
        dateApprox: false,
        investedAmount: line.amount,
        currentValue: line.kind === "invest" ? line.amount : 0,
      };
      const ref = reference(line.fund);
      if (ref) row.reference = ref;
      if (withUnits && line.units !== 0) row.units = line.units;
      out.push({ line, row });
    }
    truth.rows.push(...out.map((item) => item.row));
  };

  if (rng.next() < 0.7)
    mergedTitle(
      sheet,
      lead,
      5,
      rng.pick(["Transaction Statement", "Statement of Transactions", "Consolidated Account Statement"]),
    );
  if (rng.next() < 0.5) sheet.rows.push(indent(lead, ["Investor", rng.pick(PEOPLE)]));
  if (rng.next() < 0.5) sheet.rows.push([]);

  if (layout === "table") {
    const lines = byFund.flat().sort((a, b) => a.date.localeCompare(b.date));
    type Col = "date" | "name" | "type" | "amount" | "units" | "nav" | "folio";
    const cols: Col[] = ["date", "name", "type", "amount"];
    if (withUnits) cols.push("units");
    if (rng.next() < 0.5) cols.push("nav");
    if (withFolio) cols.splice(rng.int(1, 2), 0, "folio");
    if (rng.next() < 0.3) [cols[1], cols[2]] = [cols[2]!, cols[1]!];
    const names: Record<Col, string[]> = {
      date: ["Date", "Transaction Date", "Trade Date", "Txn Date"],
      name: ["Scheme Name", "Fund Name", "Scheme", "Fund"],
      type: ["Transaction Type", "Transaction Description", "Transaction", "Description", "Type"],
      amount: ["Amount", "Amount (₹)", "Gross Amount", "Net Amount", "Amount (Rs.)"],
      units: ["Units", "Units Traded", "Unit"],
      nav: ["NAV", "Price", "NAV (₹)"],
      folio: ["Folio", "Folio No.", "Folio Number"],
    };
    sheet.rows.push(
      indent(
        lead,
        cols.map((col) => rng.pick(names[col])),
      ),
    );
    for (const line of lines) {
      sheet.rows.push(
        indent(
          lead,
          cols.map((col): GCell => {
            switch (col) {
              case "date":
                return day(line.date);
              case "name":
                return line.fund.name;
              case "type":
                return line.text;
              case "amount":
                return mny(signed(line, line.amount));
              case "units":
                return unitsCell(line);
              case "nav":
                return line.nav ? price(line.nav) : null;
              case "folio":
                return line.fund.folio;
            }
          }),
        ),
      );
    }
    readInto(lines, (fund) => (withFolio ? fund.folio : undefined));
  } else {
    sheet.rows.push(
      indent(lead, [
        "Date",
        rng.pick(["Transaction", "Description", "Transaction Type"]),
        "Amount",
        ...(withUnits ? ["Units"] : []),
        "NAV",
        "Unit Balance",
      ]),
    );
    byFund.forEach((lines, f) => {
      const fund = held[f]!;
      if (rng.next() < 0.4) sheet.rows.push(indent(lead, [`${fund.house} Mutual Fund`]));
      const folio = `${rng.pick(["Folio No:", "Folio Number:", "Folio No."])} ${fund.folio}`;
      const scheme = rng.next() < 0.5 ? `${fund.name} (ISIN: ${fund.isin})` : fund.name;
      if (rng.next() < 0.5) sheet.rows.push(indent(lead, [folio]), indent(lead, [scheme]));
      else sheet.rows.push(indent(lead, [scheme]), indent(lead, [folio]));
      sheet.rows.push(indent(lead, [`Opening Unit Balance: ${(0).toFixed(3)}`]));
      let balance = 0;
      for (const line of lines) {
        if (line.kind === "invest") balance += line.units;
        if (line.kind === "redemption" || line.kind === "reversal") balance -= line.units;
        const row: GRow = indent(lead, [
          day(line.date),
          line.text,
          mny(signed(line, line.amount)),
          ...(withUnits ? [unitsCell(line)] : []),
          line.nav ? price(line.nav) : null,
          units(Math.max(0, balance), 3),
        ]);
        sheet.rows.push(row);
      }
      sheet.rows.push(indent(lead, [`Closing Unit Balance: ${Math.max(0, balance).toFixed(3)}`]));
      if (rng.next() < 0.5) sheet.rows.push([]);
      readInto(lines, () => fund.folio.trim());
    });
  }
  if (rng.next() < 0.5) {
    sheet.rows.push([]);
    sheet.rows.push(indent(lead, ["Stamp duty is charged on purchases from 1 July 2020."]));
  }
  return { sheets: [sheet], truth, format: "builtin:mf-transactions" };
}
