// Credit card statements: amount-due boxes, masked card numbers, dates without a year across the
// turn of the year, a reward points box or column, domestic and international sections.
import { makeStatement, narrationFits, rowFlow, type RowPrinter } from "./compose";
import { dates, ledger, money, seeded, type Entry, type Statement } from "./data";
import { line, pageFooter } from "./furniture";
import { cardForeignSpend, cardPayment, cardSpend } from "./narrations";
import type { Flow, TableLayout } from "./table";
import { pdfOf, truthOf, type Doc } from "./truth";

/** "16 Dec" dates over December–January, a running outstanding balance, a reward points box. */
export function sbiCard(): Doc {
  const rng = seeded(707);
  const size = 8;
  const printer: RowPrinter = {
    width: 220,
    size,
    mode: "words",
    first: (txn) => ({
      date: dates.ddMon(txn.date),
      amount: txn.type === "credit" ? `${money(txn.amount)} Cr` : money(txn.amount),
      balance: money(txn.balance),
    }),
  };
  const st = makeStatement({
    kind: "credit_card",
    bank: "State Bank of India",
    accountDigits: "5678",
    startDate: "2024-12-16",
    endDate: "2025-01-15",
    openingBalance: 18240.5,
    count: 34,
    rng,
    fits: narrationFits(printer),
    draft: (r, i) => (i === 6 ? { ...cardPayment(r), amount: 18240.5 } : cardSpend(r)),
  });
  const due = st.closingBalance;
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 10,
    rowGap: 14,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date"], left: 30, right: 62 },
      { key: "desc", head: ["Transaction Details"], left: 80, right: 300 },
      { key: "amount", head: ["Amount (Rs.)"], left: 340, right: 430 },
      { key: "balance", head: ["Balance (Rs.)"], left: 460, right: 550 },
    ],
    everyPage: [
      line(0, { x: 30, text: "SBI Card", size: 14 }),
      line(14, { x: 30, text: "SimplyCLICK SBI Card - Credit Card Statement" }),
    ],
    firstPage: [
      line(18, { x: 30, text: "MEERA PANDEY" }, { x: 330, text: "Card Number : XXXX XXXX XXXX 5678" }),
      line(
        11,
        { x: 30, text: "45 RESIDENCY ROAD, BANGALORE 560025" },
        { x: 330, text: "Statement Date : 15 Jan 2025" },
      ),
      line(11, { x: 330, text: "Statement Period : 16 Dec 2024 to 15 Jan 2025" }),
      line(
        20,
        { x: 30, text: "Total Amount Due" },
        { x: 160, text: "Minimum Amount Due" },
        { x: 300, text: "Payment Due Date" },
        { x: 430, text: "Credit Limit" },
      ),
      line(
        11,
        { x: 30, text: `Rs. ${money(due)}` },
        { x: 160, text: `Rs. ${money(Math.round(due * 5) / 100)}` },
        { x: 300, text: "04 Feb 2025" },
        { x: 430, text: "Rs. 2,50,000.00" },
      ),
      line(20, { x: 30, text: "Reward Points Summary" }),
      line(
        11,
        { x: 30, text: "Previous" },
        { x: 120, text: "Earned" },
        { x: 210, text: "Redeemed" },
        { x: 300, text: "Available" },
      ),
      line(11, { x: 30, text: "1,240" }, { x: 120, text: "312" }, { x: 210, text: "0" }, { x: 300, text: "1,552" }),
    ],
    footer: pageFooter(["This is a computer generated statement."], 30, 550, (p, n) => `Page ${p} of ${n}`),
  };
  const flow: Flow[] = [
    { kind: "header", gap: 24 },
    {
      kind: "row",
      id: -1,
      lines: [{ date: dates.ddMon(st.startDate), desc: "OPENING BALANCE", balance: money(st.openingBalance) }],
    },
    ...rowFlow(st.txns, printer),
  ];
  return {
    file: "sbi-card.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(
      { ...st, billingAmount: due },
      {
        note: "credit card, dates without a year across December and January, Cr suffix on payments, running outstanding balance with an opening-balance row, amount-due and reward points boxes",
      },
    ),
  };
}

/** Domestic and international sections, a reward points column after the amount, no running balance. */
export function hdfcCard(): Doc {
  const rng = seeded(808);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 230,
    size,
    mode: "words",
    first: (txn, i) => ({
      date:
        i % 3 === 0
          ? `${dates.ddmmyyyy(txn.date)} ${String(9 + (i % 12)).padStart(2, "0")}:${String((i * 7) % 60).padStart(2, "0")}:12`
          : dates.ddmmyyyy(txn.date),
      amount: txn.type === "credit" ? `${money(txn.amount)} Cr` : money(txn.amount),
      points: txn.type === "credit" ? "0" : String(Math.floor(txn.amount / 150) * 4),
    }),
  };
  const base = {
    kind: "credit_card" as const,
    bank: "HDFC Bank",
    accountDigits: "7788",
    startDate: "2024-12-14",
    endDate: "2025-01-13",
    rng,
    fits: narrationFits(printer),
  };
  const home = makeStatement({
    ...base,
    openingBalance: 0,
    count: 26,
    draft: (r, i) => (i === 4 ? cardPayment(r) : cardSpend(r)),
  });
  const abroad = makeStatement({ ...base, openingBalance: 0, count: 7, draft: cardForeignSpend });
  const previous = 21480.75;
  const entries: Entry[] = [...home.txns, ...abroad.txns].map(({ balance: _balance, ...entry }) => entry);
  const { txns, closing } = ledger("credit_card", previous, entries);
  const st: Statement = { ...home, openingBalance: previous, closingBalance: closing, billingAmount: closing, txns };
  const spent = txns.filter((t) => t.type === "debit").reduce((s, t) => s + t.amount, 0);
  const paid = txns.filter((t) => t.type === "credit").reduce((s, t) => s + t.amount, 0);
  const layout: TableLayout = {
    size,
    repeatHeader: false,
    splitRows: false,
    lineGap: 9,
    rowGap: 13,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date"], left: 30, right: 104 },
      { key: "desc", head: ["Transaction Description"], left: 112, right: 342 },
      { key: "amount", head: ["Amount (in Rs.)"], left: 380, right: 450 },
      { key: "points", head: ["Reward Points"], left: 480, right: 540 },
    ],
    everyPage: [line(0, { x: 30, text: "HDFC Bank Credit Cards", size: 13 })],
    firstPage: [
      line(16, { x: 30, text: "Regalia Credit Card Statement" }),
      line(12, { x: 30, text: "LAKSHMI IYER" }, { x: 330, text: "Card No: 4893 XXXX XXXX 7788" }),
      line(11, { x: 30, text: "9 CATHEDRAL ROAD, CHENNAI 600086" }, { x: 330, text: "Statement Date: 13/01/2025" }),
      line(11, { x: 330, text: "Billing Period: 14 Dec 2024 - 13 Jan 2025" }),
      line(
        20,
        { x: 30, text: "Previous Statement Dues" },
        { x: 150, text: "Payments/Credits" },
        { x: 250, text: "Purchases/Debit" },
        { x: 350, text: "Total Dues" },
        { x: 440, text: "Minimum Amount Due" },
      ),
      line(
        11,
        { x: 30, text: money(previous) },
        { x: 150, text: money(paid) },
        { x: 250, text: money(spent) },
        { x: 350, text: money(closing) },
        { x: 440, text: money(Math.round(closing * 5) / 100) },
      ),
    ],
    footer: pageFooter(
      ["Registered office: 1 Example Towers, Lower Parel, Mumbai 400013"],
      30,
      540,
      (p, n) => `Page ${p} of ${n}`,
    ),
  };
  const homeCount = home.txns.length;
  const flow: Flow[] = [
    { kind: "free", gap: 26, cells: [{ x: 30, text: "Domestic Transactions", size: 9 }] },
    { kind: "header", gap: 14 },
    ...rowFlow(
      txns,
      printer,
      txns.slice(0, homeCount).map((_, i) => i),
    ),
    { kind: "free", gap: 34, cells: [{ x: 30, text: "International Transactions", size: 9 }] },
    { kind: "header", gap: 14 },
    ...rowFlow(
      txns,
      printer,
      txns.slice(homeCount).map((_, i) => homeCount + i),
    ),
  ];
  return {
    file: "hdfc-card-sections.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(st, {
      noBalances: true,
      note: "credit card with domestic and international sections (rows listed section by section), times after some dates, reward points column after the amount, no running balance (so no balances to check)",
    }),
  };
}
