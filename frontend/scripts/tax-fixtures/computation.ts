// Employers' tax computation statements: actual, projected and total columns, numbered or dotted
// rows, the regime written three ways.
import type { TaxDocResult, TaxFigure } from "../../src/import/parsers/tax/types";
import { EMPLOYERS, Layout, MONEY_STYLES, PEOPLE, type Rng, money, wrap, yearRange } from "./sheet";
import type { Composed } from "./types";

export function composeComputation(rng: Rng, index: number): Composed {
  const fy = rng.pick([2024, 2025]);
  const regime = rng.pick(["new", "old"] as const);
  const style = rng.pick(MONEY_STYLES);
  const fmt = (value: number) => money(value, style);
  const layout = new Layout();
  layout.text(40, rng.pick(EMPLOYERS), 11);
  layout.down(16);
  layout.text(40, rng.pick(["Income Tax Computation Statement", "INCOME TAX COMPUTATION STATEMENT"]), 10);
  layout.text(
    300,
    rng.pick([`for the Financial Year ${yearRange(fy)}`, `FY ${yearRange(fy)}`, `F.Y. ${yearRange(fy, "long")}`]),
    10,
  );
  layout.down(14);
  const word = regime === "new" ? "New" : "Old";
  layout.text(
    40,
    rng.pick([
      `Tax Regime - ${word}`,
      `Tax regime: ${word}`,
      `${word} Tax Regime (u/s 115BAC)`,
      `Tax Regime Opted : ${word}`,
    ]),
  );
  layout.down(14);
  layout.text(40, `Employee: ${rng.pick(PEOPLE)}`);
  layout.text(300, `Month of computation: ${rng.pick(["September", "October", "December", "January"])}`);
  layout.down(22);

  const monthsDone = rng.int(5, 10);
  const monthly = rng.int(40, 250) * 1000;
  const gross = monthly * 12;
  const exempt = regime === "old" ? rng.int(0, 10) * 10000 : 0;
  const net = gross - exempt;
  const standard = regime === "new" ? 75000 : 50000;
  const chapter = regime === "old" ? rng.int(0, 200) * 1000 : 0;
  const taxable = net - standard - chapter;
  const tax = Math.round(Math.max(0, taxable - 700000) * 0.15);
  const cess = Math.round(tax * 0.04);
  const payable = tax + cess;
  const sofar = Math.round((payable * monthsDone) / 12);

  const columns = rng.pick([
    [330, 420, 520],
    [360, 450, 540],
  ] as const);
  const threeColumns = rng.next() < 0.6;
  layout.text(40, "Particulars");
  if (threeColumns) {
    layout.right(columns[0], "Actual");
    layout.right(columns[1], "Projected");
  }
  layout.right(columns[2], "Total");
  layout.down(rng.pick([12, 14]));
  const gap = rng.pick([10, 12, 14]);
  const numbering = rng.pick(["number", "dots", "none"] as const);
  const rows: [string, number][] = [
    ["Gross Salary", gross],
    ["Less: Exemption u/s 10", exempt],
    ["Net Salary", net],
    [rng.pick(["Standard Deduction", "Less: Standard Deduction u/s 16(ia)"]), standard],
    ["Deductions under Chapter VI-A", chapter],
    ["Total Taxable Income", taxable],
    ["Tax on Total Income", tax],
    ["Health and Education Cess", cess],
    [rng.pick(["Total Tax Payable", "Total Tax Payable (including health and education cess)"]), payable],
    ["Tax Deducted So Far", sofar],
    ["Balance Tax to be Deducted", payable - sofar],
  ];
  const amountsOnLast = rng.next() < 0.5;
  rows.forEach(([label, total], i) => {
    const text = numbering === "number" ? `${i + 1}. ${label}` : numbering === "dots" ? `. ${label}` : label;
    // A long label wraps inside its column, short of the first amount.
    const lines = wrap(text, columns[0] - 40 - 70, 8);
    lines.forEach((line, j) => {
      layout.text(40, line);
      if (j === (amountsOnLast ? lines.length - 1 : 0)) {
        if (threeColumns) {
          const actual = Math.round((total * monthsDone) / 12);
          layout.right(columns[0], fmt(actual));
          layout.right(columns[1], fmt(total - actual));
        }
        layout.right(columns[2], fmt(total));
      }
      layout.down(j === lines.length - 1 ? gap : 9);
    });
  });
  layout.down(16);
  layout.text(40, "This statement is a projection and not a Form 16.", 7);

  const figures: TaxFigure[] = [];
  const push = (figure: TaxFigure) => {
    if (figure.amount !== 0) figures.push(figure);
  };
  push({
    id: "salary",
    label: "Net salary, projected for the year",
    amount: net,
    target: { kind: "year", field: "salary" },
  });
  push({ id: "std", label: "Standard deduction", amount: standard });
  push({ id: "taxable", label: "Total taxable income", amount: taxable });
  push({
    id: "tds",
    label: "Total tax payable, deducted by the employer over the year",
    amount: payable,
    target: { kind: "year", field: "tdsProjected" },
    note: "A projection; the Form 16 replaces it after year end.",
  });
  push({ id: "sofar", label: "Tax deducted so far", amount: sofar });
  const truth: TaxDocResult = {
    kind: "computation",
    kindLabel: "Tax computation statement",
    yearStart: fy,
    regime,
    figures,
  };
  return { name: `computation-${String(index).padStart(2, "0")}`, pages: layout.pages, truth };
}
