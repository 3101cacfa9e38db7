// The employer's tax computation statement: the year's salary and tax as projected so far.
import type { TextLine } from "../../document";
import { figureValue, headText, normalise, readItems } from "./text";
import { type TaxFigure, type TaxTarget, yearField } from "./types";

const ROWS: readonly { id: string; label: string; pattern: RegExp; target?: TaxTarget; note?: string }[] = [
  { id: "salary", label: "Net salary, projected for the year", pattern: /^net salary\b/, target: yearField("salary") },
  { id: "std", label: "Standard deduction", pattern: /^(?:less:?\s*)?standard deduction\b/ },
  { id: "taxable", label: "Total taxable income", pattern: /^total taxable income/ },
  {
    id: "tds",
    label: "Total tax payable, deducted by the employer over the year",
    pattern: /^total tax payable/,
    target: yearField("tdsProjected"),
    note: "A projection; the Form 16 replaces it after year end.",
  },
  { id: "sofar", label: "Tax deducted so far", pattern: /^(?:less:?\s*)?tax deducted so far/ },
];

// "Tax Regime - New", "Tax regime: Old", "New Tax Regime (115BAC)".
function regimeOf(lines: readonly TextLine[]): "new" | "old" | undefined {
  const head = headText(lines, 20);
  const word = (/tax regime(?:\s+(?:opted|chosen|selected))?\s*[-:]?\s*(new|old)\b/.exec(head) ??
    /\b(new|old)\s+(?:tax\s+)?regime\b/.exec(head))?.[1];
  return word === "new" || word === "old" ? word : undefined;
}

export function readComputation(lines: readonly TextLine[]): { figures: TaxFigure[]; regime?: "new" | "old" } {
  // Statements number their rows "1." or indent them with dots; neither is part of the label.
  const items = readItems(lines).map((item) => ({ ...item, bare: normalise(item.bare.replace(/^[\s.]+/, "")) }));
  const figures: TaxFigure[] = [];
  for (const row of ROWS) {
    const amount = figureValue(items, row.pattern);
    if (amount === undefined || amount === 0) continue;
    figures.push({
      id: row.id,
      label: row.label,
      amount,
      ...(row.target ? { target: row.target } : {}),
      ...(row.note ? { note: row.note } : {}),
    });
  }
  const regime = regimeOf(lines);
  return regime ? { figures, regime } : { figures };
}
