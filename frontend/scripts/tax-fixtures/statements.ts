// The portal's Annual Information Statement and Taxpayer Information Summary: a tax-deducted
// table whose deductors carry their TAN in a cell of its own or after the name, sections
// written three ways, the table running over pages with or without its heading repeated;
// income rows with processed, derived and accepted values in shuffled columns.
import type { DeductorLine, TaxDocResult, TaxFigure } from "../../src/import/parsers/tax/types";
import { BANKS, EMPLOYERS, Layout, MONEY_STYLES, PEOPLE, type Rng, cents, money, pan, tan, yearRange } from "./sheet";
import type { Composed } from "./types";

interface Deductor extends DeductorLine {
  printedSection: string;
  rest?: string;
}

interface IncomeRow {
  id: string;
  category: string;
  label: string;
  kind: "salary" | "other" | "info" | "securities";
  processed: number;
  derived: number;
  /** Undefined when the taxpayer gave no feedback: the column is left blank. */
  accepted?: number;
}

const PORTAL_PASSWORD_DOB = ["01011990", "15081987", "29021992", "31121979"];

function deductors(rng: Rng, sectionStyle: "bare" | "tds" | "section"): Deductor[] {
  const rows: Deductor[] = [];
  const print = (section: string) =>
    sectionStyle === "bare" ? section : sectionStyle === "tds" ? `TDS-${section}` : `Section ${section}`;
  const employers = rng.next() < 0.3 ? 2 : rng.next() < 0.1 ? 0 : 1;
  const names = [...EMPLOYERS];
  for (let i = 0; i < employers; i++) {
    const name = names.splice(rng.int(0, names.length - 1), 1)[0]!;
    const paid = rng.int(20, 200) * 5000;
    rows.push({
      name,
      tan: tan(rng),
      section: "192",
      printedSection: print("192"),
      paid,
      tax: Math.round((paid * rng.int(0, 18)) / 100),
    });
  }
  const banks = rng.int(0, 3);
  for (let i = 0; i < banks; i++) {
    const paid = rng.int(5000, 90000);
    rows.push({
      name: rng.pick(BANKS),
      tan: tan(rng),
      section: "194A",
      printedSection: print("194A"),
      paid,
      tax: Math.round(paid * 0.1),
    });
  }
  if (rng.next() < 0.4) {
    const paid = rng.int(6000, 40000);
    rows.push({
      name: "EXAMPLE POWER CORPORATION LIMITED",
      tan: tan(rng),
      section: "194",
      printedSection: print("194"),
      paid,
      tax: Math.round(paid * 0.1),
    });
  }
  return rows;
}

function incomeRows(rng: Rng, salaryRow: boolean, salary: number): IncomeRow[] {
  const value = (lo: number, hi: number) => rng.int(lo, hi);
  const rows: IncomeRow[] = [];
  const add = (id: string, category: string, label: string, kind: IncomeRow["kind"], base: number) => {
    const processed = base;
    const derived = rng.next() < 0.3 ? base - rng.int(1, 50) * 10 : base;
    const accepted = rng.next() < 0.5 ? derived - (rng.next() < 0.3 ? rng.int(1, 20) * 10 : 0) : undefined;
    rows.push({ id, category, label, kind, processed, derived, ...(accepted === undefined ? {} : { accepted }) });
  };
  if (salaryRow && salary > 0) add("salary", "Salary", "Salary", "salary", salary);
  if (rng.next() < 0.8)
    add("int-sb", "Interest from savings bank", "Interest from savings bank", "other", value(200, 40000));
  if (rng.next() < 0.6) add("int-fd", "Interest from deposit", "Interest from deposits", "other", value(1000, 150000));
  if (rng.next() < 0.3)
    add(
      "int-other",
      rng.pick(["Interest from income tax refund", "Interest from others"]),
      "Other interest",
      "other",
      value(100, 9000),
    );
  if (rng.next() < 0.5) add("dividend", "Dividend", "Dividend", "other", value(100, 60000));
  if (rng.next() < 0.3) add("rent", "Rent received", "Rent received", "info", value(60000, 400000));
  if (rng.next() < 0.4)
    add("securities", "Sale of securities and units of mutual fund", "", "securities", value(20000, 900000));
  // The portal keeps no fixed order between categories.
  for (let i = rows.length - 1; i > 0; i--) {
    const j = rng.int(0, i);
    [rows[i], rows[j]] = [rows[j]!, rows[i]!];
  }
  return rows;
}

const valueOf = (row: IncomeRow) => row.accepted ?? row.derived;

/** `total` in `parts` whole-rupee parts that add up to it exactly. */
function split(rng: Rng, total: number, parts: number): number[] {
  const shares = Array.from({ length: parts }, () => rng.int(20, 30));
  const sum = shares.reduce((a, b) => a + b, 0);
  const values = shares.map((share) => Math.floor((total * share) / sum));
  values[parts - 1]! += total - values.reduce((a, b) => a + b, 0);
  return values;
}

export function composeStatement(rng: Rng, index: number, kind: "ais" | "tis"): Composed {
  const fy = rng.pick([2023, 2024, 2025]);
  const style = rng.pick(MONEY_STYLES);
  const fmt = (value: number) => money(value, style);
  const tanStyle = rng.pick(["own", "after"] as const);
  const sectionStyle = rng.pick(["bare", "tds", "section"] as const);
  const rows = deductors(rng, sectionStyle);
  const salaryPaid = rows.filter((row) => row.section === "192").reduce((sum, row) => sum + row.paid, 0);
  const withSalaryRow = kind === "tis" ? rng.next() < 0.8 : rng.next() < 0.3;
  const income = incomeRows(rng, withSalaryRow, salaryPaid);
  const withTdsTable = kind === "ais" || rng.next() < 0.4;
  const repeatHeading = rng.next() < 0.5;
  const person = rng.pick(PEOPLE);
  const layout = new Layout();
  const title = kind === "ais" ? "Annual Information Statement (AIS)" : "Taxpayer Information Summary (TIS)";
  const furniture = (page: Layout) => {
    page.text(40, `${title}  PAN ${pan(rng)}`, 7);
    page.right(555, `Page ${page.pages.length}`, 7);
    page.down(18);
  };

  layout.text(200, title, 12);
  layout.down(16);
  if (rng.next() < 0.5) {
    layout.text(40, "Financial Year");
    layout.text(130, yearRange(fy));
    layout.text(300, "Assessment Year");
    layout.text(400, yearRange(fy + 1));
  } else {
    layout.text(40, "Assessment Year");
    layout.text(130, yearRange(fy + 1));
  }
  layout.down(14);
  layout.text(40, `Name  ${person}`);
  layout.text(300, `Date of Birth  ${rng.pick(PORTAL_PASSWORD_DOB).replace(/^(\d\d)(\d\d)(\d{4})$/, "$1/$2/$3")}`);
  layout.down(24);

  const gap = rng.pick([11, 13, 15]);
  // The portal's own AIS: a summary line per source, then its payments quarter by quarter.
  const portalLayout = kind === "ais" && rng.next() < 0.45;
  if (withTdsTable && portalLayout) {
    layout.text(40, "Part B1 - Information relating to tax deducted or collected at source", 9);
    layout.down(16);
    layout.text(40, "Sr.");
    layout.text(70, "Information Code");
    layout.text(150, "Information Description");
    layout.text(285, "Information Source");
    layout.text(478, "Count");
    layout.text(510, "Amount");
    layout.down(gap + 2);
    const DESCRIPTIONS: Record<string, string> = {
      "192": "Salary received (Section 192)",
      "194A": "Interest on deposits (194A)",
      "194": "Dividend (Section 194)",
    };
    rows.forEach((row, i) => {
      row.name = row.name.slice(0, 18).trim();
      const quarters = rng.int(1, 4);
      const paidParts = split(rng, row.paid, quarters);
      const taxParts = split(rng, row.tax, quarters);
      layout.room(gap * (quarters + 3) + 20, furniture);
      layout.text(40, String(i + 1));
      layout.text(70, `TDS-${row.section}`);
      layout.text(150, DESCRIPTIONS[row.section] ?? `Section ${row.section}`);
      layout.text(285, `${row.name} (${row.tan})`);
      layout.right(500, String(quarters));
      layout.right(555, fmt(row.paid));
      layout.down(gap + 2);
      layout.text(60, "Sr.");
      layout.text(90, "Quarter");
      layout.text(170, "Date of credit");
      layout.text(250, "Amount paid/credited");
      layout.text(345, "TDS deducted");
      layout.text(420, "TDS deposited");
      layout.text(500, "Status");
      layout.down(gap);
      for (let q = 0; q < quarters; q++) {
        layout.text(60, String(q + 1));
        layout.text(90, ["Q1(Apr-Jun)", "Q2(Jul-Sep)", "Q3(Oct-Dec)", "Q4(Jan-Mar)"][q]!);
        layout.text(170, `${["30-Jun", "30-Sep", "31-Dec", "31-Mar"][q]}-${q === 3 ? fy + 1 : fy}`);
        layout.right(330, fmt(paidParts[q]!));
        layout.right(397, fmt(taxParts[q]!));
        layout.right(475, fmt(taxParts[q]!));
        layout.text(500, "Active");
        layout.down(gap);
      }
      layout.down(8);
    });
    layout.down(18);
  } else if (withTdsTable) {
    layout.text(
      40,
      kind === "ais" ? "Part B1 - Information relating to tax deducted or collected at source" : "TDS/TCS Information",
      9,
    );
    layout.down(16);
    const cols = rng.pick([
      { sr: 40, name: 60, tan: 200, section: 265, paid: 330, tax: 420, deposited: 500 },
      { sr: 40, name: 60, tan: 200, section: 265, paid: 405, tax: 330, deposited: 500 },
    ]);
    const heading = () => {
      layout.text(cols.sr, "Sr.");
      layout.text(cols.name, "Name of Deductor");
      if (tanStyle === "own") layout.text(cols.tan, "TAN of Deductor");
      layout.text(cols.section, "Section");
      layout.text(cols.paid, rng.pick(["Amount Paid/Credited", "Amount paid/credited"]));
      layout.text(cols.tax, rng.pick(["Tax Deducted", "TDS Deducted"]));
      layout.text(cols.deposited, "TDS Deposited");
      layout.down(gap + 2);
    };
    heading();
    const breakAt = rows.length > 1 && rng.next() < 0.5 ? rng.int(1, rows.length - 1) : -1;
    const wrapNames = rng.next() < 0.3;
    // The name as printed on the row's first line, and what a second line carries.
    const printedName = (row: Deductor) => {
      if (wrapNames && tanStyle === "own") {
        const words = row.name.split(" ");
        row.rest = words.slice(2).join(" ");
        return words.slice(0, 2).join(" ");
      }
      const room = tanStyle === "after" ? 34 - row.tan.length - 3 : 24;
      return row.name.slice(0, room).trim();
    };
    rows.forEach((row, i) => {
      row.name = printedName(row);
      if (i === breakAt) {
        layout.newPage(furniture);
        if (repeatHeading) heading();
      }
      layout.text(cols.sr, String(i + 1));
      if (wrapNames && tanStyle === "own") {
        // A long name takes two lines; the amounts sit on the second, below the TAN.
        layout.text(cols.name, row.name);
        layout.text(cols.tan, row.tan);
        layout.down(10);
        layout.text(cols.name, row.rest ?? "");
      } else if (tanStyle === "after") {
        layout.text(cols.name, `${row.name} (${row.tan})`);
      } else {
        layout.text(cols.name, row.name);
        layout.text(cols.tan, row.tan);
      }
      layout.text(cols.section, row.printedSection);
      layout.right(cols.paid + 60, fmt(row.paid));
      layout.right(cols.tax + 55, fmt(row.tax));
      layout.right(cols.deposited + 55, fmt(row.tax));
      layout.down(gap);
    });
    layout.down(18);
  }

  layout.room(60, furniture);
  layout.text(
    40,
    kind === "ais" ? "Part B2 - Information relating to specified financial transactions" : "Information summary",
    9,
  );
  layout.down(16);
  const order = rng.pick([
    ["processed", "derived", "accepted"],
    ["processed", "accepted", "derived"],
  ] as const);
  const xs = rng.pick([
    [300, 390, 480],
    [320, 410, 500],
  ]);
  const withColumns = kind === "tis" || rng.next() < 0.5;
  layout.text(40, "Sr.");
  layout.text(60, "Information Category");
  const twoLineHeadings = withColumns && rng.next() < 0.4;
  if (withColumns)
    order.forEach((name, i) =>
      layout.text(xs[i]!, `${name[0]!.toUpperCase()}${name.slice(1)}${twoLineHeadings ? "" : " Value"}`),
    );
  else layout.text(480, "Amount");
  if (twoLineHeadings) {
    layout.down(9);
    order.forEach((_, i) => layout.text(xs[i]!, "Value"));
  }
  layout.down(gap + 2);
  income.forEach((row, i) => {
    layout.room(gap + 10, furniture);
    layout.text(40, String(i + 1));
    layout.text(60, row.category);
    if (withColumns) {
      order.forEach((name, j) => {
        const value = row[name];
        if (value !== undefined) layout.right(xs[j]! + 60, fmt(value));
        else layout.right(xs[j]! + 60, "-");
      });
    } else {
      layout.right(530, fmt(valueOf(row)));
    }
    layout.down(gap);
  });
  layout.down(16);
  layout.text(40, "Values are as reported by the sources and may be revised on feedback.", 7);

  // ---- the reading it must give ----
  const figures: TaxFigure[] = [];
  let other = 0;
  for (const row of income) {
    if (row.kind === "securities") continue;
    const amount = valueOf(row);
    figures.push({
      id: row.id,
      label: row.label,
      amount,
      ...(row.kind === "salary" ? { target: { kind: "year", field: "salary" } } : {}),
    });
    if (row.kind === "other") other += amount;
  }
  if (other > 0)
    figures.push({
      id: "other",
      label: "Interest and dividend (sum of the rows above)",
      amount: cents(other),
      target: { kind: "year", field: "otherIncome" },
    });
  const counted = withTdsTable ? rows : [];
  const salaryRowRead = income.some((row) => row.kind === "salary");
  const paid192 = counted.filter((row) => row.section === "192").reduce((sum, row) => sum + row.paid, 0);
  if (!salaryRowRead && paid192 > 0)
    figures.unshift({
      id: "salary",
      label: "Salary (TDS section 192)",
      amount: paid192,
      target: { kind: "year", field: "salary" },
    });
  const taxSum = counted.reduce((sum, row) => sum + row.tax, 0);
  if (counted.length > 0 && taxSum > 0)
    figures.push({
      id: "tds",
      label: "Tax deducted at source, all deductors",
      amount: cents(taxSum),
      target: { kind: "year", field: "tdsProjected" },
    });
  const sold = income.find((row) => row.kind === "securities");
  const truth: TaxDocResult = {
    kind,
    kindLabel: kind === "ais" ? "AIS" : "TIS",
    yearStart: fy,
    figures,
    statement: {
      deductors: counted.map(({ name, tan: code, section, paid, tax }) => ({ name, tan: code, section, paid, tax })),
      ...(sold ? { securitiesSold: valueOf(sold) } : {}),
    },
  };
  return { name: `${kind}-${String(index).padStart(2, "0")}`, pages: layout.pages, truth };
}

export { PORTAL_PASSWORD_DOB };
