// The filed return as the portal prints it, and its acknowledgement.
import type { TextLine } from "../../document";
import { type Item, cents, figureValue, readItems } from "./text";
import { type TaxFigure, type TaxTarget, deductionSection, yearField } from "./types";

interface Row {
  id: string;
  label: string;
  pattern: RegExp;
  which?: "first";
  target?: TaxTarget;
}

const ROWS: readonly Row[] = [
  {
    id: "salary",
    label: "Net salary (before standard deduction)",
    pattern: /net salary\s?\(i\s?-\s?ii\)|^(?:iii\s)?net salary\b/,
    target: yearField("salary"),
  },
  {
    id: "other",
    label: "Income from other sources",
    pattern: /^b3\b.*income from other sources|^income from other sources/,
    target: yearField("otherIncome"),
  },
  { id: "std", label: "Standard deduction", pattern: /standard deduction u\/s 16\(ia\)/ },
  {
    id: "80ccd1b",
    label: "Section 80CCD(1B)",
    pattern: /\b80ccd\(1b\)\s*-/,
    which: "first",
    target: deductionSection("80CCD(1B)"),
  },
  {
    id: "80ccd2",
    label: "Section 80CCD(2), employer NPS",
    pattern: /\b80ccd\(2\)\s*-/,
    which: "first",
    target: deductionSection("80CCD(2)"),
  },
  {
    id: "80d",
    label: "Section 80D",
    pattern: /\b80d\b\s*-?\s*deduction in respect of health/,
    which: "first",
    target: deductionSection("80D"),
  },
  { id: "80e", label: "Section 80E", pattern: /\b80e\s*-/, which: "first", target: deductionSection("80E") },
  {
    id: "80g",
    label: "Section 80G",
    pattern: /\b80g\s*-\s*donations/,
    which: "first",
    target: deductionSection("80G"),
  },
  { id: "80tta", label: "Section 80TTA", pattern: /\b80tta\s*-/, which: "first", target: deductionSection("80TTA") },
  { id: "80ttb", label: "Section 80TTB", pattern: /\b80ttb\s*-/, which: "first", target: deductionSection("80TTB") },
  { id: "totded", label: "Total deductions (Chapter VI-A)", pattern: /^c1\b.*total deductions/, which: "first" },
  { id: "taxable", label: "Total income", pattern: /total income\(b4 - c1\)/ },
  { id: "tax", label: "Total tax and cess", pattern: /total tax, & cess|total tax & cess/ },
  { id: "adv", label: "Advance tax paid", pattern: /total advance tax paid/, target: yearField("advancePaid") },
  {
    id: "sat",
    label: "Self-assessment tax paid (not counted as advance tax)",
    pattern: /total self-assessment tax paid/,
  },
  { id: "tds", label: "TDS claimed", pattern: /total tds claimed/, target: yearField("tdsProjected") },
  { id: "paid", label: "Total taxes paid", pattern: /total taxes paid/ },
  { id: "refund", label: "Refund", pattern: /^d14\b.*refund/ },
  { id: "due", label: "Tax payable", pattern: /^d13\b.*tax payable/ },
];

function figureOf(items: readonly Item[], row: Row): TaxFigure | undefined {
  const amount = figureValue(items, row.pattern, row.which ?? "last");
  if (amount === undefined || amount === 0) return undefined;
  return { id: row.id, label: row.label, amount, ...(row.target ? { target: row.target } : {}) };
}

export function readItr(lines: readonly TextLine[]): TaxFigure[] {
  const items = readItems(lines);
  const figures = ROWS.map((row) => figureOf(items, row)).filter((figure): figure is TaxFigure => figure !== undefined);
  const combined = [/\b80c\s*-\s*life insurance/, /\b80ccc\s*-/, /\b80ccd\(1\)\s*-/].reduce(
    (sum, pattern) => sum + (figureValue(items, pattern, "first") ?? 0),
    0,
  );
  if (combined !== 0) {
    figures.splice(Math.min(2, figures.length), 0, {
      id: "80c",
      label: "Section 80C (with 80CCC and 80CCD(1))",
      amount: cents(combined),
      target: deductionSection("80C"),
    });
  }
  for (const row of [
    { id: "int-fd", label: "Interest from deposits", pattern: /interest from deposit/ },
    { id: "int-sb", label: "Interest from savings account", pattern: /interest from saving/ },
  ]) {
    const figure = figureOf(items, row);
    if (figure) figures.push(figure);
  }
  return figures;
}

export function readItrAcknowledgement(lines: readonly TextLine[]): TaxFigure[] {
  const items = readItems(lines);
  return [
    { id: "taxable", label: "Total income", pattern: /^total income\b/ },
    { id: "net", label: "Net tax payable", pattern: /^net tax payable\b/ },
    { id: "total", label: "Total tax, interest and fee payable", pattern: /^total tax, interest and fee payable/ },
    { id: "paid", label: "Taxes paid", pattern: /\btaxes paid\b/ },
  ]
    .map((row) => figureOf(items, row))
    .filter((figure): figure is TaxFigure => figure !== undefined);
}
