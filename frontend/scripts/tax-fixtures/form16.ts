// Form 16 as TRACES prints Part A and employers print Part B: quarter tables, annexure rows with
// their amounts in one of two or three columns, item marks in cells of their own or glued to
// the label, labels wrapped over lines, one to three pages.
import type { TaxDocResult, TaxFigure } from "../../src/import/parsers/tax/types";
import {
  EMPLOYERS,
  Layout,
  MONEY_STYLES,
  PEOPLE,
  type Rng,
  cents,
  money,
  pan,
  receipt,
  tan,
  wrap,
  yearRange,
} from "./sheet";
import type { Composed } from "./types";

interface PartBRow {
  mark?: string;
  label: string;
  /** Column 0, 1 or 2 from the left; several amounts for Chapter VI-A rows. */
  amounts: [number, number][];
}

export function composeForm16(rng: Rng, index: number): Composed {
  const year = rng.pick([2022, 2023, 2024, 2025]);
  const parts = rng.pick(["AB", "AB", "AB", "A", "B", "B"] as const);
  const regime = rng.pick(["new", "old"] as const);
  const style = rng.pick(MONEY_STYLES);
  const fmt = (value: number) => money(value, style);
  const employer = rng.pick(EMPLOYERS);
  const employee = rng.pick(PEOPLE);
  const layout = new Layout();
  const furniture = (page: Layout) => {
    page.text(40, `Certificate Number: ${receipt(rng)}`, 7);
    page.right(555, `Page ${page.pages.length}`, 7);
    page.down(18);
  };

  // ---- the year's money ----
  const salary17_1 = rng.int(8, 60) * 25000 + rng.int(0, 40) * 100;
  const perquisites = rng.next() < 0.3 ? rng.int(1, 40) * 1000 : 0;
  const hra = regime === "old" && rng.next() < 0.6 ? rng.int(20, 180) * 1000 : 0;
  const otherEmployer = rng.next() < 0.25 ? rng.int(2, 30) * 10000 : 0;
  const current = salary17_1 + perquisites - hra;
  const standard = regime === "new" && year >= 2024 ? 75000 : 50000;
  const professionalTax = regime === "old" && rng.next() < 0.5 ? 2400 : 0;
  const otherIncome = rng.next() < 0.4 ? rng.int(1, 60) * 1000 : 0;
  const chargeable = current + otherEmployer - standard - professionalTax;
  const old = regime === "old";
  const d80cGross = old ? rng.int(0, 220) * 1000 : 0;
  const d80ccd1 = old && rng.next() < 0.3 ? rng.int(1, 30) * 1000 : 0;
  const d80c = Math.min(150000, d80cGross + d80ccd1);
  const d80ccd1b = old && rng.next() < 0.4 ? rng.int(5, 50) * 1000 : 0;
  const d80ccd2 = rng.next() < 0.3 ? rng.int(10, 90) * 1000 : 0;
  const d80d = old && rng.next() < 0.6 ? rng.int(5, 25) * 1000 : 0;
  const d80e = old && rng.next() < 0.2 ? rng.int(10, 60) * 1000 : 0;
  const d80g = old && rng.next() < 0.2 ? rng.int(1, 20) * 1000 : 0;
  const d80tta = old && rng.next() < 0.4 ? rng.int(1, 10) * 1000 : 0;
  const chapterVIA = d80c + d80ccd1b + d80ccd2 + d80d + d80e + d80g + d80tta;
  const grossTotal = chargeable + otherIncome;
  const taxable = Math.max(0, grossTotal - chapterVIA);
  const taxOnIncome = Math.round(Math.max(0, taxable - 600000) * 0.14);
  const rebate = taxable <= (year >= 2025 ? 1200000 : 700000) ? taxOnIncome : 0;
  const cess = Math.round((taxOnIncome - rebate) * 0.04);
  const payable = taxOnIncome - rebate + cess;

  // Quarterly deduction: a mid-year joiner has no first quarter.
  const quarters = rng.next() < 0.2 ? ["Q2", "Q3", "Q4"] : ["Q1", "Q2", "Q3", "Q4"];
  const paidShares = quarters.map(() => rng.int(20, 30));
  const shareSum = paidShares.reduce((a, b) => a + b, 0);
  const paid = paidShares.map((share) => Math.round((salary17_1 * share) / shareSum));
  paid[paid.length - 1]! += salary17_1 - paid.reduce((a, b) => a + b, 0);
  const deducted = paid.map((value) => Math.round((payable * value) / salary17_1));
  deducted[deducted.length - 1]! += payable - deducted.reduce((a, b) => a + b, 0);
  const withTotalRow = parts !== "A" || rng.next() < 0.8;

  const figures: TaxFigure[] = [];
  const push = (figure: TaxFigure) => {
    if (figure.amount !== 0) figures.push(figure);
  };
  let regimeTruth: "new" | "old" | undefined;

  // ---- Part A ----
  if (parts.includes("A")) {
    layout.text(250, "FORM NO. 16", 11);
    layout.down(14);
    layout.text(245, "[See rule 31(1)(a)]", 8);
    layout.down(14);
    layout.text(280, "PART A", 10);
    layout.down(16);
    for (const line of wrap(
      "Certificate under Section 203 of the Income-tax Act, 1961 for tax deducted at source on salary paid to an employee under section 192 or pension/interest income of specified senior citizen under section 194P",
      480,
      8,
    )) {
      layout.text(50, line);
      layout.down(11);
    }
    layout.down(8);
    layout.text(40, "Name and address of the Employer/Specified Bank");
    layout.text(320, "Name and address of the Employee/Specified senior citizen");
    layout.down(12);
    layout.text(40, employer);
    layout.text(320, employee);
    layout.down(20);
    // The assessment year heading is sometimes set on two lines of its cell.
    const twoLineHeading = rng.next() < 0.5;
    layout.text(40, "PAN of the Deductor");
    layout.text(150, "TAN of the Deductor");
    layout.text(260, "PAN of the Employee");
    layout.text(390, twoLineHeading ? "Assessment" : "Assessment Year");
    if (twoLineHeading) {
      layout.down(10);
      layout.text(390, "Year");
    }
    layout.down(12);
    layout.text(40, pan(rng));
    layout.text(150, tan(rng));
    layout.text(260, pan(rng));
    layout.text(390, yearRange(year + 1));
    layout.down(12);
    layout.text(40, "Period with the Employer");
    layout.text(200, `From 01-Apr-${year}`);
    layout.text(300, `To 31-Mar-${year + 1}`);
    layout.down(22);
    layout.text(40, "Summary of amount paid/credited and tax deducted at source thereon in respect of the employee");
    layout.down(14);
    const cols = rng.pick([
      [40, 90, 330, 420, 510],
      [40, 110, 300, 400, 500],
    ] as const);
    const gap = rng.pick([10, 12, 14]);
    layout.text(cols[0], "Quarter(s)");
    layout.text(cols[1], "Receipt Numbers of original");
    layout.text(cols[2], "Amount paid/");
    layout.text(cols[3], "Amount of tax");
    layout.text(cols[4], "Amount of tax");
    layout.down(9);
    layout.text(cols[1], "quarterly statements of TDS");
    layout.text(cols[2], "credited");
    layout.text(cols[3], "deducted (Rs.)");
    layout.text(cols[4], "deposited (Rs.)");
    layout.down(gap + 2);
    const rightAligned = rng.next() < 0.5;
    const amountAt = (col: number, value: number) =>
      rightAligned ? layout.right(col + 75, fmt(value)) : layout.text(col, fmt(value));
    quarters.forEach((quarter, i) => {
      layout.text(cols[0], quarter);
      layout.text(cols[1], receipt(rng));
      amountAt(cols[2], paid[i]!);
      amountAt(cols[3], deducted[i]!);
      amountAt(cols[4], deducted[i]!);
      layout.down(gap);
    });
    if (withTotalRow) {
      layout.text(cols[0], rng.pick(["Total (Rs.)", "Total(Rs.)", "Total (Rs)"]));
      amountAt(cols[2], salary17_1);
      amountAt(cols[3], payable);
      amountAt(cols[4], payable);
      layout.down(gap);
    }
    layout.down(16);
    // The challan table: its total carries one amount and must not be taken for the quarters'.
    layout.room(120, furniture);
    layout.text(40, "II. DETAILS OF TAX DEDUCTED AND DEPOSITED IN THE CENTRAL GOVERNMENT ACCOUNT THROUGH CHALLAN");
    layout.down(14);
    layout.text(40, "Sl. No.");
    layout.text(90, "Tax Deposited in respect of the employee (Rs.)");
    layout.text(300, "BSR Code");
    layout.text(370, "Date on which tax deposited");
    layout.text(480, "Challan Serial No.");
    layout.down(gap + 2);
    quarters.forEach((_, i) => {
      layout.text(40, String(i + 1));
      layout.right(240, fmt(deducted[i]!));
      layout.text(300, rng.digits(7));
      layout.text(370, `07-${String(7 + i * 3).padStart(2, "0")}-${year}`);
      layout.text(480, rng.digits(5));
      layout.down(gap);
    });
    layout.text(40, "Total (Rs.)");
    layout.right(240, fmt(payable));
    layout.down(24);
    if (parts === "AB") layout.newPage(furniture);
  }

  // ---- Part B ----
  if (parts.includes("B")) {
    const heading = parts === "AB" ? 0 : rng.int(0, 2);
    if (heading === 0) {
      layout.text(250, parts === "AB" ? "PART B (Annexure)" : "FORM NO. 16", 10);
      layout.down(14);
      if (parts !== "AB") {
        layout.text(250, "PART B (Annexure)", 10);
        layout.down(14);
      }
    } else if (heading === 1) {
      layout.text(240, "PART B (Annexure)", 10);
      layout.down(14);
      layout.text(40, "Details of Salary Paid and any other income and tax deducted under section 192");
      layout.down(14);
    } else {
      layout.text(230, "FORM 16 - PART B", 10);
      layout.down(14);
      layout.text(40, "Certificate under section 203 of the Income-tax Act, 1961 for tax deducted at source on salary");
      layout.down(14);
    }
    layout.text(40, `Name of the Employer: ${employer}`);
    layout.down(12);
    layout.text(40, `Name of the Employee: ${employee}`);
    layout.down(12);
    if (rng.next() < 0.5) layout.text(40, `Financial Year ${yearRange(year, rng.pick(["short", "long"] as const))}`);
    else layout.text(40, `Assessment Year: ${yearRange(year + 1)}`);
    layout.down(20);

    const cols = rng.pick([
      [370, 450, 530],
      [340, 430, 520],
      [400, 470, 540],
    ] as const);
    const colHeads = rng.next() < 0.5;
    if (colHeads) {
      layout.right(cols[0] + 30, "Rs.");
      layout.right(cols[1] + 30, "Rs.");
      layout.right(cols[2] + 30, "Rs.");
      layout.down(12);
    }
    // Labels wrap short of the first amount column.
    const labelWidth = Math.min(rng.pick([220, 260, 300]), cols[0] - 92);
    const gap = rng.pick([9, 10, 12, 14]);
    const marksApart = rng.next() < 0.5;
    const amountsOnLast = rng.next() < 0.4;
    const optingOut = year >= 2023;
    const rows: PartBRow[] = [
      { mark: "1.", label: "Gross Salary", amounts: [] },
      { mark: "(a)", label: "Salary as per provisions contained in section 17(1)", amounts: [[0, salary17_1]] },
      {
        mark: "(b)",
        label: "Value of perquisites under section 17(2) (as per Form No. 12BA, wherever applicable)",
        amounts: [[0, perquisites]],
      },
      {
        mark: "(c)",
        label: "Profits in lieu of salary under section 17(3) (as per Form No. 12BA, wherever applicable)",
        amounts: [[0, 0]],
      },
      { mark: "(d)", label: "Total", amounts: [[1, salary17_1 + perquisites]] },
      {
        mark: "(e)",
        label: "Reported total amount of salary received from other employer(s)",
        amounts: [[1, otherEmployer]],
      },
      { mark: "2.", label: "Less: Allowances to the extent exempt under section 10", amounts: [] },
      { mark: "(a)", label: "Travel concession or assistance under section 10(5)", amounts: [[0, 0]] },
      { mark: "(b)", label: "House rent allowance under section 10(13A)", amounts: [[0, hra]] },
      { mark: "(h)", label: "Total amount of exemption claimed under section 10", amounts: [[1, hra]] },
      {
        mark: "3.",
        label: "Total amount of salary received from current employer [1(d)-2(h)]",
        amounts: [[1, current]],
      },
      { mark: "4.", label: "Less: Deductions under section 16", amounts: [] },
      { mark: "(a)", label: "Standard deduction under section 16(ia)", amounts: [[0, standard]] },
      { mark: "(c)", label: "Tax on employment under section 16(iii)", amounts: [[0, professionalTax]] },
      {
        mark: "5.",
        label: "Total amount of deductions under section 16 [4(a)+4(b)+4(c)]",
        amounts: [[1, standard + professionalTax]],
      },
      { mark: "6.", label: 'Income chargeable under the head "Salaries" [(3+1(e)-5)]', amounts: [[1, chargeable]] },
      {
        mark: "7.",
        label: "Add: Any other income reported by the employee under as per section 192 (2B)",
        amounts: [],
      },
      { mark: "(b)", label: "Income under the head Other Sources offered for TDS", amounts: [[0, otherIncome]] },
      {
        mark: "8.",
        label: "Total amount of other income reported by the employee [7(a)+7(b)]",
        amounts: [[1, otherIncome]],
      },
      { mark: "9.", label: "Gross total income (6+8)", amounts: [[2, grossTotal]] },
      { mark: "10.", label: "Deductions under Chapter VI-A", amounts: [] },
      {
        mark: "(a)",
        label: "Deduction in respect of life insurance premia, contributions to provident fund etc. under section 80C",
        amounts: [
          [0, d80cGross],
          [1, Math.min(d80cGross, 150000)],
        ],
      },
      {
        mark: "(c)",
        label: "Deduction in respect of contribution by taxpayer to pension scheme under section 80CCD (1)",
        amounts: [
          [0, d80ccd1],
          [1, d80ccd1],
        ],
      },
      {
        mark: "(d)",
        label: "Total deduction under section 80C, 80CCC and 80CCD(1)",
        amounts: [
          [0, d80cGross + d80ccd1],
          [1, d80c],
        ],
      },
      {
        mark: "(e)",
        label: "Deductions in respect of amount paid/deposited to notified pension scheme under section 80CCD (1B)",
        amounts: [
          [0, d80ccd1b],
          [1, d80ccd1b],
        ],
      },
      {
        mark: "(f)",
        label: "Deduction in respect of contribution by Employer to pension scheme under section 80CCD (2)",
        amounts: [
          [0, d80ccd2],
          [1, d80ccd2],
        ],
      },
      {
        mark: "(g)",
        label: "Deduction in respect of health insurance premia under section 80D",
        amounts: [
          [0, d80d],
          [1, d80d],
        ],
      },
      {
        mark: "(h)",
        label: "Deduction in respect of interest on loan taken for higher education under section 80E",
        amounts: [
          [0, d80e],
          [1, d80e],
        ],
      },
      {
        mark: "(j)",
        label:
          "Total Deduction in respect of donations to certain funds, charitable institutions, etc. under section 80G",
        amounts: [
          [0, d80g],
          [1, d80g],
        ],
      },
      {
        mark: "(k)",
        label: "Deduction in respect of interest on deposits in savings account under section 80TTA",
        amounts: [
          [0, d80tta],
          [1, d80tta],
        ],
      },
      { mark: "11.", label: "Aggregate of deductible amount under Chapter VI-A", amounts: [[2, chapterVIA]] },
      { mark: "12.", label: "Total taxable income (9-11)", amounts: [[2, taxable]] },
      { mark: "13.", label: "Tax on total income", amounts: [[2, taxOnIncome]] },
      { mark: "14.", label: "Rebate under section 87A, if applicable", amounts: [[2, rebate]] },
      { mark: "15.", label: "Surcharge, wherever applicable", amounts: [[2, 0]] },
      { mark: "16.", label: "Health and education cess", amounts: [[2, cess]] },
      { mark: "17.", label: "Tax payable (13+15+16-14)", amounts: [[2, payable]] },
      { mark: "18.", label: "Less: Relief under section 89 (attach details)", amounts: [[2, 0]] },
      { mark: "19.", label: "Net tax payable (17-18)", amounts: [[2, payable]] },
    ];
    const taxLine = parts === "B" && rng.next() < 0.6;
    if (taxLine)
      rows.push({
        mark: "20.",
        label: "Tax deducted from salary of the employee under section 192(1)",
        amounts: [[2, payable]],
      });
    const splitAt = rng.next() < 0.5 ? rng.int(12, rows.length - 5) : -1;
    rows.forEach((row, i) => {
      if (i === splitAt) layout.newPage(furniture);
      const markText = row.mark ?? "";
      const labelX = marksApart ? 62 : 40;
      const label = marksApart ? row.label : `${markText} ${row.label}`;
      const lines = wrap(label, labelWidth, 8);
      layout.room(lines.length * 10 + gap, furniture);
      const amountLine = amountsOnLast ? lines.length - 1 : 0;
      lines.forEach((text, j) => {
        if (j === 0 && marksApart) layout.text(40, markText);
        layout.text(labelX, text);
        if (j === amountLine) for (const [col, value] of row.amounts) layout.right(cols[col]! + 30, fmt(value));
        layout.down(j === lines.length - 1 ? gap : 9);
      });
    });
    layout.down(8);
    const answer = regime === "new" ? (optingOut ? "No" : "Yes") : optingOut ? "Yes" : "No";
    if (rng.next() < 0.85) {
      layout.text(
        40,
        optingOut ? "Whether opting out of taxation u/s 115BAC(1A)?" : "Whether opting for taxation u/s 115BAC?",
      );
      layout.text(cols[2], answer);
      regimeTruth = regime;
    }
    layout.down(20);
    layout.text(40, "Verification");
    layout.down(12);
    layout.text(
      40,
      `I, ${employee.split(" ")[0]} (authorised signatory), certify that the information given above is true.`,
    );

    push({
      id: "salary",
      label: "Salary (before standard deduction)",
      amount: cents(current + otherEmployer),
      target: { kind: "year", field: "salary" },
    });
    push({
      id: "other",
      label: "Other income reported to employer",
      amount: otherIncome,
      target: { kind: "year", field: "otherIncome" },
    });
    if (parts === "AB")
      push({
        id: "tds",
        label: "Tax deducted at source (TDS)",
        amount: payable,
        target: { kind: "year", field: "tdsProjected" },
      });
    else if (taxLine)
      push({
        id: "tds",
        label: "Tax deducted at source (TDS)",
        amount: payable,
        target: { kind: "year", field: "tdsProjected" },
      });
    push({ id: "std", label: "Standard deduction", amount: standard });
    push({ id: "hra", label: "HRA exemption (already left out of salary above)", amount: hra });
    push({ id: "80c", label: "Section 80C", amount: d80c, target: { kind: "deduction", section: "80C" } });
    push({
      id: "80ccd1b",
      label: "Section 80CCD(1B)",
      amount: d80ccd1b,
      target: { kind: "deduction", section: "80CCD(1B)" },
    });
    push({
      id: "80ccd2",
      label: "Section 80CCD(2), employer NPS",
      amount: d80ccd2,
      target: { kind: "deduction", section: "80CCD(2)" },
    });
    push({ id: "80d", label: "Section 80D", amount: d80d, target: { kind: "deduction", section: "80D" } });
    push({ id: "80e", label: "Section 80E", amount: d80e, target: { kind: "deduction", section: "80E" } });
    push({ id: "80g", label: "Section 80G", amount: d80g, target: { kind: "deduction", section: "80G" } });
    push({ id: "80tta", label: "Section 80TTA", amount: d80tta, target: { kind: "deduction", section: "80TTA" } });
    push({ id: "taxable", label: "Total taxable income", amount: taxable });
    push({ id: "payable", label: "Tax payable", amount: payable });
  } else {
    if (withTotalRow)
      push({
        id: "salary",
        label: "Salary paid or credited (Part A)",
        amount: salary17_1,
        target: { kind: "year", field: "salary" },
      });
    push({
      id: "tds",
      label: "Tax deducted at source (TDS)",
      amount: withTotalRow ? payable : deducted.reduce((a, b) => a + b, 0),
      target: { kind: "year", field: "tdsProjected" },
    });
  }

  const truth: TaxDocResult = { kind: "form16", kindLabel: "Form 16", yearStart: year, figures };
  if (regimeTruth) truth.regime = regimeTruth;
  return { name: `form16-${String(index).padStart(2, "0")}-${parts.toLowerCase()}`, pages: layout.pages, truth };
}
