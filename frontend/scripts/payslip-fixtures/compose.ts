// Composes one payslip from layout features chosen at random: the tables stacked, side by side or
// as two columns of one table; which figure columns print and how their headings are worded;
// which totals are printed and which are left to be added up; where the employer, the month, the
// pay date and the bank are printed; one page or two; whole rupees or paise. The truth is
// written from the same data the slip is printed from.
import { dates, money, type Rng, seeded } from "../statement-fixtures/data";
import { PAGE_HEIGHT, type PdfText, textWidth } from "../statement-fixtures/pdf";
import { addArrears, type Item, makeSlip, paid, type Slip, total, totalYtd } from "./slip";
import { inWords } from "./words";

export interface PayslipTruth {
  employer: string;
  month: number;
  year: number;
  payDate: string | null;
  bank: string | null;
  earnings: { label: string; amount: number; ytd?: number }[];
  deductions: { label: string; amount: number; ytd?: number }[];
  gross: number;
  totalDeductions: number;
  net: number;
  incomeTax: number | null;
  ytd: { gross?: number; deductions?: number; tax?: number };
  /** The features this slip was composed from, for whoever reads a failure. */
  features: string[];
}

export interface ComposedPayslip {
  pages: PdfText[][];
  truth: PayslipTruth;
}

type Arrangement = "stacked" | "stacked-one-heading" | "side-by-side" | "side-by-side-bare" | "one-table";
type Kind = "rate" | "amount" | "arrears" | "total" | "ytd";

const HEADINGS: Record<Kind, string[]> = {
  rate: ["Rate", "Full", "Fixed", "Master", "Standard", "Full Month", "RATE", "Monthly Rate", "Standard Rate"],
  amount: [
    "Amount",
    "Current",
    "Monthly",
    "Earned",
    "Actual",
    "This Month",
    "Current Month",
    "Amount (Rs.)",
    "Amt",
    "AMOUNT",
    "Rs.",
    "Current Month Amount",
    "Amount Paid",
    "Amount in Rs.",
  ],
  arrears: ["Arrears", "Arrear", "ARREARS", "Arrear Amount", "Arrears Paid"],
  total: ["Total", "TOTAL", "Total Amount"],
  ytd: ["YTD", "Year to Date", "Cumulative", "YTD Amount", "YTD (Rs.)", "Year To Date"],
};

const GROSS_LABELS = [
  "Gross Earnings",
  "Total Earnings",
  "Gross Salary",
  "Total Earnings (A)",
  "Gross Pay",
  "GROSS EARNINGS",
  "Total Pay",
  "Total",
  "Gross",
];
const DEDUCTION_TOTALS = [
  "Total Deductions",
  "Total Deduction",
  "Total Deductions (B)",
  "TOTAL DEDUCTIONS",
  "Deductions Total",
  "Total",
];
const NET_LABELS = [
  "Net Pay",
  "Net Salary",
  "Net Payable",
  "Take Home Pay",
  "NET PAY",
  "Net Pay (A-B)",
  "Net Amount",
  "Net Take Home",
];

interface Features {
  arrangement: Arrangement;
  kinds: Kind[];
  headingRight: boolean;
  /** Figures centred under centred headings rather than right-aligned. */
  amountsCentred: boolean;
  /** How a line paid nothing this month prints its amount. */
  zero: "blank" | "zero" | "dash";
  /** A serial-number column before the labels. */
  serials: boolean;
  /** The deductions' table leaves out the rate column. */
  deductionsWithoutRate: boolean;
  /** The table's name on one line and its column headings alone on the next. */
  twoLineHeading: boolean;
  /** Long labels run on to a second line, under (or over) the row's figures. */
  wrapLabels: "none" | "below" | "above";
  size: number;
  grouping: "indian" | "western" | "none";
  wholeWithPaise: boolean;
  grossPrinted: boolean;
  deductionsPrinted: boolean;
  net: "row" | "colon" | "below" | "rs" | "none";
  words: boolean;
  employerAt: "title" | "title-with-payslip" | "title-inline" | "labelled" | "labelled-piece";
  monthAt: "title" | "salary-slip" | "period-words" | "period-range" | "bare-range" | "grid" | "apostrophe" | "numeric";
  payDateAt: "none" | "grid" | "after-joining" | "line";
  bankAt: "none" | "joined" | "piece" | "bank" | "with-account";
  pages: 1 | 2;
  leaveTable: boolean;
}

function chooseKinds(rng: Rng, arrangement: Arrangement): Kind[] {
  if (arrangement === "one-table") return ["amount"];
  if (arrangement === "side-by-side-bare") return rng.next() < 0.5 ? ["amount"] : ["amount", "ytd"];
  const narrow = arrangement === "side-by-side";
  const roll = rng.next();
  let kinds: Kind[];
  if (roll < 0.3) kinds = ["amount", "ytd"];
  else if (roll < 0.45) kinds = ["rate", "amount", "ytd"];
  else if (roll < 0.55) kinds = ["amount"];
  else if (roll < 0.65) kinds = ["rate", "amount"];
  else if (roll < 0.8) kinds = narrow ? ["amount", "arrears", "total"] : ["amount", "arrears", "total", "ytd"];
  else if (roll < 0.9) kinds = narrow ? ["amount", "arrears"] : ["amount", "arrears", "ytd"];
  else kinds = narrow ? ["rate", "amount", "ytd"] : ["rate", "amount", "arrears", "total", "ytd"];
  return kinds;
}

function chooseFeatures(rng: Rng): Features {
  const arrangement = rng.pick<Arrangement>([
    "stacked",
    "stacked",
    "stacked-one-heading",
    "side-by-side",
    "side-by-side",
    "side-by-side-bare",
    "one-table",
  ]);
  const kinds = chooseKinds(rng, arrangement);
  const arrearsUntotalled = kinds.includes("arrears") && !kinds.includes("total");
  const net = rng.pick<Features["net"]>(["row", "row", "colon", "below", "rs", "none"]);
  const deductionsPrinted = arrearsUntotalled || rng.next() < 0.75;
  const headingRight = rng.next() < 0.6;
  return {
    arrangement,
    kinds,
    headingRight,
    amountsCentred: !headingRight && rng.next() < 0.5,
    zero: rng.pick(["blank", "blank", "zero", "dash"]),
    serials: arrangement === "stacked" && rng.next() < 0.3,
    deductionsWithoutRate: rng.next() < 0.5,
    twoLineHeading: (arrangement === "stacked" || arrangement === "side-by-side") && rng.next() < 0.3,
    wrapLabels: arrangement === "side-by-side" ? rng.pick(["none", "none", "below", "above"]) : "none",
    size: rng.pick([7.5, 8, 8.5, 9]),
    grouping: rng.pick(["indian", "indian", "western", "none"]),
    wholeWithPaise: rng.next() < 0.4,
    // Arrears in a column of their own with no Total column: the printed totals say whether
    // they were paid.
    grossPrinted: arrearsUntotalled || rng.next() < 0.75,
    deductionsPrinted,
    net,
    words: rng.next() < 0.4,
    employerAt: rng.pick(["title", "title", "title-with-payslip", "title-inline", "labelled", "labelled-piece"]),
    monthAt: rng.pick([
      "title",
      "salary-slip",
      "period-words",
      "period-range",
      "bare-range",
      "grid",
      "apostrophe",
      "numeric",
    ]),
    payDateAt: rng.pick(["none", "grid", "after-joining", "line"]),
    bankAt: rng.pick(["none", "joined", "piece", "bank", "with-account"]),
    pages: rng.next() < 0.25 ? 2 : 1,
    leaveTable: (net !== "none" || deductionsPrinted) && rng.next() < 0.3,
  };
}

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

/** A printed line: pieces placed by their left edge or their right edge. */
interface Piece {
  text: string;
  x: number;
  align?: "left" | "right" | "centre";
}
type Row = Piece[];

class Printer {
  readonly rows: { row: Row; page: 1 | 2; tight?: boolean }[] = [];
  page: 1 | 2 = 1;
  constructor(readonly size: number) {}
  line(...pieces: Piece[]) {
    this.rows.push({ row: pieces, page: this.page });
  }
  /** A line of the same table row, a type size under the one before (a label run on). */
  runOn(...pieces: Piece[]) {
    this.rows.push({ row: pieces, page: this.page, tight: true });
  }
  width(text: string) {
    return textWidth(text, this.size);
  }
}

function amountText(value: number, slip: Slip, f: Features): string {
  const text = money(value, f.grouping);
  return slip.paise || f.wholeWithPaise ? text : text.slice(0, -3);
}

/** The slip's identity block: employer, title with the month, the employee's details. */
function header(p: Printer, rng: Rng, slip: Slip, f: Features) {
  const monthName = MONTH_NAMES[slip.month - 1]!;
  const mon = monthName.slice(0, 3);
  const last = new Date(Date.UTC(slip.year, slip.month, 0)).getUTCDate();
  const first = `${slip.year}-${String(slip.month).padStart(2, "0")}-01`;
  const end = `${slip.year}-${String(slip.month).padStart(2, "0")}-${last}`;
  const title = (() => {
    switch (f.monthAt) {
      case "title":
        return rng.pick([
          `Payslip for the month of ${monthName} ${slip.year}`,
          `Pay Slip for ${monthName} ${slip.year}`,
          `PAYSLIP FOR THE MONTH OF ${monthName.toUpperCase()} ${slip.year}`,
        ]);
      case "salary-slip":
        return rng.pick([`Salary Slip - ${mon} ${slip.year}`, `Salary Slip for ${monthName}, ${slip.year}`]);
      case "apostrophe":
        return `Pay Slip for ${mon}'${String(slip.year).slice(2)}`;
      case "numeric":
        return `Salary for ${String(slip.month).padStart(2, "0")}/${slip.year}`;
      default:
        return rng.pick(["PAYSLIP", "Payslip", "SALARY SLIP", "Pay Slip"]);
    }
  })();
  const centre = (text: string): Piece => ({ text, x: 297 - p.width(text) / 2 });
  switch (f.employerAt) {
    case "title":
      p.line(rng.next() < 0.5 ? centre(slip.employer) : { text: slip.employer, x: 40 });
      if (rng.next() < 0.6)
        p.line(
          centre(
            rng.pick([
              "Plot No. 42, Sector 18, Gurugram 122015",
              "4th Floor, Orchid Towers, Baner Road, Pune",
              "No. 117, Residency Road, Bengaluru 560025",
            ]),
          ),
        );
      p.line(centre(title));
      break;
    case "title-with-payslip":
      // The name and the title on one printed line, as two pieces.
      p.line({ text: slip.employer, x: 40 }, { text: title, x: 555, align: "right" });
      break;
    case "title-inline":
      p.line(centre(`${slip.employer} - ${title}`));
      break;
    default:
      p.line(centre(title));
  }
  if (f.monthAt === "period-words") p.line({ text: `Pay Period: ${monthName} ${slip.year}`, x: 40 });
  if (f.monthAt === "period-range")
    p.line({ text: `Pay Period: ${dates.ddmmyyyy(first)} - ${dates.ddmmyyyy(end)}`, x: 40 });
  if (f.monthAt === "bare-range") p.line(centre(`${dates.ddMonYyyy(first)} to ${dates.ddMonYyyy(end)}`));

  const payDate = rng.pick([
    dates.ddmmyyyy(slip.payDate),
    dates.ddMonYyyy(slip.payDate),
    dates.dMonYyyy(slip.payDate),
    dates.ddmmyyyy(slip.payDate, "-"),
  ]);
  const fields: [string, string][] = [
    ["Employee Name", slip.employee],
    [rng.pick(["Employee Code", "Emp ID", "Employee No"]), slip.code],
    ["Designation", slip.designation],
    [rng.pick(["Department", "Location"]), rng.pick(["Engineering", "Finance", "Operations", "Mumbai", "Chennai"])],
  ];
  if (f.payDateAt === "after-joining")
    p.line(
      { text: `Date of Joining: ${dates.ddmmyyyy(`${slip.year - 2}-04-01`)}`, x: 40 },
      { text: `${rng.pick(["Pay Date", "Payment Date"])}: ${payDate}`, x: 310 },
    );
  else fields.push(["Date of Joining", dates.ddMonYyyy(`${slip.year - 3}-06-15`)]);
  fields.push(["PAN", "ABCPD1234K".replace("D", String.fromCharCode(65 + (slip.code.length % 26)))]);
  fields.push([rng.pick(["Paid Days", "Days Paid", "Days Worked"]), String(slip.paidDays)]);
  if (rng.next() < 0.5) fields.push(["LOP Days", String(slip.daysInMonth - slip.paidDays)]);
  if (rng.next() < 0.5) fields.push(["UAN", `10${slip.accountNumber.slice(0, 10)}`]);
  if (f.employerAt === "labelled" || f.employerAt === "labelled-piece")
    fields.unshift([rng.pick(["Company Name", "Employer", "Company", "Organisation"]), slip.employer]);
  if (f.monthAt === "grid")
    fields.splice(2, 0, [
      rng.pick(["Month", "Pay Month", "Salary Month"]),
      rng.pick([`${mon}-${slip.year}`, `${monthName} ${slip.year}`, `${mon} ${slip.year}`]),
    ]);
  if (f.payDateAt === "grid")
    fields.push([rng.pick(["Pay Date", "Date of Payment", "Payment Date", "Salary Credit Date"]), payDate]);
  if (f.bankAt === "joined" || f.bankAt === "piece") fields.push(["Bank Name", slip.bank]);
  if (f.bankAt === "bank") fields.push(["Bank", slip.bank]);
  if (f.bankAt === "with-account") fields.push(["Bank Name", `${slip.bank} - ${slip.accountNumber}`]);
  else if (f.bankAt !== "none" || rng.next() < 0.5)
    fields.push([
      rng.pick(["Bank A/c No", "Account Number", "Bank Account No"]),
      `XXXXXXXX${slip.accountNumber.slice(-4)}`,
    ]);

  const style =
    f.employerAt === "labelled-piece" || f.bankAt === "piece" ? "piece" : rng.pick(["joined", "piece", "one"]);
  const pair = (x: number, [label, value]: [string, string]): Piece[] => {
    if (style === "joined")
      return [
        { text: `${label}:`, x },
        { text: value, x: x + 85 },
      ];
    if (style === "one") return [{ text: `${label} : ${value}`, x }];
    // The colon printed as a piece of its own, sometimes close enough to read as the value's.
    const colonX = x + 80;
    return [
      { text: label, x },
      { text: ":", x: colonX },
      { text: value, x: colonX + p.width(":") + rng.pick([2, 4, 10, 12]) },
    ];
  };
  for (let i = 0; i < fields.length; i += 2) {
    const left = pair(40, fields[i]!);
    const right = fields[i + 1] ? pair(310, fields[i + 1]!) : [];
    p.line(...left, ...right);
  }
  if (f.payDateAt === "line")
    p.line({ text: `${rng.pick(["Salary credited on", "Date of Credit:", "Pay Date:"])} ${payDate}`, x: 40 });
}

function columnRights(count: number, start: number, end: number, spacing: number): number[] {
  const rights: number[] = [];
  for (let i = 0; i < count; i++) rights.push(end - (count - 1 - i) * spacing);
  if (rights[0]! < start) throw new Error("columns do not fit");
  return rights;
}

interface Table {
  /** Where a serial number prints before each label. */
  serialX?: number;
  labelX: number;
  rights: number[];
  kinds: Kind[];
  headings: string[];
}

const CENTRE_OFFSET = 22;

function figureAt(text: string, table: Table, i: number, f: Features): Piece {
  return f.amountsCentred
    ? { text, x: table.rights[i]! - CENTRE_OFFSET, align: "centre" }
    : { text, x: table.rights[i]!, align: "right" };
}

function figures(item: Item, table: Table, slip: Slip, f: Features): Piece[] {
  return table.kinds.flatMap((kind, i): Piece[] => {
    const value =
      kind === "rate"
        ? item.rate
        : kind === "amount"
          ? item.current
          : kind === "arrears"
            ? item.arrears
            : kind === "total"
              ? paid(item)
              : item.ytd;
    if (value === 0 && kind !== "amount" && kind !== "total") return [];
    if (value === 0 && item.current === 0 && item.arrears === 0) {
      if (kind !== "amount" || f.zero === "blank") return [];
      return [figureAt(f.zero === "dash" ? "-" : amountText(0, slip, f), table, i, f)];
    }
    return [figureAt(amountText(value, slip, f), table, i, f)];
  });
}

/** A label split where a narrow column would wrap it: two parts, or one when it fits. */
function wrapped(label: string, f: Features): string[] {
  if (f.wrapLabels === "none" || label.length < 15) return [label];
  const at = label.lastIndexOf(" ", Math.ceil(label.length / 2) + 2);
  return at <= 0 ? [label] : [label.slice(0, at), label.slice(at + 1)];
}

/** A table line: serial number, label and figures. */
function itemRow(item: Item, index: number, table: Table, slip: Slip, f: Features): Piece[] {
  const serial: Piece[] = table.serialX === undefined ? [] : [{ text: String(index + 1), x: table.serialX }];
  return [...serial, { text: item.label, x: table.labelX }, ...figures(item, table, slip, f)];
}

/** The same table without its rate column. */
function withoutRate(table: Table): Table {
  const keep = table.kinds.map((kind, i) => (kind === "rate" ? -1 : i)).filter((i) => i >= 0);
  return {
    ...table,
    kinds: keep.map((i) => table.kinds[i]!),
    rights: keep.map((i) => table.rights[i]!),
    headings: keep.map((i) => table.headings[i]!),
  };
}

function totalsFigures(items: readonly Item[], table: Table, slip: Slip, f: Features): Piece[] {
  return table.kinds.flatMap((kind, i): Piece[] => {
    const value =
      kind === "amount"
        ? round(items.reduce((s, item) => s + item.current, 0))
        : kind === "arrears"
          ? round(items.reduce((s, item) => s + item.arrears, 0))
          : kind === "total"
            ? total(items)
            : kind === "ytd"
              ? totalYtd(items)
              : undefined;
    if (value === undefined) return [];
    // Without a Total column the amount column's foot carries what was paid, arrears and all.
    const shown = kind === "amount" && !table.kinds.includes("total") ? total(items) : value;
    return [figureAt(amountText(shown, slip, f), table, i, f)];
  });
}

const round = (value: number) => Math.round(value * 100) / 100;

function headingPieces(table: Table, label: string | undefined, p: Printer, right: boolean): Piece[] {
  const serial: Piece[] =
    table.serialX === undefined || label === undefined ? [] : [{ text: "S.No", x: table.serialX }];
  return [
    ...serial,
    ...(label === undefined ? [] : [{ text: label, x: table.labelX }]),
    ...table.headings.map((text, i): Piece =>
      right
        ? { text, x: table.rights[i]!, align: "right" }
        : { text, x: table.rights[i]! - CENTRE_OFFSET - p.width(text) / 2 },
    ),
  ];
}

function netLines(p: Printer, rng: Rng, slip: Slip, f: Features, net: number, amountX: number) {
  const label = rng.pick(NET_LABELS);
  const text = amountText(net, slip, f);
  switch (f.net) {
    case "row":
      p.line({ text: label, x: 40 }, { text, x: amountX, align: "right" });
      break;
    case "colon":
      p.line({ text: `${label} : ${rng.pick(["", "Rs. ", "INR "])}${text}`, x: 40 });
      break;
    case "rs":
      p.line({ text: `${label} (Rs.)`, x: 40 }, { text, x: amountX, align: "right" });
      break;
    case "below":
      p.line({ text: label, x: 40 });
      p.line({ text, x: 40 });
      break;
    case "none":
      break;
  }
  if (f.words)
    p.line({ text: rng.pick(["Amount in words: ", "In Words: ", "", "Net Pay in words: "]) + inWords(net), x: 40 });
}

function leaveTable(p: Printer) {
  p.line(
    { text: "Leave Type", x: 40 },
    { text: "Opening", x: 220 },
    { text: "Availed", x: 300 },
    { text: "Closing", x: 380 },
  );
  p.line({ text: "Casual Leave", x: 40 }, { text: "8", x: 230 }, { text: "1", x: 310 }, { text: "7", x: 390 });
  p.line({ text: "Earned Leave", x: 40 }, { text: "14.5", x: 230 }, { text: "0", x: 310 }, { text: "14.5", x: 390 });
}

/** One payslip; a layout too tight for its type size is printed smaller. */
export function composePayslip(rng: Rng): ComposedPayslip {
  const f = chooseFeatures(rng);
  const seed = rng.int(1, 2 ** 30);
  // Each try draws the wordings again, and every other try prints half a point smaller.
  for (let attempt = 0; attempt < 16; attempt++) {
    const size = Math.max(6, f.size - 0.5 * Math.floor(attempt / 2));
    try {
      return composeWith({ ...f, size }, seeded(seed + attempt));
    } catch (err) {
      if (!(err instanceof LayoutTooTight)) throw err;
    }
  }
  throw new Error(`no type size fits: ${JSON.stringify(f)}`);
}

function composeWith(f: Features, rng: Rng): ComposedPayslip {
  const slip = makeSlip(rng);
  if (f.kinds.includes("arrears")) addArrears(rng, slip, rng.next() < 0.5);
  // A line paid earlier in the year shows only under a year-to-date column.
  // A line paid earlier in the year shows only under a year-to-date column, and only where a
  // heading says which column that is.
  if (!f.kinds.includes("ytd") || f.arrangement === "side-by-side-bare")
    slip.earnings = slip.earnings.filter((item) => paid(item) > 0);
  const p = new Printer(f.size);
  const repeat: (() => void)[] = [];
  header(p, rng, slip, f);
  const headerRows = p.rows.length;
  repeat.push(() => p.rows.slice(0, headerRows).forEach(({ row }) => p.line(...row)));

  const gross = total(slip.earnings);
  const deductions = total(slip.deductions);
  const net = round(gross - deductions);
  const grossLabel = rng.pick(GROSS_LABELS);
  const deductionsLabel = rng.pick(DEDUCTION_TOTALS);
  const headingsFor = () => f.kinds.map((kind) => rng.pick(HEADINGS[kind]));
  const breakPage = () => {
    if (f.pages === 2) {
      p.page = 2;
      repeat.forEach((again) => again());
    }
  };

  let netX = 555;
  if (f.arrangement === "stacked" || f.arrangement === "stacked-one-heading") {
    const spacing = f.kinds.length >= 5 ? 66 : 80;
    const table: Table = {
      ...(f.serials ? { serialX: 40 } : {}),
      labelX: f.serials ? 64 : 40,
      rights: columnRights(f.kinds.length, 200, 555, spacing),
      kinds: f.kinds,
      headings: headingsFor(),
    };
    let deductionsTable = table;
    netX = table.rights[f.kinds.indexOf(f.kinds.includes("total") ? "total" : "amount")]!;
    const one = f.arrangement === "stacked-one-heading";
    const sideLine = (word: string) => p.line({ text: word, x: 40 });
    if (one) {
      const heading = headingPieces(
        table,
        rng.pick(["Description", "Particulars", "Components", "Pay Head"]),
        p,
        f.headingRight,
      );
      p.line(...heading);
      sideLine(rng.pick(["Earnings", "EARNINGS", "Earnings (A)", "Earnings:"]));
      slip.earnings.forEach((item, i) => p.line(...itemRow(item, i, table, slip, f)));
      if (f.grossPrinted)
        p.line({ text: grossLabel, x: table.labelX }, ...totalsFigures(slip.earnings, table, slip, f));
      breakPage();
      if (f.pages === 2) p.line(...heading);
      sideLine(rng.pick(["Deductions", "DEDUCTIONS", "Deductions (B)", "Less: Deductions"]));
    } else {
      if (f.twoLineHeading) {
        p.line({ text: rng.pick(["Earnings", "EARNINGS", "Earnings (A)"]), x: table.labelX });
        p.line(...headingPieces(table, undefined, p, f.headingRight));
      } else {
        p.line(
          ...headingPieces(
            table,
            rng.pick(["Earnings", "EARNINGS", "Earnings (Rs.)", "Earning Head", "Salary Components"]),
            p,
            f.headingRight,
          ),
        );
      }
      slip.earnings.forEach((item, i) => p.line(...itemRow(item, i, table, slip, f)));
      if (f.grossPrinted)
        p.line({ text: grossLabel, x: table.labelX }, ...totalsFigures(slip.earnings, table, slip, f));
      breakPage();
      deductionsTable = { ...table, headings: headingsFor() };
      if (f.deductionsWithoutRate) deductionsTable = withoutRate(deductionsTable);
      if (f.twoLineHeading) {
        p.line({ text: rng.pick(["Deductions", "DEDUCTIONS", "Deductions (B)"]), x: table.labelX });
        p.line(...headingPieces(deductionsTable, undefined, p, f.headingRight));
      } else {
        p.line(
          ...headingPieces(
            deductionsTable,
            rng.pick(["Deductions", "DEDUCTIONS", "Deductions (Rs.)", "Deduction Head"]),
            p,
            f.headingRight,
          ),
        );
      }
    }
    slip.deductions.forEach((item, i) => p.line(...itemRow(item, i, deductionsTable, slip, f)));
    if (f.deductionsPrinted)
      p.line({ text: deductionsLabel, x: table.labelX }, ...totalsFigures(slip.deductions, deductionsTable, slip, f));
  } else if (f.arrangement === "side-by-side" || f.arrangement === "side-by-side-bare") {
    const spacing = 58;
    const left: Table = {
      labelX: 30,
      rights: columnRights(f.kinds.length, 120, 290, spacing),
      kinds: f.kinds,
      headings: headingsFor(),
    };
    const rightStart = 305 + rng.int(0, 8);
    let right: Table = {
      labelX: rightStart,
      rights: columnRights(f.kinds.length, rightStart + 90, 565, spacing),
      kinds: f.kinds,
      headings: headingsFor(),
    };
    if (f.deductionsWithoutRate && f.kinds.includes("rate")) {
      const kinds = f.kinds.filter((kind) => kind !== "rate");
      right = {
        ...right,
        kinds,
        rights: columnRights(kinds.length, rightStart + 90, 565, spacing),
        headings: right.headings.filter((_, i) => f.kinds[i] !== "rate"),
      };
    }
    netX = left.rights[f.kinds.indexOf(f.kinds.includes("total") ? "total" : "amount")]!;
    const eLabel = rng.pick(["Earnings", "EARNINGS", "Description", "Particulars", "Earnings (Rs.)"]);
    const dLabel = rng.pick(["Deductions", "DEDUCTIONS", "Description", "Particulars", "Deductions (Rs.)"]);
    const bare = f.arrangement === "side-by-side-bare";
    const headingRow = bare
      ? [
          { text: rng.pick(["Earnings", "EARNINGS"]), x: left.labelX },
          { text: rng.pick(["Deductions", "DEDUCTIONS"]), x: right.labelX },
        ]
      : [...headingPieces(left, eLabel, p, f.headingRight), ...headingPieces(right, dLabel, p, f.headingRight)];
    if (!bare && f.twoLineHeading) {
      p.line(
        { text: rng.pick(["Earnings", "EARNINGS"]), x: left.labelX },
        { text: rng.pick(["Deductions", "DEDUCTIONS"]), x: right.labelX },
      );
      headingRow.splice(
        0,
        headingRow.length,
        ...headingPieces(left, undefined, p, f.headingRight),
        ...headingPieces(right, undefined, p, f.headingRight),
      );
    } else if (!bare && /desc|partic/i.test(eLabel) && rng.next() < 0.6) {
      p.line({ text: "Earnings", x: left.labelX }, { text: "Deductions", x: right.labelX });
    }
    p.line(...headingRow);
    const rows = Math.max(slip.earnings.length, slip.deductions.length);
    const breakAt = f.pages === 2 ? Math.ceil(rows / 2) : -1;
    for (let i = 0; i < rows; i++) {
      if (i === breakAt) {
        breakPage();
        p.line(...headingRow);
      }
      const e = slip.earnings[i];
      const d = slip.deductions[i];
      const eParts = e ? wrapped(e.label, f) : [];
      const dParts = d ? wrapped(d.label, f) : [];
      if (eParts.length < 2 && dParts.length < 2) {
        p.line(
          ...(e ? [{ text: e.label, x: left.labelX }, ...figures(e, left, slip, f)] : []),
          ...(d ? [{ text: d.label, x: right.labelX }, ...figures(d, right, slip, f)] : []),
        );
        continue;
      }
      // The figures on the label's first line (or its last), the rest of the label beside none.
      const withFigures = f.wrapLabels === "below" ? 0 : 1;
      const side = (item: Item | undefined, parts: string[], table: Table, part: number): Piece[] => {
        if (!item) return [];
        const text = parts.length < 2 ? (part === withFigures ? item.label : undefined) : parts[part];
        if (text === undefined) return [];
        return [{ text, x: table.labelX }, ...(part === withFigures ? figures(item, table, slip, f) : [])];
      };
      p.line(...side(e, eParts, left, 0), ...side(d, dParts, right, 0));
      p.runOn(...side(e, eParts, left, 1), ...side(d, dParts, right, 1));
    }
    const totals: Piece[] = [];
    if (f.grossPrinted)
      totals.push(
        { text: grossLabel === "Total" ? "Total Earnings" : grossLabel, x: left.labelX },
        ...totalsFigures(slip.earnings, left, slip, f),
      );
    if (f.deductionsPrinted)
      totals.push({ text: deductionsLabel, x: right.labelX }, ...totalsFigures(slip.deductions, right, slip, f));
    if (totals.length > 0) p.line(...totals);
  } else {
    // One table: a label column, then an Earnings and a Deductions column.
    const eRight = 400;
    const dRight = 530;
    p.line(
      { text: rng.pick(["Description", "Particulars", "Pay Head"]), x: 40 },
      { text: "Earnings", x: eRight, align: "right" },
      { text: "Deductions", x: dRight, align: "right" },
    );
    netX = eRight;
    const rows = [
      ...slip.earnings.map((item) => ({ item, x: eRight })),
      ...slip.deductions.map((item) => ({ item, x: dRight })),
    ];
    rows.forEach(({ item, x }, i) => {
      if (f.pages === 2 && i === slip.earnings.length) breakPage();
      p.line({ text: item.label, x: 40 }, { text: amountText(paid(item), slip, f), x, align: "right" });
    });
    const totals: Piece[] = [];
    if (f.grossPrinted) totals.push({ text: amountText(gross, slip, f), x: eRight, align: "right" });
    if (f.deductionsPrinted) totals.push({ text: amountText(deductions, slip, f), x: dRight, align: "right" });
    if (totals.length > 0) p.line({ text: "Total", x: 40 }, ...totals);
  }
  netLines(p, rng, slip, f, net, netX);
  if (f.leaveTable) leaveTable(p);
  p.line({
    text: rng.pick([
      "This is a computer generated payslip and does not require a signature.",
      "System generated slip; no signature is needed.",
    ]),
    x: 40,
  });

  const features = [
    f.arrangement,
    `columns ${f.kinds.join("/")}`,
    `headings ${f.headingRight ? "right" : "centred"}`,
    `figures ${f.amountsCentred ? "centred" : "right"}`,
    `zero ${f.zero}`,
    ...(f.serials ? ["serial numbers"] : []),
    ...(f.twoLineHeading ? ["two-line heading"] : []),
    ...(f.wrapLabels === "none" ? [] : [`labels wrapped ${f.wrapLabels}`]),
    ...(f.deductionsWithoutRate ? ["deductions without rate"] : []),
    `size ${f.size}`,
    `amounts ${f.grouping}${slip.paise ? " paise" : f.wholeWithPaise ? " .00" : " whole"}`,
    `gross ${f.grossPrinted ? "printed" : "derived"}`,
    `deductions ${f.deductionsPrinted ? "printed" : "derived"}`,
    `net ${f.net}${f.words ? " +words" : ""}`,
    `employer ${f.employerAt}`,
    `month ${f.monthAt}`,
    `pay date ${f.payDateAt}`,
    `bank ${f.bankAt}`,
    `${f.pages} page(s)`,
    ...(f.leaveTable ? ["leave table"] : []),
  ];
  const printsYtd = f.kinds.includes("ytd");
  const lineTruth = (item: Item) =>
    printsYtd ? { label: item.label, amount: paid(item), ytd: item.ytd } : { label: item.label, amount: paid(item) };
  const tax = slip.deductions.filter((item) => item.isTax);
  const inTable = f.arrangement !== "one-table";
  const truth: PayslipTruth = {
    employer: slip.employer,
    month: slip.month,
    year: slip.year,
    payDate: f.payDateAt === "none" ? null : slip.payDate,
    bank: f.bankAt === "none" ? null : slip.bank,
    earnings: slip.earnings.map(lineTruth),
    deductions: slip.deductions.map(lineTruth),
    gross,
    totalDeductions: deductions,
    net,
    incomeTax: tax.length > 0 ? total(tax) : null,
    ytd: {
      ...(printsYtd && inTable && f.grossPrinted ? { gross: totalYtd(slip.earnings) } : {}),
      ...(printsYtd && inTable && f.deductionsPrinted ? { deductions: totalYtd(slip.deductions) } : {}),
      ...(printsYtd && tax.length > 0 ? { tax: totalYtd(tax) } : {}),
    },
    features,
  };
  return { pages: placePages(p, rng), truth };
}

const MIN_GAP = 9;

export class LayoutTooTight extends Error {}

/** The rows as text items, top of each page first, each piece at its place on the baseline. */
function placePages(p: Printer, rng: Rng): PdfText[][] {
  const pages: PdfText[][] = [[], []];
  const gap = p.size * (1.5 + rng.next() * 0.5);
  const tops = [PAGE_HEIGHT - 50, PAGE_HEIGHT - 50];
  for (const { row, page, tight } of p.rows) {
    // A run-on line sits closer to its row than rows sit to each other.
    const y = tight ? tops[page - 1]! + gap - p.size * 1.1 : tops[page - 1]!;
    tops[page - 1] = y - gap;
    const placed = row.map((piece) => {
      const w = p.width(piece.text);
      const x = piece.align === "right" ? piece.x - w : piece.align === "centre" ? piece.x - w / 2 : piece.x;
      return { x, w, text: piece.text };
    });
    placed.sort((a, b) => a.x - b.x);
    // Pieces of a line printed over each other, or run together where the slip means two
    // columns, are a layout that does not fit at this size.
    placed.forEach((piece, i) => {
      const next = placed[i + 1];
      if (next && next.x - (piece.x + piece.w) < MIN_GAP && !(piece.text === ":" || next.text === ":"))
        throw new LayoutTooTight();
      pages[page - 1]!.push({ x: piece.x, y, size: p.size, text: piece.text });
    });
  }
  if (tops.some((top) => top < 40)) throw new Error("the slip runs off its page");
  return pages.filter((items) => items.length > 0);
}
