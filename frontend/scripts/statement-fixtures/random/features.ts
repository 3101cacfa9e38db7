// The layout features a generated statement is composed from, each drawn at random. A statement
// is one pick of every feature; the reader has to read all of them without knowing which.
import { type Rng } from "../data";

export type DateForm =
  | "dd/mm/yyyy"
  | "dd-mm-yyyy"
  | "dd/mm/yy"
  | "dd.mm.yyyy"
  | "d Mon yyyy"
  | "dd-Mon-yyyy"
  | "dd Mon yy"
  | "dd-MON-yy"
  | "yyyy-mm-dd"
  | "dd / mm / yyyy"
  | "dd Mon"
  | "Mon dd"
  | "Month dd"
  | "wrap:dd Mon|yyyy"
  | "wrap:dd/mm/|yyyy"
  | "wrap:dd/mm/yyy|y";

export type MoneyStyle =
  /** Separate debit and credit columns. */
  | "split"
  /** One amount column with Dr/Cr after the number. */
  | "suffix"
  | "paren"
  /** One amount column and a Dr/Cr column after it. */
  | "drcr-column"
  | "sign-before"
  | "sign-after"
  /** One amount column, no direction printed: the balance tells. */
  | "plain";

export interface BankLayout {
  kind: "bank";
  serial: boolean;
  valueDate: "none" | "before-desc" | "after-desc";
  ref: "none" | "before-desc" | "after-desc";
  money: MoneyStyle;
  /** Split columns: what an empty side holds, and whether amounts carry their sign. */
  empty: "" | "-" | "0.00";
  signedSplit: boolean;
  creditFirst: boolean;
  balance: "plain" | "suffix" | "column";
  branchAfterBalance: boolean;
  dateForm: DateForm;
  /** Whole rupees printed without paise. */
  wholeRupees: boolean;
  grouping: "indian" | "western" | "none";
  /** Narration wrap: words up to this many characters a line, or cut at it mid-token. */
  wrapWidth: number;
  cutTokens: boolean;
  /** Narration lines split around the dated line (rows set apart by spacing). */
  centred: boolean;
  newestFirst: boolean;
  headerEveryPage: boolean;
  twoLineHeader: boolean;
  furniture: boolean;
  opening: "summary" | "box" | "row" | "none";
  closing: "summary" | "box" | "line" | "none";
  totals: boolean;
  periodWording: number;
  statementDateBeside: boolean;
  rowGap: number;
  rowsPerPage: number;
  size: number;
  titles: Record<string, string>;
  /** Where a row's amounts stand against its date: on its line, on the line under it, or above it. */
  band: "one-line" | "amount-below" | "date-below";
  /** Amounts too wide for their column end on the next line ("1,88,144.0" then "0"). */
  wrapAmounts: boolean;
  /** A transaction-type column ("UPI", "NEFT", "TRF") just before the narration. */
  typeColumn: boolean;
}

export interface CardLayout {
  kind: "credit_card";
  serial: boolean;
  dateForm: DateForm;
  points: boolean;
  foreign: boolean;
  credit: "cr-suffix" | "CR-column" | "sign-before";
  wholeRupees: boolean;
  grouping: "indian" | "western";
  wrapWidth: number;
  box: "row" | "column" | "equation";
  periodPrinted: boolean;
  wording: number;
  headerEveryPage: boolean;
  furniture: boolean;
  workedExample: boolean;
  rowGap: number;
  rowsPerPage: number;
  size: number;
  titles: Record<string, string>;
}

export type Layout = BankLayout | CardLayout;

const chance = (rng: Rng, p: number) => rng.next() < p;

const BANK_TITLES: Record<string, readonly string[]> = {
  serial: ["Sl No", "S.No.", "Sr."],
  type: ["Type", "Txn Type", "Mode"],
  date: ["Date", "Txn Date", "Tran Date", "Transaction Date", "Post Date"],
  valueDate: ["Value Date", "Value Dt"],
  ref: ["Chq/Ref No.", "Cheque No.", "Ref No./Cheque No.", "Reference"],
  desc: ["Narration", "Particulars", "Description", "Transaction Details", "Remarks"],
  debit: ["Withdrawal Amt.", "Debit", "Withdrawals", "Dr Amount", "Debit Amount"],
  credit: ["Deposit Amt.", "Credit", "Deposits", "Cr Amount", "Credit Amount"],
  amount: ["Amount", "Amount (Rs.)", "Txn Amount", "Amt"],
  drcr: ["Dr/Cr", "Cr/Dr", "Type", "DR / CR"],
  balance: ["Balance", "Closing Balance", "Balance (Rs.)", "Bal"],
  balDrcr: ["Dr/Cr", "Cr/Dr"],
  branch: ["Branch Code", "Br."],
};

const CARD_TITLES: Record<string, readonly string[]> = {
  serial: ["Sr.", "S.No."],
  date: ["Date", "Transaction Date", "Txn Date", "Tran Date"],
  desc: ["Transaction Details", "Description", "Particulars", "Details"],
  points: ["Reward Points", "Points"],
  foreign: ["Foreign Currency", "Intl. Spend"],
  amount: ["Amount (Rs.)", "Amount", "Amount (in Rs.)"],
  drcr: ["Dr/Cr", "Cr/Dr"],
};

function titles(rng: Rng, table: Record<string, readonly string[]>): Record<string, string> {
  return Object.fromEntries(Object.entries(table).map(([key, list]) => [key, rng.pick(list)]));
}

const BANK_DATES: readonly DateForm[] = [
  "dd/mm/yyyy",
  "dd-mm-yyyy",
  "dd/mm/yy",
  "dd.mm.yyyy",
  "d Mon yyyy",
  "dd-Mon-yyyy",
  "dd Mon yy",
  "dd-MON-yy",
  "yyyy-mm-dd",
  "dd / mm / yyyy",
  "dd Mon",
  "wrap:dd Mon|yyyy",
  "wrap:dd/mm/|yyyy",
  "wrap:dd/mm/yyy|y",
];
const CARD_DATES: readonly DateForm[] = [
  "dd/mm/yyyy",
  "dd Mon yy",
  "d Mon yyyy",
  "dd / mm / yyyy",
  "dd Mon",
  "Mon dd",
  "Month dd",
  "dd-mm-yyyy",
];

export function bankLayout(rng: Rng): BankLayout {
  const money = rng.pick<MoneyStyle>([
    "split",
    "split",
    "split",
    "suffix",
    "paren",
    "drcr-column",
    "sign-before",
    "sign-after",
    "plain",
  ]);
  const centred = chance(rng, 0.2);
  const cutTokens = !centred && chance(rng, 0.2);
  const layout: BankLayout = {
    kind: "bank",
    serial: chance(rng, 0.3),
    valueDate: rng.pick(["none", "none", "before-desc", "after-desc"]),
    ref: rng.pick(["none", "before-desc", "after-desc"]),
    money,
    empty: rng.pick(["", "", "-", "0.00"]),
    signedSplit: money === "split" && chance(rng, 0.2),
    creditFirst: chance(rng, 0.15),
    balance: rng.pick(["plain", "plain", "suffix", "column"]),
    branchAfterBalance: chance(rng, 0.2),
    dateForm: rng.pick(BANK_DATES),
    wholeRupees: chance(rng, 0.3),
    grouping: rng.pick(["indian", "indian", "western", "none"]),
    wrapWidth: cutTokens ? rng.int(36, 44) : rng.int(16, 34),
    cutTokens,
    centred,
    newestFirst: chance(rng, 0.25),
    headerEveryPage: chance(rng, 0.6),
    twoLineHeader: chance(rng, 0.25),
    furniture: chance(rng, 0.6),
    opening: rng.pick(["summary", "box", "row", "none"]),
    closing: rng.pick(["summary", "box", "line", "none"]),
    totals: chance(rng, 0.4),
    periodWording: rng.int(0, 5),
    statementDateBeside: chance(rng, 0.3),
    rowGap: centred ? rng.int(5, 8) : rng.int(0, 4),
    rowsPerPage: rng.int(14, 30),
    size: rng.pick([7, 8, 8, 9]),
    titles: titles(rng, BANK_TITLES),
    band: "one-line",
    wrapAmounts: false,
    typeColumn: false,
  };
  // Drawn after the rest, so adding them left every earlier statement as it was.
  const band = rng.pick<BankLayout["band"]>(["one-line", "one-line", "one-line", "amount-below", "date-below"]);
  if (!layout.centred && !layout.dateForm.startsWith("wrap:")) layout.band = band;
  layout.wrapAmounts = money === "split" && !layout.signedSplit && chance(rng, 0.3);
  layout.typeColumn = chance(rng, 0.2);
  return layout;
}

export function cardLayout(rng: Rng): CardLayout {
  return {
    kind: "credit_card",
    serial: chance(rng, 0.25),
    dateForm: rng.pick(CARD_DATES),
    points: chance(rng, 0.4),
    foreign: chance(rng, 0.3),
    credit: rng.pick(["cr-suffix", "cr-suffix", "CR-column", "sign-before"]),
    wholeRupees: chance(rng, 0.2),
    grouping: rng.pick(["indian", "western"]),
    wrapWidth: rng.int(18, 34),
    box: rng.pick(["row", "column", "equation"]),
    periodPrinted: chance(rng, 0.6),
    wording: rng.int(0, 3),
    headerEveryPage: chance(rng, 0.6),
    furniture: chance(rng, 0.6),
    workedExample: chance(rng, 0.35),
    rowGap: rng.int(0, 3),
    rowsPerPage: rng.int(16, 30),
    size: rng.pick([7, 8, 9]),
    titles: titles(rng, CARD_TITLES),
  };
}

/** A short list of what was picked, for naming a failing statement. */
export function describeLayout(layout: Layout): string {
  if (layout.kind === "bank") {
    const l = layout;
    return [
      "bank",
      l.money,
      l.dateForm,
      l.serial && "serial",
      l.valueDate !== "none" && `value-${l.valueDate}`,
      l.ref !== "none" && `ref-${l.ref}`,
      l.empty && `empty'${l.empty}'`,
      l.signedSplit && "signed-split",
      `bal-${l.balance}`,
      l.branchAfterBalance && "branch",
      l.wholeRupees && "whole",
      l.grouping,
      `wrap${l.wrapWidth}`,
      l.cutTokens && "cut",
      l.centred && "centred",
      l.newestFirst && "newest-first",
      l.headerEveryPage ? "header-each-page" : "header-once",
      l.twoLineHeader && "two-line-header",
      l.furniture && "furniture",
      `open-${l.opening}`,
      `close-${l.closing}`,
      l.totals && "totals",
      `period${l.periodWording}`,
      l.statementDateBeside && "stmt-date",
      `size${l.size}`,
      l.band !== "one-line" && l.band,
      l.wrapAmounts && "wrapped-amounts",
      l.typeColumn && "type-column",
    ]
      .filter(Boolean)
      .join(" ");
  }
  const c = layout;
  return [
    "card",
    c.dateForm,
    c.serial && "serial",
    c.points && "points",
    c.foreign && "foreign",
    c.credit,
    c.wholeRupees && "whole",
    c.grouping,
    `wrap${c.wrapWidth}`,
    `box-${c.box}`,
    c.periodPrinted ? "period" : "stmt-date-only",
    `wording${c.wording}`,
    c.headerEveryPage ? "header-each-page" : "header-once",
    c.furniture && "furniture",
    c.workedExample && "worked-example",
    `size${c.size}`,
  ]
    .filter(Boolean)
    .join(" ");
}
