// Savings and overdraft statements whose amounts are printed in the ways real ones vary: whole
// rupees with a sign and "Rs.", both amount columns filled on every row, balances with Cr/Dr.
import { makeStatement, narrationFits, rowFlow, type RowPrinter } from "./compose";
import { dates, ledger, money, seeded, type Entry, type Rng, type Statement, type Txn } from "./data";
import { block, line, pageFooter } from "./furniture";
import { bankDraft, salaryDraft } from "./narrations";
import type { Flow, TableLayout } from "./table";
import { pdfOf, truthOf, type Doc } from "./truth";

/** "- Rs.500" and "+ Rs.1,200.50": paise only when there are some. */
function rupees(txn: Txn): string {
  const text = money(txn.amount).replace(/\.00$/, "");
  return `${txn.type === "debit" ? "-" : "+"} Rs.${text}`;
}

/** A wallet-style statement: one signed amount column, whole rupees without paise, the balance in rupees. */
export function wholeRupees(): Doc {
  const rng = seeded(1203);
  const size = 8;
  const printer: RowPrinter = {
    width: 200,
    size,
    mode: "chars",
    first: (txn) => ({
      date: dates.ddMonYyyy(txn.date, " "),
      amount: rupees(txn),
      balance: `Rs.${money(txn.balance)}`,
    }),
  };
  const whole = (rng: Rng) => {
    const draft = bankDraft(rng, "upi-heavy");
    return rng.next() < 0.6 ? { ...draft, amount: Math.max(1, Math.round(draft.amount)) } : draft;
  };
  const st = makeStatement({
    kind: "bank",
    bank: "IDFC First Bank",
    accountDigits: "6060",
    startDate: "2025-03-01",
    endDate: "2025-03-31",
    openingBalance: 18420.5,
    count: 40,
    rng,
    draft: whole,
    fits: narrationFits(printer),
    fixed: [{ date: "2025-03-01", ...salaryDraft(rng), amount: 64000 }],
  });
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 10,
    rowGap: 15,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date"], left: 30, right: 90 },
      { key: "desc", head: ["Transaction Details"], left: 100, right: 300 },
      { key: "amount", head: ["Amount"], left: 330, right: 420 },
      { key: "balance", head: ["Balance"], left: 450, right: 550 },
    ],
    everyPage: [line(0, { x: 30, text: "IDFC FIRST Bank", size: 13 })],
    firstPage: [
      line(18, { x: 30, text: "Customer Name : ARJUN MENON" }, { x: 330, text: "Account No : 10045676060" }),
      line(11, { x: 30, text: "Statement for 01 Mar 2025 to 31 Mar 2025" }),
      line(11, { x: 30, text: `Opening Balance : Rs.${money(st.openingBalance)}` }),
    ],
    footer: pageFooter(["Amounts are in Indian Rupees."], 30, 550, (p, n) => `Page ${p} of ${n}`),
  };
  return {
    file: "whole-rupees.pdf",
    bytes: pdfOf(layout, [{ kind: "header", gap: 20 }, ...rowFlow(st.txns, printer)]),
    truth: truthOf(st, {
      note: "one amount column signed with - and + and marked Rs., whole rupees printed without paise, balances marked Rs.",
    }),
  };
}

/** Debit and credit printed on every row, the unused one as 0.00 or a dash; a cheque/ref column. */
export function zeroFilled(): Doc {
  const rng = seeded(1204);
  const size = 7;
  const printer: RowPrinter = {
    width: 170,
    size,
    mode: "words",
    first: (txn, i) => {
      const empty = i % 3 === 0 ? "-" : "0.00";
      return {
        date: dates.ddmmyyyy(txn.date, "-"),
        ...(i % 4 === 1 ? { ref: String(880000 + i * 13) } : {}),
        debit: txn.type === "debit" ? money(txn.amount) : empty,
        credit: txn.type === "credit" ? money(txn.amount) : empty,
        balance: money(txn.balance),
      };
    },
  };
  const st = makeStatement({
    kind: "bank",
    bank: "Canara Bank",
    accountDigits: "9012",
    startDate: "2025-01-01",
    endDate: "2025-02-28",
    openingBalance: 40210,
    count: 48,
    rng,
    draft: (r) => bankDraft(r),
    fits: narrationFits(printer),
    fixed: [
      { date: "2025-01-01", ...salaryDraft(rng) },
      { date: "2025-02-01", ...salaryDraft(rng) },
    ],
  });
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 9,
    rowGap: 13,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date"], left: 24, right: 64 },
      { key: "desc", head: ["Description"], left: 72, right: 242 },
      { key: "ref", head: ["Chq/Ref No"], left: 250, right: 300 },
      { key: "debit", head: ["Debit"], left: 310, right: 370 },
      { key: "credit", head: ["Credit"], left: 380, right: 440 },
      { key: "balance", head: ["Balance"], left: 450, right: 530 },
    ],
    everyPage: [line(0, { x: 24, text: "Canara Bank", size: 13 })],
    firstPage: [
      ...block(
        ["Name : MANOJ PILLAI", "Branch : THRISSUR MAIN", "IFSC Code : CNRB0001234"],
        [
          "Account Number : 0123101009012",
          "Period : 01-01-2025 to 28-02-2025",
          `Opening Balance : ${money(st.openingBalance)}`,
        ],
        24,
        300,
        11,
      ),
    ],
    footer: pageFooter(["System generated statement."], 24, 530, (p, n) => `Page ${p} of ${n}`),
  };
  return {
    file: "zero-filled-columns.pdf",
    bytes: pdfOf(layout, [{ kind: "header", gap: 18 }, ...rowFlow(st.txns, printer)]),
    truth: truthOf(st, { note: "debit and credit printed on every row, the unused one as 0.00 or a dash" }),
  };
}

const NAMES = ["RAMESH K", "PRIYA S", "ANIL VERMA", "SUNITA RAO", "FARHAN Q", "LAKSHMI I", "DEEPAK N"];
const NOTES = ["Payment", "UPI", "rent", "groceries", "NA", "Sent"];

/** Transfer narrations with the direction spelt out after UPI, and a ref column reading "TRANSFER TO" over a number. */
function transferDraft(rng: Rng): Omit<Entry, "date"> {
  const roll = rng.int(0, 5);
  const name = rng.pick(NAMES);
  if (roll <= 2) {
    return {
      description: `TO TRANSFER-UPI/DR/${rng.digits(12)}/${name}/${rng.pick(["SBIN", "HDFC", "YESB"])}/${rng.digits(10)}@ybl/${rng.pick(NOTES)}`,
      type: "debit",
      amount: rng.money(40, 3000),
    };
  }
  if (roll === 3) {
    return {
      description: `BY TRANSFER-UPI/CR/${rng.digits(12)}/${name}/${rng.pick(["ICIC", "UTIB"])}/${rng.digits(10)}@okaxis/${rng.pick(NOTES)}`,
      type: "credit",
      amount: rng.money(100, 5000),
    };
  }
  return bankDraft(rng);
}

/** Txn date, then value date, then description, a two-line reference; newest last; long UPI narrations cut mid-token. */
export function transferUpi(): Doc {
  const rng = seeded(1205);
  const size = 7;
  const refs = new Map<number, string>();
  const printer: RowPrinter = {
    width: 150,
    size,
    mode: "chars",
    first: (txn, i) => ({
      date: dates.dMonYyyy(txn.date),
      valueDate: dates.dMonYyyy(txn.date),
      ...(refs.has(i) ? { ref: /UPI\/DR/.test(txn.description) ? "TRANSFER TO" : "TRANSFER FROM" } : {}),
      [txn.type]: money(txn.amount),
      balance: money(txn.balance),
    }),
    more: (_txn, i) => (refs.has(i) ? [{ ref: refs.get(i)! }] : []),
  };
  const st = makeStatement({
    kind: "bank",
    bank: "State Bank of India",
    accountDigits: "1122",
    startDate: "2025-09-01",
    endDate: "2025-10-31",
    openingBalance: 30500.75,
    count: 56,
    rng,
    draft: (r) => transferDraft(r),
    fits: narrationFits(printer),
    fixed: [
      { date: "2025-09-01", ...salaryDraft(rng) },
      { date: "2025-10-01", ...salaryDraft(rng) },
    ],
  });
  st.txns.forEach((txn, i) => {
    if (/TRANSFER-UPI/.test(txn.description)) refs.set(i, rng.digits(13));
  });
  const layout: TableLayout = {
    size,
    repeatHeader: false,
    splitRows: false,
    lineGap: 9,
    rowGap: 13,
    bottom: 60,
    columns: [
      { key: "date", head: ["Txn Date"], left: 20, right: 62 },
      { key: "valueDate", head: ["Value Date"], left: 68, right: 110 },
      { key: "desc", head: ["Description"], left: 116, right: 266 },
      { key: "ref", head: ["Ref No./Cheque No."], left: 274, right: 342 },
      { key: "debit", head: ["Debit"], left: 350, right: 404 },
      { key: "credit", head: ["Credit"], left: 412, right: 466 },
      { key: "balance", head: ["Balance"], left: 474, right: 550 },
    ],
    everyPage: [line(0, { x: 20, text: "State Bank of India", size: 12 })],
    firstPage: [
      line(16, { x: 20, text: "Account Name : Mr. ANIL VERMA" }),
      line(11, { x: 20, text: "Account Number : 00000041234561122" }, { x: 330, text: "IFS Code : SBIN0011223" }),
      line(11, { x: 20, text: `Balance as on 1 Sep 2025 : ${money(st.openingBalance)}` }),
      line(14, { x: 20, text: "Account Statement from 1 Sep 2025 to 31 Oct 2025", size: 9 }),
    ],
    footer: pageFooter(
      ["**This is a computer generated statement and does not require a signature."],
      20,
      550,
      (p, n) => `Page ${p} of ${n}`,
    ),
  };
  return {
    file: "transfer-upi.pdf",
    bytes: pdfOf(layout, [{ kind: "header", gap: 16 }, ...rowFlow(st.txns, printer)]),
    truth: truthOf(st, {
      note: "value date as the second column, TO TRANSFER-UPI/DR narrations cut mid-token, the reference column as TRANSFER TO over a number on the next line, header on page 1 only",
    }),
  };
}

const drcr = (value: number) => `${money(Math.abs(value))} ${value < 0 ? "Dr" : "Cr"}`;

/** An overdraft account: balances printed with Cr or Dr, crossing zero both ways. */
export function overdraft(): Doc {
  const rng = seeded(1206);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 180,
    size,
    mode: "words",
    first: (txn) => ({ date: dates.ddMonYyyy(txn.date), [txn.type]: money(txn.amount), balance: drcr(txn.balance) }),
  };
  const fits = narrationFits(printer);
  const opening = -15000;
  const entries: Entry[] = [];
  const days = [
    "2025-04-02",
    "2025-04-03",
    "2025-04-05",
    "2025-04-08",
    "2025-04-09",
    "2025-04-11",
    "2025-04-14",
    "2025-04-15",
    "2025-04-17",
    "2025-04-21",
    "2025-04-22",
    "2025-04-24",
    "2025-04-25",
    "2025-04-28",
    "2025-04-29",
    "2025-04-30",
  ];
  for (const [i, date] of days.entries()) {
    let draft =
      i === 2 ? { description: "BY CASH DEPOSIT SELF", type: "credit" as const, amount: 40000 } : bankDraft(rng);
    while (!fits(draft.description)) draft = bankDraft(rng);
    entries.push({ date, ...draft });
    if (i === 9) entries.push({ date, description: "BY CLG CHQ 004512 TRADERS CO-OP", type: "credit", amount: 52500 });
  }
  const { txns, closing } = ledger("bank", opening, entries);
  if (!txns.some((t) => t.balance < 0) || !txns.some((t) => t.balance > 0))
    throw new Error("the balance should cross zero");
  const st: Statement = {
    kind: "bank",
    bank: "Bank of Baroda",
    accountDigits: "8844",
    startDate: "2025-04-01",
    endDate: "2025-04-30",
    openingBalance: opening,
    closingBalance: closing,
    txns,
  };
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 9,
    rowGap: 13,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date"], left: 24, right: 70 },
      { key: "desc", head: ["Particulars"], left: 80, right: 260 },
      { key: "debit", head: ["Withdrawals"], left: 270, right: 340 },
      { key: "credit", head: ["Deposits"], left: 350, right: 420 },
      { key: "balance", head: ["Balance"], left: 430, right: 530 },
    ],
    everyPage: [line(0, { x: 24, text: "Bank of Baroda", size: 13 })],
    firstPage: [
      ...block(
        ["SHALINI DAS TRADERS", "MG ROAD, VADODARA 390001"],
        ["A/C No : 12345600008844", "Account Type : CASH CREDIT"],
        24,
        320,
        11,
      ),
      line(14, { x: 24, text: "Statement of account for the period 01-Apr-2025 to 30-Apr-2025" }),
      line(11, { x: 24, text: `Opening Balance : ${drcr(opening)}` }),
    ],
    footer: pageFooter([], 24, 530, (p, n) => `Page ${p} of ${n}`),
  };
  const flow: Flow[] = [
    { kind: "header", gap: 18 },
    ...rowFlow(txns, printer),
    { kind: "free", gap: 18, cells: [{ x: 80, text: `Closing Balance : ${drcr(closing)}` }] },
  ];
  return {
    file: "overdraft-drcr-balance.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(st, {
      note: "cash-credit account overdrawn at the start: balances and the opening and closing figures with a Cr or Dr suffix, crossing zero",
    }),
  };
}
