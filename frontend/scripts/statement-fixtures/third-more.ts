// A card statement with EMI rows, a cashback credit, "Apr 01" dates and the rupee marker as its
// own text item; and a spreadsheet-style CSV with separate debit and credit amount columns,
// a cheque column and blank lines between the rows.
import { narrationFits, rowFlow, type RowPrinter } from "./compose";
import { dates, ledger, money, seeded, spreadDates, type Entry, type Statement } from "./data";
import { line, pageFooter } from "./furniture";
import { cardPayment, cardSpend } from "./narrations";
import type { TableLayout } from "./table";
import { pdfOf, truthOf, type Doc } from "./truth";
import { entriesFor } from "./third-banks";

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
/** "Apr 01" */
const monDd = (iso: string) => `${MONTHS[Number(iso.slice(5, 7)) - 1]} ${iso.slice(8, 10)}`;
/** "Apr 01, 2025" */
const monDdYyyy = (iso: string) => `${monDd(iso)}, ${iso.slice(0, 4)}`;

export function cardEmi(): Doc {
  const rng = seeded(1306);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 230,
    size,
    mode: "words",
    first: (txn) => ({
      date: monDd(txn.date),
      points: "Rs.",
      amount: txn.type === "credit" ? `${money(txn.amount)} Cr` : money(txn.amount),
    }),
  };
  const fits = narrationFits(printer);
  const start = "2024-12-16";
  const end = "2025-01-15";
  const entries: Entry[] = spreadDates(rng, start, end, 28).map((date, i) => {
    if (i === 5) return { date, ...cardPayment(rng) };
    if (i % 9 === 2)
      return {
        date,
        description: `EMI ${1 + (i % 6)}/12 PRINCIPAL CROMA RETAIL LOAN 7720${i}`,
        type: "debit",
        amount: 4166.67,
      };
    if (i % 9 === 3)
      return {
        date,
        description: `EMI INTEREST ${1 + (i % 6)}/12 CROMA RETAIL LOAN`,
        type: "debit",
        amount: rng.money(300, 600),
      };
    if (i % 11 === 7)
      return { date, description: "CASHBACK CREDITED FOR ONLINE SPENDS", type: "credit", amount: rng.money(50, 400) };
    let draft = cardSpend(rng);
    while (!fits(draft.description)) draft = cardSpend(rng);
    return { date, ...draft };
  });
  const previous = 32640.1;
  const { txns, closing } = ledger("credit_card", previous, entries);
  const st: Statement = {
    kind: "credit_card",
    bank: "RBL Bank",
    accountDigits: "3318",
    startDate: start,
    endDate: end,
    openingBalance: previous,
    closingBalance: closing,
    billingAmount: closing,
    txns,
  };
  const sum = (type: Entry["type"]) => money(txns.filter((t) => t.type === type).reduce((s, t) => s + t.amount, 0));
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 10,
    rowGap: 14,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date"], left: 30, right: 70 },
      { key: "desc", head: ["Transaction Details"], left: 84, right: 330 },
      { key: "points", head: [""], left: 400, right: 416, align: "left" },
      { key: "amount", head: ["Amount"], left: 440, right: 530 },
    ],
    everyPage: [line(0, { x: 30, text: "RBL Bank Credit Card", size: 13 })],
    firstPage: [
      line(18, { x: 30, text: "DEEPAK NAIR" }, { x: 320, text: "Card Number : 5241 XXXX XXXX 3318" }),
      line(
        11,
        { x: 30, text: "71 CHURCH STREET, BENGALURU 560001" },
        { x: 320, text: `Statement Period : ${monDdYyyy(start)} to ${monDdYyyy(end)}` },
      ),
      line(
        22,
        { x: 30, text: "Opening Balance" },
        { x: 140, text: "Payments/Credits" },
        { x: 250, text: "Purchases/Debits" },
        { x: 360, text: "Total Amount Due" },
        { x: 460, text: "Minimum Due" },
      ),
      line(
        11,
        { x: 30, text: money(previous) },
        { x: 140, text: sum("credit") },
        { x: 250, text: sum("debit") },
        { x: 360, text: money(closing) },
        { x: 460, text: money(Math.round(closing * 5) / 100) },
      ),
      line(14, { x: 30, text: `Payment Due Date : ${monDdYyyy("2025-02-04")}` }),
    ],
    footer: pageFooter(
      ["EMI conversions are billed monthly as principal and interest."],
      30,
      530,
      (p, n) => `Page ${p} of ${n}`,
    ),
  };
  return {
    file: "card-emi-cashback.pdf",
    bytes: pdfOf(layout, [{ kind: "header", gap: 22 }, ...rowFlow(txns, printer)]),
    truth: truthOf(st, {
      noBalances: true,
      note: "card statement with Mon DD dates (no year) over December and January, EMI principal and interest rows, a cashback credit, Rs. printed as its own item before each amount, a summary box with an opening balance",
    }),
  };
}

/** A co-operative bank's ledger print: "05/12" dates with the year only in the period, one amount column with Dr/Cr after it. */
export function numericNoYear(): Doc {
  const rng = seeded(1308);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 200,
    size,
    mode: "words",
    first: (txn) => ({
      date: txn.date.slice(8, 10) + "/" + txn.date.slice(5, 7),
      amount: `${money(txn.amount)} ${txn.type === "debit" ? "Dr" : "Cr"}`,
      balance: money(txn.balance),
    }),
  };
  const fits = narrationFits(printer);
  const opening = 64210.9;
  const entries = entriesFor(rng, "2024-12-01", "2025-01-31", 40, fits, opening, 1000);
  const { txns, closing } = ledger("bank", opening, entries);
  const st: Statement = {
    kind: "bank",
    bank: "Bank of Maharashtra",
    accountDigits: "5802",
    startDate: "2024-12-01",
    endDate: "2025-01-31",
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
      { key: "date", head: ["Date"], left: 28, right: 58 },
      { key: "desc", head: ["Particulars"], left: 70, right: 270 },
      { key: "amount", head: ["Amount"], left: 300, right: 410 },
      { key: "balance", head: ["Balance"], left: 430, right: 540 },
    ],
    everyPage: [line(0, { x: 28, text: "Bank of Maharashtra", size: 13 })],
    firstPage: [
      line(18, { x: 28, text: "FARHAN QURESHI" }, { x: 330, text: "A/c No : 60012345802" }),
      line(11, { x: 28, text: "Period : 01/12/2024 - 31/01/2025" }, { x: 330, text: "IFSC : MAHB0000601" }),
      line(11, { x: 28, text: `Opening Balance : ${money(opening)}` }),
    ],
    footer: pageFooter([], 28, 540, (p, n) => `Page ${p} of ${n}`),
  };
  return {
    file: "numeric-no-year.pdf",
    bytes: pdfOf(layout, [{ kind: "header", gap: 18 }, ...rowFlow(txns, printer)]),
    truth: truthOf(st, {
      note: "DD/MM dates without a year over December and January, the year only in the period, one amount column with Dr/Cr after the amount",
    }),
  };
}

const csvCell = (value: string) => (/[",\n]/.test(value) ? `"${value.replace(/"/g, '""')}"` : value);

export function debitCreditCsv(): Doc {
  const rng = seeded(1307);
  const opening = 58420.35;
  const entries = entriesFor(rng, "2025-08-01", "2025-08-31", 38, () => true, opening, 1000);
  const { txns, closing } = ledger("bank", opening, entries);
  const st: Statement = {
    kind: "bank",
    bank: "Central Bank of India",
    accountDigits: "2086",
    startDate: "2025-08-01",
    endDate: "2025-08-31",
    openingBalance: opening,
    closingBalance: closing,
    txns,
  };
  const dotted = (iso: string) => dates.ddmmyyyy(iso, ".");
  const rows: string[][] = [
    ["Central Bank of India"],
    ["Account Statement"],
    ["Account Name", "SUNITA RAO"],
    ["Account No", "'3012882086"],
    ["IFSC", "CBIN0280112"],
    ["Period", `${dotted(st.startDate)} to ${dotted(st.endDate)}`],
    ["Opening Balance", `₹ ${money(opening)}`],
    [],
    ["Txn Date", "Value Date", "Description", "Cheque No", "Debit Amount", "Credit Amount", "Balance"],
  ];
  txns.forEach((t, i) => {
    rows.push([
      dotted(t.date),
      dotted(t.date),
      t.description,
      i % 5 === 2 ? String(118800 + i) : "",
      t.type === "debit" ? money(t.amount) : "",
      t.type === "credit" ? money(t.amount) : "",
      money(t.balance),
    ]);
    rows.push([]);
  });
  rows.push(["Closing Balance", `₹ ${money(closing)}`]);
  return {
    file: "debit-credit-columns.csv",
    bytes: rows.map((row) => row.map(csvCell).join(",")).join("\n") + "\n",
    truth: truthOf(st, {
      note: "CSV with Debit Amount / Credit Amount and Cheque No columns, DD.MM.YYYY dates, a blank line after every row, opening and closing balances with the rupee sign",
    }),
  };
}
