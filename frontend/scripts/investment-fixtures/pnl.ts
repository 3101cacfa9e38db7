// Broker P&L statements: the period as labelled rows, short- and long-term closed trades with or
// without their dates, intraday and F&O tables (and sheets) that are other segments, bonus
// shares bought at nothing, and open holdings valued by a value column, a closing price or
// unrealised gains.
import type { InvestmentKind, InvestmentParse, InvestmentRow, TotalCheck } from "../../src/import/parsers/investment";
import { type Rng, addDays } from "../statement-fixtures/data";
import type { Composed } from "./holdings";
import {
  type GCell,
  type GSheet,
  type Style,
  dateText,
  day,
  indent,
  int,
  mergedTitle,
  mny,
  price,
  r2,
  titleAboveFor,
} from "./grid";
import { PEOPLE, companies } from "./vocab";

const NAME_HEADERS = ["Scrip Name", "Company Name", "Security Name", "Stock Name", "Stock", "Scrip"];
const OPEN_TITLES = ["Open Positions as on", "Holdings as on", "Unrealised P&L as on"];

interface Trade {
  name: string;
  symbol: string;
  isin: string;
  qty: number;
  buyDate: string;
  sellDate: string;
  buy: number;
  sell: number;
}

export function pnlStatement(rng: Rng, style: Style, fileName: string, kind: "tax_pnl" | "stock_pnl"): Composed {
  const from = addDays("2023-04-01", 365 * rng.int(0, 2));
  const to = addDays(from, 364);
  const dated = kind === "tax_pnl";
  const showFrom = !dated || rng.next() < 0.8;
  const showTo = rng.next() < 0.9;
  const lead = rng.next() < 0.25 ? 1 : 0;
  const truth: InvestmentParse = { kinds: [kind], rows: [], skipped: 0, checks: [] };
  const sheet: GSheet = {
    name:
      style.file === "csv"
        ? fileName
        : rng.pick(["Equity", "Capital Gains", "Realised P&L", "Tax P&L", "Equity Delivery"]),
    rows: [],
  };
  const sheets = [sheet];
  const names = companies(rng, 14);
  let nextName = 0;
  const trade = (): Trade => {
    const company = names[nextName++ % names.length]!;
    const buyDate = addDays(from, rng.int(0, 200));
    const buy = rng.money(800, 90000);
    return {
      ...company,
      qty: rng.int(1, 400),
      buyDate,
      sellDate: addDays(buyDate, rng.int(1, 160)),
      buy,
      sell: r2(buy * (0.7 + rng.next() * 1.1)),
    };
  };

  if (rng.next() < 0.7)
    mergedTitle(
      sheet,
      lead,
      6,
      rng.pick(["Profit & Loss Statement", "Tax P&L Report", "Capital Gains Statement", "Realised P&L - Equity"]),
    );
  if (rng.next() < 0.6) sheet.rows.push(indent(lead, ["Client Name", rng.pick(PEOPLE)]));
  if (showFrom) sheet.rows.push(indent(lead, [rng.pick(["From Date", "From", "From Date:"]), day(from)]));
  if (showTo) sheet.rows.push(indent(lead, [rng.pick(["To Date", "To", "To Date:"]), day(to)]));
  const fromDate = showFrom ? from : undefined;
  const toDate = showTo ? to : undefined;
  const readRows: InvestmentRow[] = [];

  const closedBlock = (title: string, skipped: "no" | "title" | "header", trades: Trade[], withBonus: boolean) => {
    sheet.rows.push([]);
    if (title !== "") sheet.rows.push(indent(lead, [title]));
    // Some brokers print per-share prices and leave the values to be worked out.
    const priced = skipped === "no" && rng.next() < 0.2;
    const withSymbol = rng.next() < 0.4;
    const withIsin = rng.next() < 0.3;
    const headerCells: string[] = [rng.pick(NAME_HEADERS)];
    if (withSymbol) headerCells.push(rng.pick(["Symbol", "Scrip Symbol"]));
    if (withIsin) headerCells.push("ISIN");
    headerCells.push(rng.pick(["Qty", "Quantity"]));
    if (skipped === "header") headerCells.push(rng.pick(["Expiry Date", "Segment", "Option Type"]));
    if (dated) headerCells.push(rng.pick(["Buy Date", "Purchase Date", "Entry Date"]));
    headerCells.push(
      priced ? rng.pick(["Buy Price", "Buy Rate", "Purchase Price"]) : rng.pick(["Buy Value", "Purchase Value"]),
    );
    if (dated) headerCells.push(rng.pick(["Sell Date", "Sale Date", "Exit Date"]));
    headerCells.push(
      priced ? rng.pick(["Sell Price", "Sell Rate", "Sale Price"]) : rng.pick(["Sell Value", "Sale Value"]),
      rng.pick(["Realised P&L", "Profit/Loss", "Gain"]),
    );
    const headerRow = sheet.rows.length;
    sheet.rows.push(indent(lead, headerCells));
    const blockTitle = titleAboveFor(style, sheet.rows, headerRow);
    if (priced) {
      for (const t of trades) {
        const buyPrice = r2(t.buy / t.qty) || 0.01;
        const sellPrice = r2(t.sell / t.qty) || 0.01;
        Object.assign(t, { buyPrice, sellPrice, buy: r2(t.qty * buyPrice), sell: r2(t.qty * sellPrice) });
      }
    }
    const rows = trades.map((t) => ({ t, bonus: false }));
    if (withBonus && !priced && rows.length > 1)
      rows.splice(rng.int(1, rows.length - 1), 0, { t: { ...trade(), buy: 0 }, bonus: true });
    for (const { t } of rows) {
      const cells: GCell[] = [t.name];
      if (withSymbol) cells.push(t.symbol);
      if (withIsin) cells.push(t.isin);
      cells.push(int(t.qty));
      if (skipped === "header") cells.push(day(addDays(t.sellDate, 10)));
      if (dated) cells.push(day(t.buyDate));
      const prices = t as Trade & { buyPrice?: number; sellPrice?: number };
      cells.push(priced ? price(prices.buyPrice!) : mny(t.buy));
      if (dated) cells.push(day(t.sellDate));
      cells.push(priced ? price(prices.sellPrice!) : mny(t.sell), mny(r2(t.sell - t.buy)));
      sheet.rows.push(indent(lead, cells));
    }
    const live = rows.filter((row) => !row.bonus).map((row) => row.t);
    const buyTotal = r2(live.reduce((s, t) => s + t.buy, 0));
    const sellTotal = r2(rows.reduce((s, row) => s + (row.bonus ? 0 : row.t.sell), 0));
    // A total of prices means nothing; priced tables print none.
    const withTotal = !priced && rng.next() < 0.8;
    if (withTotal) {
      const total: GCell[] = headerCells.map((h, i) =>
        i === 0
          ? "Total"
          : /^(buy|purchase) value$/i.test(h)
            ? mny(buyTotal)
            : /^(sell|sale) value$/i.test(h)
              ? mny(sellTotal)
              : null,
      );
      sheet.rows.push(indent(lead, total));
    }
    if (skipped !== "no") {
      truth.skipped += rows.length;
      return;
    }
    truth.skipped += rows.length - live.length;
    const section = blockTitle === "" ? sheet.name : `${sheet.name} / ${blockTitle}`;
    if (withTotal) {
      const checks: TotalCheck[] = [
        { section, field: "buy value", stated: buyTotal, parsed: buyTotal },
        { section, field: "sell value", stated: sellTotal, parsed: sellTotal },
      ];
      truth.checks.push(...checks);
    }
    for (const t of live) {
      const date = dated ? t.buyDate : (fromDate ?? toDate ?? "");
      const row: InvestmentRow = {
        source: "stock_closed",
        name: t.name,
        type: "invest",
        date,
        dateApprox: !dated,
        investedAmount: t.buy,
        currentValue: t.sell,
        sold: { date: dated ? t.sellDate : (toDate ?? date), dateApprox: !dated, amount: t.sell },
      };
      if (withSymbol) row.reference = t.symbol;
      else if (withIsin) row.reference = t.isin;
      row.units = t.qty;
      readRows.push(row);
    }
  };

  const blocks = rng.int(1, 2);
  for (let b = 0; b < blocks; b++) {
    const title = dated
      ? b === 0
        ? rng.pick(["Short Term Capital Gains", "Short Term Trades", "STCG"])
        : rng.pick(["Long Term Capital Gains", "Long Term Trades", "LTCG"])
      : rng.pick(["Realised Profit & Loss", "Delivery Trades", ""]);
    closedBlock(title, "no", Array.from({ length: rng.int(2, 8) }, trade), rng.next() < 0.25);
  }
  if (rng.next() < 0.35)
    closedBlock(
      rng.pick(["Intraday Trades", "Speculative Transactions", "Intraday / Speculation"]),
      "title",
      Array.from({ length: rng.int(1, 4) }, trade),
      false,
    );
  if (rng.next() < 0.2)
    closedBlock(
      rng.pick(["Other Trades", "Derivatives"]) === "Derivatives" ? "Derivatives" : "",
      "header",
      Array.from({ length: rng.int(1, 3) }, trade),
      false,
    );

  let asOf: string | undefined;
  const withOpen = rng.next() < 0.6;
  if (withOpen) {
    const titled = rng.next() < 0.6;
    const stamp = addDays(to, 0);
    sheet.rows.push([]);
    sheet.rows.push(
      indent(lead, [
        titled
          ? `${rng.pick(OPEN_TITLES)} ${dateText(style, stamp)}`
          : rng.pick(["Open Positions", "Current Holdings"]),
      ]),
    );
    const how = rng.pick(["value", "rate", "unrealised", "average"] as const);
    const withIsin = rng.next() < 0.5;
    const header: string[] = [rng.pick(["Stock Name", "Company Name", "Scrip Name", "Security Name"])];
    if (withIsin) header.push("ISIN");
    header.push(
      rng.pick(["Quantity", "Qty"]),
      how === "average"
        ? rng.pick(["Average Price", "Avg Cost", "Average buy price"])
        : rng.pick(["Buy Value", "Purchase Value", "Invested Value", "Buying value"]),
    );
    if (how === "average")
      header.push(
        rng.pick(["Previous Closing Price", "LTP", "Closing Price"]),
        rng.pick(["Unrealized P&L", "Unrealised Gain"]),
      );
    if (how === "value")
      header.push(
        ...(rng.next() < 0.5 ? [rng.pick(["Closing Price", "LTP"])] : []),
        rng.pick(["Current Value", "Market Value"]),
      );
    if (how === "rate")
      header.push(rng.pick(["Closing Rate", "Closing Price", "LTP", "Market Price", "Current Price"]));
    if (how === "unrealised") header.push("Short Term Unrealised", "Long Term Unrealised");
    const headerRow = sheet.rows.length;
    sheet.rows.push(indent(lead, header));
    const blockTitle = titleAboveFor(style, sheet.rows, headerRow);
    asOf = titled ? stamp : toDate;
    const open = Array.from({ length: rng.int(1, 6) }, trade);
    let buyTotal = 0;
    for (const t of open) {
      const rate = rng.money(20, 3000);
      const st = rng.money(-0.4 * t.buy, 6000);
      const lt = rng.next() < 0.5 ? rng.money(0, 9000) : 0;
      const cells: GCell[] = [t.name];
      if (withIsin) cells.push(t.isin);
      const average = rng.money(20, 3000);
      // Paid: the average price times the quantity, as the broker prints it per share.
      if (how === "average") t.buy = r2(t.qty * average);
      cells.push(int(t.qty), how === "average" ? price(average) : mny(t.buy));
      let value: number;
      if (how === "average") {
        value = r2(t.qty * rate);
        cells.push(price(rate), mny(r2(value - t.buy)));
      } else if (how === "value") {
        value = r2(t.qty * rate);
        if (header.length > (withIsin ? 5 : 4)) cells.push(price(rate));
        cells.push(mny(value));
      } else if (how === "rate") {
        value = r2(t.qty * rate);
        cells.push(price(rate));
      } else {
        value = r2(t.buy + st + lt);
        cells.push(mny(st), mny(lt));
      }
      sheet.rows.push(indent(lead, cells));
      buyTotal = r2(buyTotal + t.buy);
      const row: InvestmentRow = {
        source: "stock_open",
        name: t.name,
        type: "invest",
        date: asOf ?? "",
        dateApprox: true,
        investedAmount: t.buy,
        currentValue: value,
        units: t.qty,
      };
      if (withIsin) row.reference = t.isin;
      readRows.push(row);
    }
    if (rng.next() < 0.6) {
      sheet.rows.push(
        indent(
          lead,
          header.map((h, i) =>
            i === 0 ? "Total" : /^(buy|purchase|invested|buying) value$/i.test(h) ? mny(buyTotal) : null,
          ),
        ),
      );
      // A total under average prices has no buy value column to be checked against.
      if (how !== "average")
        truth.checks.push({
          section: blockTitle === "" ? sheet.name : `${sheet.name} / ${blockTitle}`,
          field: "buy value",
          stated: buyTotal,
          parsed: buyTotal,
        });
    }
  }
  if (asOf) truth.asOf = asOf;
  // Rows without a date of their own take the statement's as-of date.
  for (const row of readRows) if (row.date === "" && asOf) row.date = asOf;
  truth.rows.push(...readRows);

  if (style.file !== "csv" && rng.next() < 0.4) {
    const other: GSheet = { name: rng.pick(["F&O", "Intraday", "Commodity", "Currency Derivatives", "FNO"]), rows: [] };
    other.rows.push(["Scrip Name", "Qty", "Buy Date", "Buy Value", "Sell Date", "Sell Value"]);
    for (let i = 0; i < 3; i++) {
      const t = trade();
      other.rows.push([t.name, int(t.qty), day(t.buyDate), mny(t.buy), day(t.sellDate), mny(t.sell)]);
    }
    sheets.push(other);
  }
  // Open holdings make the sheet a tax P&L by its tables; its undated trades are still read.
  const asTax = kind === "tax_pnl" || withOpen;
  truth.kinds = (asTax && kind === "stock_pnl" ? ["tax_pnl", "stock_pnl"] : [kind]) as InvestmentKind[];
  return { sheets, truth, format: asTax ? "builtin:tax-pnl" : "builtin:stock-pnl" };
}
