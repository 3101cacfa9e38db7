// The payslips' data: who pays whom, for which month, and every earning and deduction line
// with its paid, rate, arrears and year-to-date figures. The layouts decide how it is printed.
import { round2, type Rng } from "../statement-fixtures/data";

export interface Item {
  /** The wording this slip prints. */
  label: string;
  /** This month's regular figure (0 when not paid this month). */
  current: number;
  /** Paid on top, for an earlier month. */
  arrears: number;
  /** What a full month pays. */
  rate: number;
  ytd: number;
  isTax: boolean;
}

export interface Slip {
  employer: string;
  /** Whether the name carries a company word (Ltd, LLP, Technologies…). */
  employerWord: boolean;
  employee: string;
  code: string;
  designation: string;
  month: number;
  year: number;
  payDate: string;
  bank: string;
  accountNumber: string;
  daysInMonth: number;
  paidDays: number;
  earnings: Item[];
  deductions: Item[];
  paise: boolean;
}

const FIRST = [
  "Anvi",
  "Rohan",
  "Meera",
  "Kabir",
  "Ishita",
  "Tarun",
  "Nandini",
  "Vikram",
  "Sana",
  "Arjun",
  "Pooja",
  "Dev",
];
const LAST = ["Raghavan", "Kulkarni", "Bhatt", "Sethi", "Iyer", "Chawla", "Menon", "Dutta", "Rathore", "Pillai"];
const NAME_A = [
  "Zenvora",
  "Quillmark",
  "Tarasoft",
  "Bluecrest",
  "Nimbrix",
  "Orvane",
  "Kestrel",
  "Saffron Peak",
  "Veltrix",
  "Indigo Loom",
  "Marigold",
  "Corvanta",
];
const NAME_B = ["", " Digital", " Analytics", " Infra", " Health", " Foods", " Labs", " Engineering", " Retail"];
const SUFFIX = [
  " Private Limited",
  " Pvt. Ltd.",
  " Pvt Ltd",
  " Limited",
  " Ltd",
  " LLP",
  " Technologies Pvt Ltd",
  " Solutions Pvt Ltd",
  " Services Limited",
  " Systems Private Limited",
  " Industries Ltd",
  " Enterprises",
  " India Pvt Ltd",
];
const DESIGNATIONS = [
  "Software Engineer",
  "Senior Systems Engineer",
  "Accounts Executive",
  "Customer Services Lead",
  "Data Analyst",
  "Project Manager",
  "HR Associate",
];
export const BANKS = [
  "HDFC Bank",
  "State Bank of India",
  "ICICI Bank",
  "Canara Bank",
  "Axis Bank",
  "Kotak Mahindra Bank",
  "Punjab National Bank",
  "Bank of Baroda",
  "IDFC First Bank",
  "Federal Bank",
];

interface Head {
  labels: string[];
  share: [number, number];
  /** Varies month to month (overtime, incentives), so the year-to-date figure is not a multiple. */
  varies?: boolean;
  sometimes?: number;
}

const EARNING_HEADS: Head[] = [
  { labels: ["Basic", "Basic Salary", "Basic Pay", "BASIC"], share: [0.35, 0.5] },
  { labels: ["House Rent Allowance", "HRA", "H.R.A."], share: [0.15, 0.25] },
  { labels: ["Special Allowance", "Spl. Allowance", "Special Allow"], share: [0.1, 0.3] },
  { labels: ["Conveyance Allowance", "Conveyance", "Transport Allowance"], share: [0.02, 0.05], sometimes: 0.7 },
  { labels: ["Medical Allowance", "Medical Reimbursement"], share: [0.02, 0.04], sometimes: 0.5 },
  { labels: ["Leave Travel Allowance", "LTA"], share: [0.03, 0.06], sometimes: 0.4 },
  { labels: ["Dearness Allowance", "DA"], share: [0.05, 0.12], sometimes: 0.3 },
  { labels: ["Overtime", "OT Wages"], share: [0.01, 0.06], varies: true, sometimes: 0.3 },
  { labels: ["Performance Incentive", "Incentive"], share: [0.03, 0.1], varies: true, sometimes: 0.3 },
];

const TAX_LABELS = ["Income Tax", "TDS", "Tax Deducted at Source", "Income-Tax", "Income Tax (TDS)"];

/** Now and then a name with no company word at all ("Nimbrix Analytics"). */
export function employerName(rng: Rng): { name: string; word: boolean } {
  const base = rng.pick(NAME_A) + rng.pick(NAME_B);
  if (rng.next() < 0.2 && base.includes(" ")) return { name: base, word: false };
  return { name: base + rng.pick(SUFFIX), word: true };
}

const daysIn = (year: number, month: number) => new Date(Date.UTC(year, month, 0)).getUTCDate();
const iso = (year: number, month: number, day: number) =>
  `${year}-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;

function lastWorkingDay(year: number, month: number): number {
  let day = daysIn(year, month);
  while ([0, 6].includes(new Date(Date.UTC(year, month - 1, day)).getUTCDay())) day--;
  return day;
}

export function makeSlip(rng: Rng): Slip {
  const year = rng.int(2019, 2026);
  const month = rng.int(1, 12);
  const paise = rng.next() < 0.55;
  const money = (value: number) => (paise ? round2(value) : Math.round(value));
  // Months of the financial year so far, April being the first.
  const fyMonth = ((month + 8) % 12) + 1;
  const daysInMonth = daysIn(year, month);
  const paidDays = rng.next() < 0.8 ? daysInMonth : daysInMonth - rng.int(1, 4);
  const ctc = rng.int(18, 240) * 1000 + (paise ? rng.int(0, 99) / 100 : 0);

  const earnings: Item[] = [];
  for (const head of EARNING_HEADS) {
    if (head.sometimes !== undefined && rng.next() > head.sometimes) continue;
    const rate = money(ctc * (head.share[0] + rng.next() * (head.share[1] - head.share[0])));
    const current = head.varies ? rate : money((rate * paidDays) / daysInMonth);
    const ytd = head.varies
      ? money(current + rate * (fyMonth - 1) * (0.3 + rng.next()))
      : money(current + rate * (fyMonth - 1));
    earnings.push({ label: rng.pick(head.labels), current, arrears: 0, rate, ytd, isTax: false });
  }
  // A payment made earlier in the year and not this month: only a year-to-date figure.
  if (fyMonth > 1 && rng.next() < 0.3) {
    const paid = money(ctc * (0.2 + rng.next() * 0.5));
    earnings.push({
      label: rng.pick(["Annual Bonus", "Joining Bonus", "Festival Advance"]),
      current: 0,
      arrears: 0,
      rate: 0,
      ytd: paid,
      isTax: false,
    });
  }

  const basic = earnings[0]!;
  const gross = earnings.reduce((sum, item) => sum + item.current, 0);
  const deductions: Item[] = [];
  const fixed = (label: string, current: number, isTax = false) =>
    deductions.push({ label, current, arrears: 0, rate: current, ytd: money(current * fyMonth), isTax });
  fixed(
    rng.pick(["Provident Fund", "PF", "EPF", "PF Employee Contribution", "Employee PF"]),
    money(Math.min(basic.current, 15000 + rng.int(0, 1) * 30000) * 0.12),
  );
  if (rng.next() < 0.8) fixed(rng.pick(["Professional Tax", "Prof. Tax", "PT", "P.Tax"]), 200);
  if (gross < 21000 && rng.next() < 0.8)
    fixed(rng.pick(["ESI", "ESIC", "Employee State Insurance"]), money(gross * 0.0075));
  if (rng.next() < 0.75) {
    const tax = money(gross * (0.02 + rng.next() * 0.18));
    if (tax > 0) fixed(rng.pick(TAX_LABELS), tax, true);
  }
  if (rng.next() < 0.3) fixed(rng.pick(["Labour Welfare Fund", "LWF"]), rng.pick([6, 12, 20, 25]));
  if (rng.next() < 0.25) fixed(rng.pick(["Loan Recovery", "Salary Advance Recovery"]), money(rng.int(10, 50) * 100));
  if (rng.next() < 0.2) fixed(rng.pick(["Canteen", "Food Coupons"]), money(rng.int(5, 30) * 50));
  if (rng.next() < 0.2) fixed(rng.pick(["Group Medical Insurance", "Mediclaim Premium"]), money(rng.int(3, 15) * 100));

  const employer = employerName(rng);
  const payDay = rng.next() < 0.7 ? lastWorkingDay(year, month) : rng.int(25, daysInMonth);
  return {
    employer: employer.name,
    employerWord: employer.word,
    employee: `${rng.pick(FIRST)} ${rng.pick(LAST)}`,
    code: `${rng.pick(["EMP", "E", "ZV", ""])}${rng.int(1000, 99999)}`,
    designation: rng.pick(DESIGNATIONS),
    month,
    year,
    payDate: iso(year, month, payDay),
    bank: rng.pick(BANKS),
    accountNumber: String(rng.int(10_000_000, 99_999_999)) + String(rng.int(1000, 9999)),
    daysInMonth,
    paidDays,
    earnings,
    deductions,
    paise,
  };
}

/** Arrears of a pay revision on some earnings, and the provident fund on the basic's arrears. */
export function addArrears(rng: Rng, slip: Slip, onlyArrearsLine: boolean): void {
  const money = (value: number) => (slip.paise ? round2(value) : Math.round(value));
  const paying = slip.earnings.filter((item) => item.current > 0);
  for (const item of paying.slice(0, rng.int(1, Math.min(3, paying.length)))) {
    item.arrears = money(item.current * (0.05 + rng.next() * 0.15));
    item.ytd = money(item.ytd + item.arrears);
  }
  if (onlyArrearsLine) {
    const arrears = money(slip.earnings[0]!.current * (0.1 + rng.next() * 0.2));
    slip.earnings.push({
      label: rng.pick(["Salary Arrears", "DA Arrears", "Revision Arrears"]),
      current: 0,
      arrears,
      rate: 0,
      ytd: arrears,
      isTax: false,
    });
  }
  const pf = slip.deductions[0]!;
  const basicArrears = slip.earnings[0]!.arrears;
  if (basicArrears > 0) {
    pf.arrears = money(basicArrears * 0.12);
    pf.ytd = money(pf.ytd + pf.arrears);
  }
}

export const paid = (item: Item) => round2(item.current + item.arrears);
export const total = (items: readonly Item[]) => round2(items.reduce((sum, item) => sum + paid(item), 0));
export const totalYtd = (items: readonly Item[]) => round2(items.reduce((sum, item) => sum + item.ytd, 0));
