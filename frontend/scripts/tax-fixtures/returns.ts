// The filed return as the portal prints it (schedule codes and row numerals in cells of their
// own or glued to the label, claimed and eligible columns for deductions), and its
// acknowledgement.
import type { TaxDocResult, TaxFigure, TaxTarget } from "../../src/import/parsers/tax/types";
import { Layout, MONEY_STYLES, PEOPLE, type Rng, cents, money, pan, wrap, yearRange } from "./sheet";
import type { Composed } from "./types";

interface Row {
  code?: string;
  label: string;
  amounts: number[];
}

const year = (field: "salary" | "otherIncome" | "tdsProjected" | "advancePaid"): TaxTarget => ({ kind: "year", field });
const section = (name: string): TaxTarget => ({ kind: "deduction", section: name });

function header(layout: Layout, rng: Rng, ay: number, title: string) {
  layout.text(200, title, 11);
  layout.down(14);
  layout.text(150, "[For individuals being a resident having total income upto Rs.50 lakh]", 7);
  layout.down(12);
  layout.text(150, "(Please see rule 12 of the Income-tax Rules, 1962)", 7);
  layout.down(16);
  if (rng.next() < 0.5) {
    layout.text(40, "Assessment Year");
    layout.text(200, yearRange(ay));
  } else {
    layout.text(400, "Assessment Year");
    layout.down(10);
    layout.text(400, yearRange(ay, rng.pick(["short", "long"] as const)));
  }
  layout.down(14);
  layout.text(40, `Name: ${rng.pick(PEOPLE)}`);
  layout.text(300, `PAN: ${pan(rng)}`);
  layout.down(22);
}

export function composeItr(rng: Rng, index: number): Composed {
  const fy = rng.pick([2023, 2024, 2025]);
  const style = rng.pick(MONEY_STYLES);
  const fmt = (value: number) => money(value, style);
  const layout = new Layout();
  header(layout, rng, fy + 1, rng.pick(["INDIAN INCOME TAX RETURN", "Indian Income Tax Return ITR-1 SAHAJ"]));
  const old = rng.next() < 0.5;

  const gross = rng.int(6, 50) * 25000 + rng.int(0, 99) * 10;
  const exempt = old && rng.next() < 0.5 ? rng.int(10, 120) * 1000 : 0;
  const net = gross - exempt;
  const standard = !old && fy >= 2024 ? 75000 : 50000;
  const savings = rng.next() < 0.7 ? rng.int(500, 30000) : 0;
  const deposits = rng.next() < 0.5 ? rng.int(1000, 90000) : 0;
  const otherSources = savings + deposits;
  const grossTotal = net - standard + otherSources;
  const d80c = old ? rng.int(0, 120) * 1000 : 0;
  const d80ccc = old && rng.next() < 0.2 ? rng.int(1, 20) * 1000 : 0;
  const d80ccd1 = old && rng.next() < 0.4 ? rng.int(1, 30) * 1000 : 0;
  const d80ccd1b = old && rng.next() < 0.4 ? rng.int(5, 50) * 1000 : 0;
  const d80ccd2 = rng.next() < 0.3 ? rng.int(10, 80) * 1000 : 0;
  const d80d = old && rng.next() < 0.6 ? rng.int(5, 25) * 1000 : 0;
  const d80e = old && rng.next() < 0.2 ? rng.int(5, 40) * 1000 : 0;
  const d80g = old && rng.next() < 0.2 ? rng.int(1, 20) * 1000 : 0;
  const d80tta = old ? Math.min(savings, 10000) : 0;
  const totalDeductions = Math.min(150000, d80c + d80ccc + d80ccd1) + d80ccd1b + d80ccd2 + d80d + d80e + d80g + d80tta;
  const taxable = Math.max(0, grossTotal - totalDeductions);
  const tax = Math.round(Math.max(0, taxable - 700000) * 0.13);
  const tds = Math.max(0, tax - rng.int(0, 30) * 1000);
  const advance = rng.next() < 0.4 ? rng.int(1, 20) * 1000 : 0;
  const selfAssessment = rng.next() < 0.3 ? rng.int(1, 15) * 1000 : 0;
  const paid = tds + advance + selfAssessment;
  const due = Math.max(0, tax - paid);
  const refund = Math.max(0, paid - tax);

  const glued = rng.next() < 0.5;
  // Some printers set a wrapped label's amounts beside its last line.
  const amountsOnLast = rng.next() < 0.4;
  const gap = rng.pick([10, 12, 14]);
  const amountX = rng.pick([470, 500, 540]);
  const claimedX = amountX - rng.pick([80, 100]);
  const row = (r: Row) => {
    const label = glued && r.code ? `${r.code} ${r.label}` : r.label;
    const lines = wrap(label, rng.pick([250, 300]), 8);
    layout.room(lines.length * 10 + gap);
    lines.forEach((text, i) => {
      if (i === 0 && !glued && r.code) layout.text(40, r.code);
      layout.text(glued ? 40 : 70, text);
      if (i === (amountsOnLast ? lines.length - 1 : 0)) {
        if (r.amounts.length === 2) {
          layout.right(claimedX, fmt(r.amounts[0]!));
          layout.right(amountX, fmt(r.amounts[1]!));
        } else if (r.amounts.length === 1) {
          layout.right(amountX, fmt(r.amounts[0]!));
        }
      }
      layout.down(i === lines.length - 1 ? gap : 9);
    });
  };
  const heading = (text: string) => {
    layout.room(40);
    layout.down(6);
    layout.text(40, text, 9);
    layout.down(gap + 4);
  };
  const twoPages = rng.next() < 0.5;

  heading("PART A GENERAL INFORMATION");
  row({
    label: `Filed u/s 139(1) on or before due date, ${old ? "opting out of" : "under"} the new tax regime`,
    amounts: [],
  });
  heading("PART B GROSS TOTAL INCOME");
  row({ code: "B1", label: "i Gross Salary (ia + ib + ic + id + ie)", amounts: [gross] });
  row({ code: "ii", label: "Less allowances to the extent exempt u/s 10", amounts: [exempt] });
  row({
    code: "iii",
    label: rng.pick(["Net Salary (i - ii)", "Net Salary (i – ii)".replace("–", "-")]),
    amounts: [net],
  });
  row({ code: "iv", label: "Deductions u/s 16 (iva + ivb + ivc)", amounts: [standard] });
  row({ code: "iva", label: "Standard deduction u/s 16(ia)", amounts: [standard] });
  row({ code: "v", label: "Income chargeable under the head Salaries (iii - iv)", amounts: [net - standard] });
  row({ code: "B3", label: "Income from Other Sources", amounts: [otherSources] });
  row({ code: "a", label: "Interest from Saving Account", amounts: [savings] });
  row({ code: "b", label: "Interest from Deposit (Bank/Post Office/Cooperative Society)", amounts: [deposits] });
  row({ code: "B4", label: "Gross Total Income (B1+B2+B3)", amounts: [grossTotal] });
  if (twoPages) layout.newPage();
  heading("PART C DEDUCTIONS AND TAXABLE TOTAL INCOME");
  const both = (value: number) => [value, value];
  row({
    label: "80C - Life insurance premia, deferred annuity, contributions to provident fund, etc.",
    amounts: both(d80c),
  });
  row({ label: "80CCC - Contribution to certain pension funds", amounts: both(d80ccc) });
  row({ label: "80CCD(1) - Contribution to pension scheme of Central Government", amounts: both(d80ccd1) });
  row({ label: "80CCD(1B) - Contribution to pension scheme of Central Government", amounts: both(d80ccd1b) });
  row({ label: "80CCD(2) - Contribution to pension scheme of Central Government by employer", amounts: both(d80ccd2) });
  row({
    label: rng.pick([
      "80D Deduction in respect of health insurance premia",
      "80D - Deduction in respect of health insurance premia",
    ]),
    amounts: both(d80d),
  });
  row({ label: "80E - Interest on loan taken for higher education", amounts: both(d80e) });
  row({ label: "80G - Donations to certain funds, charitable institutions, etc.", amounts: both(d80g) });
  row({ label: "80TTA - Interest on deposits in savings account", amounts: both(d80tta) });
  row({ code: "C1", label: "Total deductions", amounts: both(totalDeductions) });
  row({ code: "C2", label: "Total Income (B4 - C1)", amounts: [taxable] });
  heading("PART D COMPUTATION OF TAX PAYABLE");
  row({ code: "D1", label: "Tax payable on total income", amounts: [tax] });
  row({ code: "D5", label: "Total Tax, & Cess (D3+D4)", amounts: [tax] });
  row({ code: "D11", label: "Total Taxes Paid", amounts: [paid] });
  row({ code: "D13", label: "Tax Payable (D10 - D11)", amounts: [due] });
  row({ code: "D14", label: "Refund (D11 - D10)", amounts: [refund] });
  heading("SCHEDULE IT - DETAILS OF ADVANCE TAX AND SELF-ASSESSMENT TAX PAYMENTS");
  row({ label: "Total Advance Tax paid", amounts: [advance] });
  row({ label: "Total Self-Assessment tax paid", amounts: [selfAssessment] });
  heading("SCHEDULE TDS - DETAILS OF TDS");
  row({ label: "Total TDS claimed", amounts: [tds] });

  const figures: TaxFigure[] = [];
  const push = (id: string, label: string, amount: number, target?: TaxTarget) => {
    if (amount !== 0) figures.push({ id, label, amount, ...(target ? { target } : {}) });
  };
  push("salary", "Net salary (before standard deduction)", net, year("salary"));
  push("other", "Income from other sources", otherSources, year("otherIncome"));
  push("std", "Standard deduction", standard);
  push("80ccd1b", "Section 80CCD(1B)", d80ccd1b, section("80CCD(1B)"));
  push("80ccd2", "Section 80CCD(2), employer NPS", d80ccd2, section("80CCD(2)"));
  push("80d", "Section 80D", d80d, section("80D"));
  push("80e", "Section 80E", d80e, section("80E"));
  push("80g", "Section 80G", d80g, section("80G"));
  push("80tta", "Section 80TTA", d80tta, section("80TTA"));
  push("totded", "Total deductions (Chapter VI-A)", totalDeductions);
  push("taxable", "Total income", taxable);
  push("tax", "Total tax and cess", tax);
  push("adv", "Advance tax paid", advance, year("advancePaid"));
  push("sat", "Self-assessment tax paid (not counted as advance tax)", selfAssessment);
  push("tds", "TDS claimed", tds, year("tdsProjected"));
  push("paid", "Total taxes paid", paid);
  push("refund", "Refund", refund);
  push("due", "Tax payable", due);
  const combined = cents(d80c + d80ccc + d80ccd1);
  if (combined !== 0) {
    figures.splice(Math.min(2, figures.length), 0, {
      id: "80c",
      label: "Section 80C (with 80CCC and 80CCD(1))",
      amount: combined,
      target: section("80C"),
    });
  }
  push("int-fd", "Interest from deposits", deposits);
  push("int-sb", "Interest from savings account", savings);

  const truth: TaxDocResult = { kind: "itr", kindLabel: "ITR form", yearStart: fy, figures };
  return { name: `itr-${String(index).padStart(2, "0")}`, pages: layout.pages, truth };
}

export function composeAcknowledgement(rng: Rng, index: number): Composed {
  const fy = rng.pick([2023, 2024, 2025]);
  const style = rng.pick(MONEY_STYLES);
  const fmt = (value: number) => money(value, style);
  const layout = new Layout();
  layout.text(
    150,
    rng.pick(["INDIAN INCOME TAX RETURN ACKNOWLEDGEMENT", "Indian Income Tax Return Acknowledgement"]),
    11,
  );
  layout.down(14);
  layout.text(120, "[Where the data of the Return of Income in Form ITR-1 (SAHAJ) transmitted electronically]", 7);
  layout.down(18);
  layout.text(40, "Assessment Year");
  layout.text(150, yearRange(fy + 1));
  layout.down(14);
  layout.text(40, `PAN  ${pan(rng)}`);
  layout.text(300, `Name  ${rng.pick(PEOPLE)}`);
  layout.down(14);
  layout.text(40, `Acknowledgement Number : ${rng.digits(15)}`);
  layout.text(300, `Date of filing : 2${rng.int(0, 9)}-Jul-${fy + 1}`);
  layout.down(24);
  const total = rng.int(4, 40) * 25000;
  const net = Math.round(Math.max(0, total - 700000) * 0.12);
  const interest = rng.next() < 0.3 ? rng.int(1, 30) * 100 : 0;
  const all = net + interest;
  const paid = Math.max(0, all - rng.int(-20, 20) * 500);
  const gap = rng.pick([10, 13, 16]);
  const amountX = rng.pick([480, 520, 550]);
  const numbered = rng.next() < 0.5;
  const rows: [string, number][] = [
    ["Total Income", total],
    ["Book Profit under MAT, where applicable", 0],
    ["Net tax payable", net],
    ["Interest and Fee Payable", interest],
    ["Total tax, interest and Fee payable", all],
    ["Taxes Paid", paid],
    ["(+) Tax Payable /(-) Refundable", all - paid],
  ];
  rows.forEach(([label, value], i) => {
    if (numbered) layout.text(40, String(i + 1));
    layout.text(numbered ? 60 : 40, label);
    layout.right(amountX, fmt(value));
    layout.down(gap);
  });
  layout.down(20);
  layout.text(40, "This return has been digitally signed.", 7);
  const figures: TaxFigure[] = [];
  const push = (id: string, label: string, amount: number) => {
    if (amount !== 0) figures.push({ id, label, amount });
  };
  push("taxable", "Total income", total);
  push("net", "Net tax payable", net);
  push("total", "Total tax, interest and fee payable", all);
  push("paid", "Taxes paid", paid);
  return {
    name: `itr-ack-${String(index).padStart(2, "0")}`,
    pages: layout.pages,
    truth: { kind: "itr-ack", kindLabel: "ITR acknowledgement", yearStart: fy, figures },
  };
}
