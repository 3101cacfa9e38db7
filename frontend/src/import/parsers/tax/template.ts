// The result of a tax document format the user taught: its fields' raw texts read as figures.
import type { TemplateValues } from "../../registry";
import { taxAmount } from "./text";
import { type TaxDocResult, type TaxFigure, type TaxTarget, deductionSection, yearField } from "./types";
import { yearOfRange } from "./year";

const DEDUCTIONS: readonly [string, string][] = [
  ["ded80c", "80C"],
  ["ded80d", "80D"],
  ["ded80ccd1b", "80CCD(1B)"],
  ["ded24b", "24(b)"],
  ["ded80tta", "80TTA"],
  ["ded80e", "80E"],
  ["ded80g", "80G"],
];

function field(values: TemplateValues, key: string): string | undefined {
  return Object.prototype.hasOwnProperty.call(values.fields, key) ? values.fields[key] : undefined;
}

function yearOf(values: TemplateValues): number | undefined {
  const fy = field(values, "fy");
  const fromFy = fy === undefined ? undefined : yearOfRange(fy);
  if (fromFy !== undefined) return fromFy;
  const ay = field(values, "ay");
  const fromAy = ay === undefined ? undefined : yearOfRange(ay);
  return fromAy === undefined ? undefined : fromAy - 1;
}

export function taxDocFromTemplate(values: TemplateValues): TaxDocResult {
  const figures: TaxFigure[] = [];
  const add = (key: string, id: string, label: string, target?: TaxTarget) => {
    const text = field(values, key);
    const amount = text === undefined ? 0 : taxAmount(text);
    if (amount !== 0) figures.push({ id, label, amount, ...(target ? { target } : {}) });
  };
  add("salary", "salary", "Gross salary", yearField("salary"));
  add("otherIncome", "other", "Other income", yearField("otherIncome"));
  add("tds", "tds", "TDS deducted", yearField("tdsProjected"));
  add("advanceTax", "advance", "Advance tax paid", yearField("advancePaid"));
  for (const [key, section] of DEDUCTIONS)
    add(key, section.toLowerCase(), `Section ${section}`, deductionSection(section));
  add("taxableIncome", "taxable", "Taxable income");
  add("taxPayable", "payable", "Tax payable / refund");

  const result: TaxDocResult = { kind: "itr", kindLabel: "Tax document", figures };
  const yearStart = yearOf(values);
  if (yearStart !== undefined) result.yearStart = yearStart;
  const regime = field(values, "regime")?.toLowerCase();
  if (regime?.includes("new")) result.regime = "new";
  else if (regime?.includes("old")) result.regime = "old";
  return result;
}
