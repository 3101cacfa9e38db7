// One generated statement: its data, drawn with a fixed seed, laid out in the picked features as
// text items on pages, with the reading it must give written from the same data.
import { buildLines, type TextItem } from "../../../src/import/textLines";
import type { TextLine } from "../../../src/import/document";
import { addDays, effect, round2, seeded, type Rng } from "../data";
import { bankDraft, cardPayment, cardSpend, fdBooking, salaryDraft } from "../narrations";
import { PAGE_HEIGHT, textWidth, type PdfText } from "../pdf";
import { bankLayout, cardLayout, describeLayout, type BankLayout, type Layout } from "./features";
import { BANKS, CARD_ISSUERS, CUSTOMERS, STREETS, TOWNS, type Issuer } from "./issuers";
import { cutToWidth, printAmount, printDate, printFullDate, wrapWords } from "./print";

export interface GeneratedTxn {
  date: string;
  description: string;
  type: "debit" | "credit";
  amount: number;
  balance?: number;
}

export interface GeneratedTruth {
  kind: "bank" | "credit_card";
  bank: string;
  accountDigits: string;
  startDate: string;
  endDate: string;
  billingAmount: number | null;
  openingBalance: number | null;
  closingBalance: number | null;
  reconciled: boolean | null;
  balanceMismatches: number;
  transactions: GeneratedTxn[];
}

/** The table as an export would hold it: titles and one row of texts a transaction. */
export interface GeneratedTable {
  preamble: string[][];
  titles: string[];
  rows: (string | number)[][];
  after: string[][];
}

export interface GeneratedStatement {
  seed: number;
  features: string;
  layout: Layout;
  pages: PdfText[][];
  truth: GeneratedTruth;
  table: GeneratedTable;
}

interface Column {
  key: string;
  title: string;
  align: "left" | "right";
  x: number;
  width: number;
}

interface RowPrint {
  /** Texts by column key, one string a line. */
  cells: Record<string, string[]>;
  /** Index of the row's dated line among its lines. */
  dated: number;
  /** Line count. */
  height: number;
  /** Columns printed this many lines below the dated line (negative: above). */
  shift?: Record<string, number>;
}

const MARGIN = 28;
const TOP = PAGE_HEIGHT - 40;
const BOTTOM = 70;

class Pages {
  pages: PdfText[][] = [[]];
  y = TOP;
  constructor(readonly size: number) {}
  get pitch() {
    return this.size + 3;
  }
  text(x: number, text: string, size = this.size) {
    if (text !== "") this.pages[this.pages.length - 1]!.push({ x: round2(x), y: round2(this.y), size, text });
  }
  right(edge: number, text: string, size = this.size) {
    this.text(edge - textWidth(text, size), text, size);
  }
  down(lines = 1, extra = 0) {
    this.y -= lines * this.pitch + extra;
  }
  newPage() {
    this.pages.push([]);
    this.y = TOP;
  }
  room(lines: number) {
    return this.y - lines * this.pitch >= BOTTOM;
  }
}

function layoutColumns(columns: Omit<Column, "x" | "width">[], rows: RowPrint[], size: number, gap: number): Column[] {
  let x = MARGIN;
  return columns.map((column) => {
    let width = textWidth(column.title, size);
    for (const row of rows)
      for (const text of row.cells[column.key] ?? []) width = Math.max(width, textWidth(text, size));
    const placed = { ...column, x, width };
    x += width + gap;
    return placed;
  });
}

function printRowLine(pages: Pages, columns: readonly Column[], row: RowPrint, index: number, serialX?: number) {
  for (const column of columns) {
    const lines = row.cells[column.key] ?? [];
    // Narrations start at the top of the row; other cells on the dated line and under it.
    const at = column.key === "desc" ? index : index - row.dated - (row.shift?.[column.key] ?? 0);
    const text = lines[at];
    if (text === undefined || text === "") continue;
    if (column.key === "serial" && serialX !== undefined) pages.text(serialX, text);
    else if (column.align === "left") pages.text(column.x, text);
    else pages.right(column.x + column.width, text);
  }
}

function accountNumber(rng: Rng): string {
  return rng.digits(rng.int(11, 15));
}

interface Entry {
  date: string;
  description: string;
  type: "debit" | "credit";
  amount: number;
}

function drawEntries(
  rng: Rng,
  kind: "bank" | "credit_card",
  start: string,
  end: string,
  count: number,
  whole: boolean,
  opening: number,
  fits: (text: string) => boolean = () => true,
): { entries: Entry[]; balances: number[] } {
  const span = Math.round((Date.parse(end) - Date.parse(start)) / 86_400_000);
  const offsets = Array.from({ length: count }, () => rng.int(Math.min(3, span), span)).sort((a, b) => a - b);
  const entries: Entry[] = [];
  const balances: number[] = [];
  let balance = opening;
  for (const [i, offset] of offsets.entries()) {
    let draft: { description: string; type: "debit" | "credit"; amount: number };
    if (kind === "bank") {
      const roll = rng.next();
      draft =
        i === 0
          ? salaryDraft(rng)
          : roll < 0.03
            ? fdBooking(rng, "Bank")
            : roll < 0.06
              ? { description: `INT CREDIT SB A/C ${rng.digits(6)}`, type: "credit", amount: rng.money(0.1, 0.99) }
              : bankDraft(rng);
    } else draft = rng.next() < 0.12 ? cardPayment(rng) : cardSpend(rng);
    // A word of 35 characters or more alone on its line reads as a token cut at the column's
    // edge, so wrapped-at-words layouts never print one: its truth could not be told.
    if (!fits(draft.description)) continue;
    let amount = draft.amount;
    if (whole && amount >= 1 && rng.next() < 0.6) amount = Math.max(1, Math.round(amount));
    amount = round2(amount);
    const change = effect(kind, draft.type, amount);
    if (kind === "bank" && balance + change < 500) continue;
    balance = round2(balance + change);
    entries.push({
      date: addDays(start, offset),
      description: draft.description.replace(/\s+/g, " ").trim(),
      type: draft.type,
      amount,
    });
    balances.push(balance);
  }
  return { entries, balances };
}

function pickPeriod(rng: Rng): { start: string; end: string } {
  const year = rng.int(2022, 2025);
  const month = rng.int(1, 12);
  const day = rng.pick([1, 1, 1, 16, 11]);
  const start = `${year}-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;
  const days = rng.pick([29, 30, 30, 45, 60, 89]);
  return { start, end: addDays(start, days) };
}

function monthBefore(date: string): string {
  const [y, m, d] = date.split("-").map(Number) as [number, number, number];
  const year = m === 1 ? y - 1 : y;
  const month = m === 1 ? 12 : m - 1;
  const last = new Date(Date.UTC(year, month, 0)).getUTCDate();
  return `${year}-${String(month).padStart(2, "0")}-${String(Math.min(d, last)).padStart(2, "0")}`;
}

function letterhead(pages: Pages, issuer: Issuer, title: string, caps: boolean) {
  pages.text(MARGIN, caps ? issuer.printed.toUpperCase().replace(/^THE /, "The ") : issuer.printed, pages.size + 4);
  pages.text(360, title, pages.size + 1);
  pages.down(1, 6);
}

function footer(pages: Pages, page: number, count: number, furniture: boolean) {
  if (!furniture) return;
  const y = pages.y;
  pages.y = 40;
  pages.text(MARGIN, "This is a computer generated statement and does not require a signature.", pages.size - 1);
  pages.right(565, `Page ${page} of ${count}`, pages.size - 1);
  pages.y = y;
}

// ---------------------------------------------------------------- bank statements

function bankMoneyCells(layout: BankLayout, txn: Entry, balance: number, rng: Rng): Record<string, string[]> {
  const amount = printAmount(txn.amount, layout);
  const debit = txn.type === "debit";
  const cells: Record<string, string[]> = {};
  switch (layout.money) {
    case "split": {
      const own = layout.signedSplit ? `${debit ? "-" : "+"}${amount}` : amount;
      cells[debit ? "debit" : "credit"] = [own];
      if (layout.empty !== "") cells[debit ? "credit" : "debit"] = [layout.empty];
      break;
    }
    case "suffix":
      cells.amount = [`${amount} ${debit ? "Dr" : "Cr"}`];
      break;
    case "paren":
      cells.amount = [`${amount}${debit ? "(Dr)" : "(Cr)"}`];
      break;
    case "drcr-column":
      cells.amount = [amount];
      cells.drcr = [debit ? "DR" : "CR"];
      break;
    case "sign-before":
      cells.amount = [`${debit ? "-" : "+"}${amount}`];
      break;
    case "sign-after":
      cells.amount = [`${amount}${debit ? "-" : "+"}`];
      break;
    case "plain":
      cells.amount = [amount];
      break;
  }
  const bal = printAmount(balance, layout);
  if (layout.balance === "suffix") cells.balance = [`${bal} Cr`];
  else cells.balance = [bal];
  if (layout.balance === "column") cells.balDrcr = ["Cr"];
  if (layout.branchAfterBalance) cells.branch = [String(rng.int(1, 9999)).padStart(4, "0")];
  return cells;
}

const PERIOD_WORDINGS = [
  (a: string, b: string) => [`Statement of account for the period ${a} to ${b}`],
  (a: string, b: string) => [`Period : ${a} To ${b}`],
  (a: string, b: string) => [`From : ${a}`, `To : ${b}`],
  (a: string, b: string) => [`Statement Period: ${a} - ${b}`],
  (a: string, b: string) => [`Statement From ${a} to ${b}`],
  (a: string, b: string) => [`Account Statement for ${a} to ${b}`],
];

/** The transaction type a bank prints in its own column, from what the narration says. */
function txnType(description: string): string {
  const head = /^(UPI|NEFT|IMPS|ATM|POS|ACH|BIL|CHQ|TRF|INT)/i.exec(description.replace(/^INT\.PD/i, "INT"));
  return head ? head[1]!.toUpperCase() : "TRF";
}

function bankStatement(seed: number, rng: Rng, rows?: number): GeneratedStatement {
  const layout = bankLayout(rng);
  const issuer = rng.pick(BANKS);
  const { start, end } = pickPeriod(rng);
  const drawn = layout.serial && rng.next() < 0.3 ? rng.int(100, 125) : rng.int(6, 55);
  const count = rows ?? drawn;
  const opening = rng.money(2000, 90000);
  const shortWords = (text: string) => text.split(/\s+/).every((word) => word.length < 35);
  const { entries, balances } = drawEntries(
    rng,
    "bank",
    start,
    end,
    count,
    layout.wholeRupees,
    opening,
    layout.cutTokens ? undefined : shortWords,
  );
  const closing = balances.length > 0 ? balances[balances.length - 1]! : opening;
  if (layout.cutTokens) for (const entry of entries) entry.description = entry.description.replace(/ /g, "-");
  const number = accountNumber(rng);
  const masked = rng.next() < 0.4;
  const shownNumber = masked ? `${"X".repeat(number.length - 4)}${number.slice(-4)}` : number;

  const order = entries.map((_, i) => i);
  if (layout.newestFirst) order.reverse();
  const prints: RowPrint[] = order.map((i, at) => {
    const txn = entries[i]!;
    const desc = layout.cutTokens
      ? cutToWidth(txn.description, layout.wrapWidth * layout.size * 0.5, layout.size)
      : wrapWords(txn.description, layout.wrapWidth);
    const cells: Record<string, string[]> = {
      date: printDate(txn.date, layout.dateForm),
      desc,
      ...bankMoneyCells(layout, txn, balances[i]!, rng),
    };
    if (layout.serial) cells.serial = [String(at + 1)];
    if (layout.typeColumn) cells.type = [txnType(txn.description)];
    if (layout.valueDate !== "none")
      cells.valueDate = printDate(txn.date, layout.dateForm)
        .slice(0, 1)
        .map((d) => (layout.dateForm.startsWith("wrap:") ? printFullDate(txn.date, "dd/mm/yyyy") : d));
    if (layout.ref !== "none") cells.ref = [rng.next() < 0.3 ? "" : rng.digits(rng.int(6, 12))];
    if (layout.wrapAmounts) {
      for (const key of ["debit", "credit"]) {
        const text = cells[key]?.[0];
        if (text && text.length >= 10 && /\.\d\d$/.test(text)) cells[key] = [text.slice(0, -1), text.slice(-1)];
      }
    }
    const dated = layout.centred ? Math.floor(desc.length / 2) : 0;
    const shift: Record<string, number> = {};
    const moneyKeys = ["debit", "credit", "amount", "drcr", "balance", "balDrcr", "branch"];
    // The amounts under the date, or the date (with its serial and value date) under the amounts.
    if (layout.band === "amount-below") for (const key of moneyKeys) shift[key] = 1;
    if (layout.band === "date-below") for (const key of ["date", "serial", "valueDate"]) shift[key] = 1;
    const lowest = Math.max(
      ...Object.entries(cells).map(([key, lines]) =>
        key === "desc" ? lines.length - 1 : dated + (shift[key] ?? 0) + lines.length - 1,
      ),
    );
    return { cells, dated, height: lowest + 1, shift };
  });

  const t = layout.titles;
  const keys: Omit<Column, "x" | "width">[] = [];
  const add = (key: string, title: string, align: Column["align"]) => keys.push({ key, title, align });
  if (layout.serial) add("serial", t.serial!, "left");
  add("date", t.date!, "left");
  if (layout.valueDate === "before-desc") add("valueDate", t.valueDate!, "left");
  if (layout.ref === "before-desc") add("ref", t.ref!, "left");
  if (layout.typeColumn) add("type", t.type!, "left");
  add("desc", t.desc!, "left");
  if (layout.valueDate === "after-desc") add("valueDate", t.valueDate!, "left");
  if (layout.ref === "after-desc") add("ref", t.ref!, "left");
  if (layout.money === "split") {
    const pair: [string, string][] = [
      ["debit", t.debit!],
      ["credit", t.credit!],
    ];
    if (layout.creditFirst) pair.reverse();
    for (const [key, title] of pair) add(key, title, "right");
  } else {
    add("amount", t.amount!, "right");
    if (layout.money === "drcr-column") add("drcr", t.drcr!, "left");
  }
  add("balance", t.balance!, "right");
  if (layout.balance === "column") add("balDrcr", t.balDrcr!, "left");
  if (layout.branchAfterBalance) add("branch", t.branch!, "left");
  const gap = 12;
  const columns = layoutColumns(keys, prints, layout.size, gap);
  // Serial numbers printed close to the date: from three digits on, the two run into one item.
  const date = columns.find((column) => column.key === "date")!;
  const serialX = layout.serial ? date.x - 2.4 * layout.size : undefined;

  const pages = new Pages(layout.size);
  const fullDate = (iso: string) => printFullDate(iso, layout.dateForm);
  const statementDate = addDays(end, rng.int(1, 3));
  const preamble: string[][] = [];
  const head = () => {
    letterhead(pages, issuer, "Statement of Account", rng.next() < 0.3);
  };
  head();
  preamble.push([issuer.printed, "Statement of Account"]);
  const customer = rng.pick(CUSTOMERS);
  const info: [string, string][] = [
    [customer, `Customer ID : ${rng.digits(8)}`],
    [rng.pick(STREETS), `${rng.pick(["Account No", "A/c No.", "Account Number"])} : ${shownNumber}`],
    [rng.pick(TOWNS), `IFSC : ${issuer.ifsc}`],
    ["", `Branch : ${rng.pick(["Camp", "Deccan", "Civil Lines", "Fort", "Market Yard"])}`],
  ];
  for (const [leftText, rightText] of info) {
    pages.text(MARGIN, leftText);
    pages.text(330, rightText);
    preamble.push([leftText, rightText].filter(Boolean));
    pages.down();
  }
  const periodLines = PERIOD_WORDINGS[layout.periodWording]!(fullDate(start), fullDate(end));
  if (periodLines.length === 2) {
    pages.text(MARGIN, periodLines[0]!);
    pages.text(200, periodLines[1]!);
  } else pages.text(MARGIN, periodLines[0]!);
  if (layout.statementDateBeside) pages.text(400, `Statement Date : ${fullDate(statementDate)}`);
  preamble.push([
    ...periodLines,
    ...(layout.statementDateBeside ? [`Statement Date : ${fullDate(statementDate)}`] : []),
  ]);
  pages.down(1, 4);
  const money = (value: number) => printAmount(value, layout) + (layout.balance === "plain" ? "" : " Cr");
  const totalDebit = round2(entries.filter((e) => e.type === "debit").reduce((s, e) => s + e.amount, 0));
  const totalCredit = round2(entries.filter((e) => e.type === "credit").reduce((s, e) => s + e.amount, 0));
  if (layout.opening === "summary") {
    pages.text(MARGIN, `Opening Balance : ${money(opening)}`);
    preamble.push([`Opening Balance : ${money(opening)}`]);
    pages.down();
  }
  if (layout.closing === "summary") {
    pages.text(MARGIN, `Closing Balance : ${money(closing)}`);
    preamble.push([`Closing Balance : ${money(closing)}`]);
    pages.down();
  }
  if (layout.opening === "box" || layout.closing === "box") {
    const labels = [
      layout.opening === "box" ? "Opening Balance" : "Dr Count",
      "Total Debits",
      "Total Credits",
      layout.closing === "box" ? "Closing Balance" : "Cr Count",
    ];
    const values = [
      layout.opening === "box" ? money(opening) : String(entries.filter((e) => e.type === "debit").length),
      printAmount(totalDebit, layout),
      printAmount(totalCredit, layout),
      layout.closing === "box" ? money(closing) : String(entries.filter((e) => e.type === "credit").length),
    ];
    labels.forEach((label, i) => pages.text(MARGIN + i * 120, label));
    pages.down();
    values.forEach((value, i) => pages.text(MARGIN + i * 120, value));
    pages.down(1, 4);
    preamble.push(labels, values);
  }
  pages.down(0, 6);

  const header = () => {
    if (layout.twoLineHeader) {
      const split = columns.map((column) => {
        const words = column.title.split(" ");
        return words.length === 2 && !/date/i.test(column.title) ? words : [column.title];
      });
      const second = split.some((words) => words.length === 2);
      for (const [i, column] of columns.entries()) {
        const words = split[i]!;
        if (column.align === "left") pages.text(column.x, words[0]!);
        else pages.right(column.x + column.width, words[0]!);
      }
      if (second) {
        pages.down();
        for (const [i, column] of columns.entries()) {
          const words = split[i]!;
          if (words.length < 2) continue;
          if (column.align === "left") pages.text(column.x, words[1]!);
          else pages.right(column.x + column.width, words[1]!);
        }
      }
    } else {
      for (const column of columns) {
        if (column.align === "left") pages.text(column.x, column.title);
        else pages.right(column.x + column.width, column.title);
      }
    }
    pages.down(1, 3);
  };
  header();
  const dateColumnX = date.x;
  const balanceColumn = columns.find((column) => column.key === "balance")!;
  if (layout.opening === "row") {
    pages.text(columns.find((c) => c.key === "desc")!.x, rng.pick(["Opening Balance", "Balance B/F", "B/F"]));
    pages.right(balanceColumn.x + balanceColumn.width, money(opening));
    pages.down(1, layout.rowGap);
  }
  let pageNo = 1;
  for (const row of prints) {
    if (!pages.room(row.height)) {
      pageNo++;
      pages.newPage();
      if (layout.furniture) letterhead(pages, issuer, "Statement of Account", false);
      if (layout.headerEveryPage) header();
    }
    for (let i = 0; i < row.height; i++) {
      printRowLine(pages, columns, row, i, serialX);
      pages.down();
    }
    pages.down(0, layout.rowGap);
  }
  void dateColumnX;
  const after: string[][] = [];
  if (layout.totals) {
    if (!pages.room(2)) {
      pages.newPage();
      pageNo++;
    }
    pages.text(columns.find((c) => c.key === "desc")!.x, "Total");
    if (layout.money === "split") {
      const d = columns.find((c) => c.key === "debit")!;
      const c = columns.find((k) => k.key === "credit")!;
      pages.right(d.x + d.width, printAmount(totalDebit, layout));
      pages.right(c.x + c.width, printAmount(totalCredit, layout));
    } else {
      const a = columns.find((c) => c.key === "amount")!;
      pages.right(a.x + a.width, printAmount(totalDebit, layout));
    }
    after.push(["Total", printAmount(totalDebit, layout), printAmount(totalCredit, layout)]);
    pages.down(1, 4);
  }
  if (layout.closing === "line") {
    if (!pages.room(2)) {
      pages.newPage();
      pageNo++;
    }
    pages.text(MARGIN, `Closing Balance : ${money(closing)}`);
    after.push([`Closing Balance : ${money(closing)}`]);
    pages.down(1, 4);
  }
  pages.text(MARGIN, "*** End of Statement ***");
  const saved = pages.pages;
  for (let p = 0; p < saved.length; p++) {
    pages.pages = [saved[p]!];
    footer(pages, p + 1, saved.length, layout.furniture);
  }
  pages.pages = saved;
  void pageNo;

  const openingPrinted = layout.opening !== "none";
  const truth: GeneratedTruth = {
    kind: "bank",
    bank: issuer.bank,
    accountDigits: number.slice(-4),
    startDate: start,
    endDate: end,
    billingAmount: null,
    openingBalance: opening,
    closingBalance: closing,
    reconciled: openingPrinted ? true : null,
    balanceMismatches: 0,
    transactions: entries.map((entry, i) => ({ ...entry, balance: balances[i]! })),
  };
  const table: GeneratedTable = {
    preamble,
    titles: columns.map((column) => column.title),
    rows: prints.map((row, at) => {
      const txn = entries[order[at]!]!;
      return columns.map((column) => {
        if (column.key === "desc") return txn.description;
        // An export has room for the whole date on one line.
        if (column.key === "date" && layout.dateForm.startsWith("wrap:")) return printFullDate(txn.date, "dd/mm/yyyy");
        return (row.cells[column.key] ?? []).join("");
      });
    }),
    after,
  };
  return { seed, features: describeLayout(layout), layout, pages: pages.pages, truth, table };
}

// ---------------------------------------------------------------- card statements

const CARD_TITLES = [
  "Credit Card Statement",
  "Statement for your Platinum Card",
  "CARD ACCOUNT STATEMENT",
  "Credit Card Account Summary",
];
const PREVIOUS_LABELS = ["Previous Balance", "Opening Balance", "Previous Statement Balance", "Last Statement Balance"];
const DUE_LABELS = ["Total Amount Due", "Total Dues", "Total Amount Due"];

function cardStatement(seed: number, rng: Rng): GeneratedStatement {
  const layout = cardLayout(rng);
  const issuer = rng.pick(CARD_ISSUERS);
  const { end } = pickPeriod(rng);
  const start = addDays(monthBefore(end), 1);
  const previous = rng.next() < 0.15 ? 0 : rng.money(500, 60000);
  const count = rng.int(4, 45);
  const { entries } = drawEntries(rng, "credit_card", start, end, count, layout.wholeRupees, previous);
  // The previous statement's dues paid in this one.
  if (previous > 0 && rng.next() < 0.7) {
    entries.splice(Math.min(1, entries.length), 0, {
      date: addDays(start, 2),
      description: "PAYMENT RECEIVED - THANK YOU",
      type: "credit",
      amount: previous,
    });
  }
  entries.sort((a, b) => a.date.localeCompare(b.date));
  let due = previous;
  for (const entry of entries) due = round2(due + effect("credit_card", entry.type, entry.amount));
  if (due < 0) {
    entries.push({ date: end, description: "LATE PAYMENT FEE INCL GST", type: "debit", amount: round2(-due + 590) });
    due = 590;
  }
  const spends = round2(entries.filter((e) => e.type === "debit").reduce((s, e) => s + e.amount, 0));
  const credits = round2(entries.filter((e) => e.type === "credit").reduce((s, e) => s + e.amount, 0));
  const cardNumber = `${rng.pick(["4", "5"])}${rng.digits(15)}`;
  const shownCard = rng.pick([
    `${cardNumber.slice(0, 4)} XXXX XXXX ${cardNumber.slice(-4)}`,
    `XXXX-XXXX-XXXX-${cardNumber.slice(-4)}`,
    `${cardNumber.slice(0, 6)}******${cardNumber.slice(-4)}`,
  ]);

  const prints: RowPrint[] = entries.map((entry, at) => {
    const amount = printAmount(entry.amount, layout);
    const cells: Record<string, string[]> = {
      date: printDate(entry.date, layout.dateForm),
      desc: wrapWords(entry.description, layout.wrapWidth),
    };
    const credit = entry.type === "credit";
    if (layout.credit === "cr-suffix") cells.amount = [credit ? `${amount} Cr` : amount];
    else if (layout.credit === "sign-before") cells.amount = [credit ? `-${amount}` : amount];
    else {
      cells.amount = [amount];
      cells.drcr = [credit ? "CR" : "DR"];
    }
    if (layout.serial) cells.serial = [String(at + 1)];
    if (layout.points) cells.points = [credit ? "0" : String(Math.floor(entry.amount / 100))];
    if (layout.foreign) cells.foreign = [rng.next() < 0.2 && !credit ? `USD ${(entry.amount / 84).toFixed(2)}` : ""];
    return { cells, dated: 0, height: Math.max(cells.desc!.length, cells.date!.length) };
  });

  const t = layout.titles;
  const keys: Omit<Column, "x" | "width">[] = [];
  const add = (key: string, title: string, align: Column["align"]) => keys.push({ key, title, align });
  if (layout.serial) add("serial", t.serial!, "left");
  add("date", t.date!, "left");
  add("desc", t.desc!, "left");
  if (layout.foreign) add("foreign", t.foreign!, "right");
  if (layout.points) add("points", t.points!, "right");
  add("amount", t.amount!, "right");
  if (layout.credit === "CR-column") add("drcr", t.drcr!, "left");
  const columns = layoutColumns(keys, prints, layout.size, 14);
  const date = columns.find((column) => column.key === "date")!;
  const serialX = layout.serial ? date.x - 2.4 * layout.size : undefined;

  const pages = new Pages(layout.size);
  const fullDate = (iso: string) =>
    printFullDate(iso, layout.dateForm === "Mon dd" || layout.dateForm === "Month dd" ? "d Mon yyyy" : layout.dateForm);
  const title = CARD_TITLES[layout.wording]!;
  letterhead(pages, issuer, title, false);
  const customer = rng.pick(CUSTOMERS);
  const dueDate = addDays(end, 18);
  const minimum = round2(Math.max(Math.min(due, 200), due * 0.05));
  const preamble: string[][] = [];
  const left: string[] = [customer, rng.pick(STREETS), rng.pick(TOWNS)];
  const right: string[] = [
    `${rng.pick(["Card No", "Card Number", "Primary Card Number"])} : ${shownCard}`,
    `Statement Date : ${fullDate(end)}`,
    layout.periodPrinted
      ? `Statement Period : ${fullDate(start)} to ${fullDate(end)}`
      : `Payment Due Date : ${fullDate(dueDate)}`,
  ];
  for (let i = 0; i < 3; i++) {
    pages.text(MARGIN, left[i]!);
    pages.text(320, right[i]!);
    preamble.push([left[i]!, right[i]!]);
    pages.down();
  }
  pages.down(0, 6);
  const dueLabel = rng.pick(DUE_LABELS);
  const owed = (value: number) => printAmount(value, layout);
  const top = [dueLabel, "Minimum Amount Due", ...(layout.periodPrinted ? ["Payment Due Date"] : []), "Credit Limit"];
  const topValues = [
    owed(due),
    owed(minimum),
    ...(layout.periodPrinted ? [fullDate(dueDate)] : []),
    printAmount(rng.int(5, 40) * 10000, layout),
  ];
  top.forEach((label, i) => pages.text(MARGIN + i * 130, label));
  pages.down();
  topValues.forEach((value, i) => pages.text(MARGIN + i * 130, value));
  pages.down(1, 8);
  preamble.push(top, topValues);
  const previousLabel = rng.pick(PREVIOUS_LABELS);
  if (layout.box === "column") {
    const box: [string, string][] = [
      [previousLabel, owed(previous)],
      ["Payments/Credits", owed(credits)],
      ["Purchases/Debits", owed(spends)],
      [dueLabel, owed(due)],
    ];
    for (const [label, value] of box) {
      pages.text(MARGIN, label);
      pages.right(250, `Rs. ${value}`);
      preamble.push([label, `Rs. ${value}`]);
      pages.down();
    }
  } else {
    const labels =
      layout.box === "equation"
        ? [previousLabel, "-", "Payments/Credits", "+", "Purchases/Debits", "=", dueLabel]
        : [previousLabel, "Payments/Credits", "Purchases/Debits", dueLabel];
    const values =
      layout.box === "equation"
        ? [owed(previous), "", owed(credits), "", owed(spends), "", owed(due)]
        : [owed(previous), owed(credits), owed(spends), owed(due)];
    const xs = layout.box === "equation" ? [MARGIN, 125, 140, 235, 250, 345, 360] : [MARGIN, 150, 270, 390];
    labels.forEach((label, i) => pages.text(xs[i]!, label));
    pages.down();
    values.forEach((value, i) => pages.text(xs[i]!, value));
    preamble.push(labels, values.filter(Boolean));
    pages.down();
  }
  pages.down(0, 10);
  const header = () => {
    for (const column of columns) {
      if (column.align === "left") pages.text(column.x, column.title);
      else pages.right(column.x + column.width, column.title);
    }
    pages.down(1, 3);
  };
  header();
  for (const row of prints) {
    if (!pages.room(row.height)) {
      pages.newPage();
      if (layout.furniture) letterhead(pages, issuer, title, false);
      if (layout.headerEveryPage) header();
    }
    for (let i = 0; i < row.height; i++) {
      printRowLine(pages, columns, row, i, serialX);
      pages.down();
    }
    pages.down(0, layout.rowGap);
  }
  pages.down(1, 6);
  pages.text(MARGIN, "Reward Points Summary");
  pages.down();
  ["Opening", "Earned", "Redeemed", "Closing"].forEach((label, i) => pages.text(MARGIN + i * 90, label));
  pages.down();
  [rng.int(0, 4000), rng.int(0, 900), 0, rng.int(0, 5000)].forEach((value, i) =>
    pages.text(MARGIN + i * 90, String(value)),
  );
  if (layout.workedExample) {
    // The terms pages explain interest with a worked example laid out like the table.
    pages.newPage();
    pages.text(MARGIN, "Important terms and conditions", pages.size + 1);
    pages.down(1, 4);
    pages.text(
      MARGIN,
      "Illustration of interest calculation: if the total amount due is not paid in full by the due date",
    );
    pages.down(1, 4);
    const example = addDays(start, -40);
    pages.text(MARGIN, "Date");
    pages.text(120, "Transaction Details");
    pages.right(420, "Amount (Rs.)");
    pages.down();
    for (const [offset, what, value] of [
      [0, "Purchase of household goods", "10,000.00"],
      [15, "Payment made", "5,000.00 Cr"],
      [25, "Interest on revolving credit", "178.52"],
    ] as const) {
      pages.text(MARGIN, printFullDate(addDays(example, offset), "dd/mm/yyyy"));
      pages.text(120, what);
      pages.right(420, value);
      pages.down();
    }
  }
  const pageCount = pages.pages.length;
  const saved = pages.pages;
  for (let p = 0; p < pageCount; p++) {
    pages.pages = [saved[p]!];
    footer(pages, p + 1, pageCount, layout.furniture);
  }
  pages.pages = saved;

  const truth: GeneratedTruth = {
    kind: "credit_card",
    bank: issuer.bank,
    accountDigits: cardNumber.slice(-4),
    startDate: start,
    endDate: end,
    billingAmount: due,
    openingBalance: previous,
    closingBalance: due,
    reconciled: true,
    balanceMismatches: 0,
    transactions: entries.map((entry) => ({ ...entry })),
  };
  const table: GeneratedTable = {
    preamble,
    titles: columns.map((column) => column.title),
    rows: prints.map((row) =>
      columns.map((column) => (row.cells[column.key] ?? []).join(column.key === "date" ? "" : " ")),
    ),
    after: [],
  };
  return { seed, features: describeLayout(layout), layout, pages: pages.pages, truth, table };
}

/** The statement drawn from this seed: a bank statement two times in three, else a card's. */
export function generateStatement(seed: number): GeneratedStatement {
  const rng = seeded(0x5eed0000 + seed);
  return rng.next() < 0.67 ? bankStatement(seed, rng) : cardStatement(seed, rng);
}

/** A long bank statement of about `rows` rows (a bank's year of a busy account), for timing. */
export function longStatement(seed: number, rows: number): GeneratedStatement {
  const rng = seeded(0x10a90000 + seed);
  // Some drawn debits would overdraw the account and are left out: draw a few more.
  return bankStatement(seed, rng, Math.round(rows * 1.09));
}

/** The lines the PDF reader would make of the statement's pages, without writing the file. */
export function statementLines(statement: Pick<GeneratedStatement, "pages">): TextLine[] {
  return statement.pages.flatMap((items, p) =>
    buildLines(
      items.map((item): TextItem => ({
        str: item.text,
        x: item.x,
        y: item.y,
        w: textWidth(item.text, item.size),
        h: item.size,
      })),
      p + 1,
    ),
  );
}
