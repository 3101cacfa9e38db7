// Form 16: Part A (the TRACES certificate of tax deducted, quarter by quarter) and Part B (the
// employer's annexure of salary, deductions and tax).
import type { TextLine } from "../../document";
import { type Item, cents, figureValue, readItems } from "./text";
import { type TaxFigure, type TaxTarget, deductionSection, yearField } from "./types";

const TOTAL_ROW = /^total\(rs\.?\)/;
const QUARTER_ROW = /^q[1-4]\b/;

interface Row {
  id: string;
  label: string;
  pattern: RegExp;
  target?: TaxTarget;
}

const ROWS: readonly Row[] = [
  { id: "std", label: "Standard deduction", pattern: /standard deduction under section 16\(ia\)/ },
  {
    id: "hra",
    label: "HRA exemption (already left out of salary above)",
    pattern: /house rent allowance under section 10\(13a\)/,
  },
  {
    id: "80c",
    label: "Section 80C",
    pattern: /total deduction under section 80c, 80ccc and 80ccd\(1\)/,
    target: deductionSection("80C"),
  },
  { id: "80ccd1b", label: "Section 80CCD(1B)", pattern: /section 80ccd\(1b\)/, target: deductionSection("80CCD(1B)") },
  {
    id: "80ccd2",
    label: "Section 80CCD(2), employer NPS",
    pattern: /section 80ccd\(2\)/,
    target: deductionSection("80CCD(2)"),
  },
  {
    id: "80d",
    label: "Section 80D",
    pattern: /health insurance premia under section 80d/,
    target: deductionSection("80D"),
  },
  { id: "80e", label: "Section 80E", pattern: /under section 80e\b/, target: deductionSection("80E") },
  { id: "80g", label: "Section 80G", pattern: /under section 80g\b/, target: deductionSection("80G") },
  { id: "80tta", label: "Section 80TTA", pattern: /under section 80tta\b/, target: deductionSection("80TTA") },
  { id: "taxable", label: "Total taxable income", pattern: /total taxable income/ },
  { id: "payable", label: "Tax payable", pattern: /^(?:\d+\.\s*)?tax payable\(13\+15\+16-14\)/ },
];

function partATotal(items: readonly Item[]): Item | undefined {
  return items.find((item) => TOTAL_ROW.test(item.bare) && item.amounts.length >= 3);
}

function salaryFigure(items: readonly Item[]): TaxFigure | undefined {
  const current = figureValue(items, /total amount of salary received from current employer/);
  if (current !== undefined) {
    const other = figureValue(items, /reported total amount of salary received from other employer/) ?? 0;
    return {
      id: "salary",
      label: "Salary (before standard deduction)",
      amount: cents(current + other),
      target: yearField("salary"),
    };
  }
  const total = partATotal(items);
  if (total && total.amounts[0] !== 0) {
    return {
      id: "salary",
      label: "Salary paid or credited (Part A)",
      amount: total.amounts[0]!,
      target: yearField("salary"),
    };
  }
  return undefined;
}

function tdsValue(items: readonly Item[]): number | undefined {
  const total = partATotal(items);
  if (total) return total.amounts[1];
  const quarters = items.filter((item) => QUARTER_ROW.test(item.bare) && item.amounts.length >= 2);
  if (quarters.length > 0) return cents(quarters.reduce((sum, item) => sum + item.amounts[1]!, 0));
  return figureValue(items, /tax deducted from salary of the employee/);
}

// Since 2023-24 the form asks whether the employee opts out of the new regime; before, whether
// they opt for it, so the same answer means the other regime.
function regimeOf(items: readonly Item[]): "new" | "old" | undefined {
  for (const item of items) {
    const answer = /\b(yes|no)\??$/.exec(item.text)?.[1];
    if (!answer) continue;
    if (item.text.includes("opting out of taxation")) return answer === "no" ? "new" : "old";
    if (/opting for taxation/.test(item.text)) return answer === "yes" ? "new" : "old";
  }
  return undefined;
}

export function readForm16(lines: readonly TextLine[]): { figures: TaxFigure[]; regime?: "new" | "old" } {
  const items = readItems(lines);
  const figures: TaxFigure[] = [];
  const push = (figure: TaxFigure | undefined) => {
    if (figure && figure.amount !== 0) figures.push(figure);
  };
  push(salaryFigure(items));
  const other = figureValue(items, /total amount of other income reported by the employee/);
  if (other !== undefined)
    push({ id: "other", label: "Other income reported to employer", amount: other, target: yearField("otherIncome") });
  const tds = tdsValue(items);
  if (tds !== undefined)
    push({ id: "tds", label: "Tax deducted at source (TDS)", amount: tds, target: yearField("tdsProjected") });
  for (const row of ROWS) {
    const value = figureValue(items, row.pattern);
    if (value !== undefined)
      push({ id: row.id, label: row.label, amount: value, ...(row.target ? { target: row.target } : {}) });
  }
  const regime = regimeOf(items);
  return regime ? { figures, regime } : { figures };
}
