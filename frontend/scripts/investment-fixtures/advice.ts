// Fixed deposit advices and receipts as PDFs: a letterhead in capitals or not, the values
// beside their labels in one text item or the next, in two pairs to a line, or in a row under
// a row of labels; the maturity date printed or left to the tenure; customer details between.
import type { DepositAdvice } from "../../src/import/parsers/investment";
import { type Rng, addDays, dates, money } from "../statement-fixtures/data";
import { type PdfText, writePdf } from "../statement-fixtures/pdf";
import { BANKS, PEOPLE } from "./vocab";

const LABELS = {
  principal: ["Principal Amount", "Deposit Amount", "Amount of Deposit", "FD Amount", "Amount Deposited", "Principal"],
  startDate: [
    "Deposit Date",
    "Date of Deposit",
    "Start Date",
    "Value Date",
    "Opening Date",
    "Date of Opening",
    "Effective Date",
    "Issue Date",
    "Booking Date",
  ],
  maturityDate: ["Maturity Date", "Date of Maturity", "Matures on", "Due Date"],
  maturityAmount: [
    "Maturity Amount",
    "Maturity Value",
    "Amount on Maturity",
    "Amount payable at Maturity",
    "Maturity Amt",
  ],
  rate: ["Rate of Interest", "Interest Rate", "ROI"],
  tenure: ["Tenure", "Period", "Term"],
};

const MONTH_NAMES = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];
const DATE_FORMS: ((iso: string) => string)[] = [
  (iso) => dates.ddMonYyyy(iso),
  (iso) => dates.ddmmyyyy(iso),
  (iso) => dates.ddmmyyyy(iso, "."),
  (iso) => dates.ddmmyyyy(iso, "-"),
  (iso) => dates.dMonYyyy(iso),
  (iso) => {
    const [y, m, d] = iso.split("-").map(Number) as [number, number, number];
    return `${MONTH_NAMES[m - 1]} ${d}, ${y}`;
  },
];

function addMonths(iso: string, months: number, days: number): string {
  const [y, m, d] = iso.split("-").map(Number) as [number, number, number];
  return new Date(Date.UTC(y, m - 1 + months, d + days)).toISOString().slice(0, 10);
}

export interface AdviceDoc {
  bytes: Uint8Array;
  truth: DepositAdvice;
}

export function depositAdvice(rng: Rng): AdviceDoc {
  const bank = rng.pick(BANKS);
  const principal =
    rng.pick([10000, 25000, 50000, 100000, 150000, 200000, 500000]) + (rng.next() < 0.3 ? rng.int(1, 99) * 100 : 0);
  const start = addDays("2023-01-01", rng.int(0, 900));
  const rate = rng.pick([5.5, 6.25, 6.8, 7, 7.1, 7.25, 7.5, 7.75, 8.05, 8.4]);
  const tenure = rng.pick([
    { text: "1 Year", months: 12, days: 0 },
    { text: "18 Months", months: 18, days: 0 },
    { text: "1 Year 6 Months", months: 18, days: 0 },
    { text: "2 Years", months: 24, days: 0 },
    { text: "444 Days", months: 0, days: 444 },
    { text: "3 Yrs", months: 36, days: 0 },
    { text: "1 Yr 3 Mths", months: 15, days: 0 },
    { text: "5 Years", months: 60, days: 0 },
  ]);
  const maturity = addMonths(start, tenure.months, tenure.days);
  const maturityAmount =
    Math.round(principal * (1 + (rate / 100) * (tenure.months / 12 + tenure.days / 365)) * 100) / 100;
  const printMaturityDate = rng.next() < 0.75;
  // Without its date, the advice still names the maturity by its amount.
  const printMaturityAmount = !printMaturityDate || rng.next() < 0.8;
  const date = rng.pick(DATE_FORMS);
  const amountText = (value: number) => {
    const body = money(value, rng.pick(["indian", "indian", "western", "none"] as const));
    return `${rng.pick(["Rs. ", "Rs.", "INR ", "Rs ", ""])}${rng.next() < 0.3 ? body.replace(/\.00$/, "") : body}`;
  };
  const rateText = `${rng.next() < 0.5 ? String(rate) : rate.toFixed(2)}${rng.pick(["%", " %", "% p.a.", " % p.a.", "% per annum"])}`;

  const pairs: [string, string][] = [
    [rng.pick(LABELS.principal), amountText(principal)],
    [rng.pick(LABELS.startDate), date(start)],
    [rng.pick(LABELS.rate), rateText],
    [rng.pick(LABELS.tenure), tenure.text],
  ];
  if (printMaturityDate) pairs.push([rng.pick(LABELS.maturityDate), date(maturity)]);
  if (printMaturityAmount) pairs.push([rng.pick(LABELS.maturityAmount), amountText(maturityAmount)]);
  // The principal comes first on nearly every advice; the rest in any order.
  for (let i = pairs.length - 1; i > 1; i--) {
    const j = rng.int(1, i);
    [pairs[i], pairs[j]] = [pairs[j]!, pairs[i]!];
  }

  const items: PdfText[] = [];
  let y = 800;
  const line = (...cells: [number, string, number?][]) => {
    for (const [x, text, size] of cells) items.push({ x, y, size: size ?? 10, text });
    y -= rng.pick([16, 18, 20]);
  };
  const shout = rng.next() < 0.4;
  line([40, shout ? bank.toUpperCase() : bank, 14]);
  if (rng.next() < 0.5)
    line([
      40,
      `${rng.pick(["Main Branch", "MG Road Branch", "Civil Lines Branch"])}, IFSC ${bank.slice(0, 4).toUpperCase()}0001234`,
    ]);
  line([
    40,
    rng.pick(["FIXED DEPOSIT ADVICE", "Fixed Deposit Receipt", "Term Deposit Advice", "Deposit Receipt - FD"]),
    12,
  ]);
  y -= 10;
  line([40, `Customer Name: ${rng.pick(PEOPLE)}`]);
  line([40, `Account No: XXXXXXXX${rng.digits(4)}`]);
  if (rng.next() < 0.5) line([40, "Nominee: Registered"]);
  y -= 6;

  const layout = rng.pick(["inline", "cells", "pairs", "grid"] as const);
  if (layout === "inline") {
    for (const [label, value] of pairs) line([40, `${label}${rng.pick([": ", " : ", " - ", ":  "])}${value}`]);
  } else if (layout === "cells") {
    for (const [label, value] of pairs)
      line([40, label], [230, `${rng.pick([":", ""])}${value}`.replace(/^:/, rng.next() < 0.5 ? ": " : "")]);
  } else if (layout === "pairs") {
    for (let i = 0; i < pairs.length; i += 2) {
      const cells: [number, string][] = [
        [40, pairs[i]![0]],
        [170, pairs[i]![1]],
      ];
      if (pairs[i + 1]) cells.push([320, pairs[i + 1]![0]], [450, pairs[i + 1]![1]]);
      line(...cells);
    }
  } else {
    for (let i = 0; i < pairs.length; i += 3) {
      const group = pairs.slice(i, i + 3);
      line(...group.map(([label], k): [number, string] => [40 + k * 180, label]));
      y += 6;
      line(...group.map(([, value], k): [number, string] => [40 + k * 180, value]));
      y -= 4;
    }
  }
  y -= 10;
  line([40, rng.pick(["Interest Payout: On Maturity", "Interest payable: Quarterly", "Auto renewal: Yes"])]);
  line([40, "This is a computer generated advice and needs no signature."]);

  const truth: DepositAdvice = { bank, principal, startDate: start, maturityDate: maturity, interestRate: rate };
  if (printMaturityAmount) truth.maturityAmount = maturityAmount;
  return { bytes: writePdf([items]), truth };
}
