// Investment statements read by a taught format: raw texts made into the same parse the
// built-in readers give.
import { parseAmount } from "../../amounts";
import { findDateIn, parseDate } from "../../dates";
import type { TemplateValues } from "../../registry";
import { quantityOf, round2 } from "./blocks";
import { CHARGE, FAILED, INFLOW, OUTFLOW } from "./columns";
import { finishInvestmentParse } from "./read";
import type { InvestmentParse, InvestmentRow } from "./types";

const has = (values: Record<string, string>, key: string) => key in values;
const field = (values: Record<string, string>, key: string) => (has(values, key) ? values[key]!.trim() : "");

function dateOf(text: string): string | undefined {
  if (text === "") return undefined;
  return parseDate(text) ?? findDateIn(text);
}

export function investmentFromTemplate(values: TemplateValues): InvestmentParse {
  const parse: InvestmentParse = { kinds: [], rows: [], skipped: 0, checks: [] };
  const asOf = dateOf(field(values.fields, "asOf"));
  if (asOf) parse.asOf = asOf;

  for (const raw of values.rows) {
    const name = field(raw, "name").replace(/\s+/g, " ");
    const amount = parseAmount(field(raw, "amount"));
    if (name === "" || amount === undefined || amount === 0) {
      parse.skipped++;
      continue;
    }
    const typeText = field(raw, "type");
    const ownDate = dateOf(field(raw, "date"));
    const current = parseAmount(field(raw, "currentValue"));
    const units = quantityOf(field(raw, "units"));
    const reference = field(raw, "reference");

    if (typeText === "" && current !== undefined) {
      const holding: InvestmentRow = {
        source: "mf_holding",
        name,
        type: "invest",
        date: ownDate ?? asOf ?? "",
        dateApprox: ownDate === undefined,
        investedAmount: round2(Math.abs(amount)),
        currentValue: round2(current),
      };
      if (reference !== "") holding.reference = reference;
      if (units !== undefined) holding.units = Math.abs(units);
      parse.rows.push(holding);
      parse.kinds.push("mf_holdings");
      continue;
    }

    let type: InvestmentRow["type"] | undefined;
    if (typeText === "") type = amount < 0 ? "redemption" : "invest";
    else if (FAILED.test(typeText) || CHARGE.test(typeText)) type = undefined;
    else if (OUTFLOW.test(typeText)) type = "redemption";
    else if (INFLOW.test(typeText)) type = "invest";
    // A type the reader does not know, with a sign it does: the sign decides.
    else type = amount < 0 ? "redemption" : "invest";
    const date = ownDate ?? asOf;
    if (!type || !date) {
      parse.skipped++;
      continue;
    }
    const invested = round2(Math.abs(amount));
    const line: InvestmentRow = {
      source: "mf_transaction",
      name,
      type,
      date,
      dateApprox: ownDate === undefined,
      investedAmount: invested,
      currentValue: type === "invest" ? round2(current ?? invested) : 0,
    };
    if (reference !== "") line.reference = reference;
    if (units !== undefined) line.units = Math.abs(units);
    parse.rows.push(line);
    parse.kinds.push("mf_transactions");
  }
  return finishInvestmentParse(parse);
}
