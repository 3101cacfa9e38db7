// A card statement with a summary box on page 1, payments marked "CR", full dates, and the
// add-on card's spends under a cardholder block of their own inside the table.
import { narrationFits, rowFlow, type RowPrinter } from "./compose";
import { dates, ledger, money, seeded, spreadDates, type Entry, type Statement } from "./data";
import { line, pageFooter } from "./furniture";
import { cardPayment, cardSpend } from "./narrations";
import type { Flow, TableLayout } from "./table";
import { pdfOf, truthOf, type Doc } from "./truth";

export function cardAddOn(): Doc {
  const rng = seeded(1207);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 260,
    size,
    mode: "words",
    first: (txn) => ({
      date: dates.ddmmyyyy(txn.date),
      amount: txn.type === "credit" ? `${money(txn.amount)} CR` : money(txn.amount),
    }),
  };
  const fits = narrationFits(printer);
  const start = "2025-03-12";
  const end = "2025-04-11";
  const drafts = (count: number, payments: number[]): Entry[] =>
    spreadDates(rng, start, end, count).map((date, i) => {
      let draft = payments.includes(i) ? cardPayment(rng) : cardSpend(rng);
      while (!fits(draft.description)) draft = cardSpend(rng);
      return { date, ...draft };
    });
  const primary = drafts(22, [3, 15]);
  const addOn = drafts(9, []);
  const previous = 23415.8;
  // Primary rows first, then the add-on card's: ties on a date keep that order in both lists.
  const { txns, closing } = ledger("credit_card", previous, [...primary, ...addOn]);
  const st: Statement = {
    kind: "credit_card",
    bank: "Axis Bank",
    accountDigits: "4417",
    startDate: start,
    endDate: end,
    openingBalance: previous,
    closingBalance: closing,
    billingAmount: closing,
    txns,
  };
  const sum = (list: Entry[], type: Entry["type"]) =>
    money(list.filter((e) => e.type === type).reduce((s, e) => s + e.amount, 0));
  const all = [...primary, ...addOn];
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 10,
    rowGap: 14,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date"], left: 30, right: 80 },
      { key: "desc", head: ["Transaction Details"], left: 96, right: 356 },
      { key: "amount", head: ["Amount (Rs.)"], left: 420, right: 530 },
    ],
    everyPage: [line(0, { x: 30, text: "AXIS BANK", size: 13 }), line(14, { x: 30, text: "Credit Card Statement" })],
    firstPage: [
      line(18, { x: 30, text: "NEHA GUPTA" }, { x: 320, text: "Card No : 5123 45XX XXXX 4417" }),
      line(
        11,
        { x: 30, text: "9 RIVERSIDE LANE, KOLKATA 700019" },
        { x: 320, text: "Statement Period : 12/03/2025 to 11/04/2025" },
      ),
      line(11, { x: 320, text: "Payment Due Date : 01/05/2025" }),
      line(
        22,
        { x: 30, text: "Previous Balance" },
        { x: 150, text: "Payments/Credits" },
        { x: 270, text: "Purchases/Debits" },
        { x: 400, text: "Total Amount Due" },
      ),
      line(
        11,
        { x: 30, text: `Rs. ${money(previous)}` },
        { x: 150, text: `Rs. ${sum(all, "credit")}` },
        { x: 270, text: `Rs. ${sum(all, "debit")}` },
        { x: 400, text: `Rs. ${money(closing)}` },
      ),
      line(
        16,
        { x: 30, text: "Minimum Amount Due" },
        { x: 150, text: "Credit Limit" },
        { x: 270, text: "Available Credit Limit" },
      ),
      line(
        11,
        { x: 30, text: `Rs. ${money(Math.round(closing * 5) / 100)}` },
        { x: 150, text: "Rs. 3,00,000.00" },
        { x: 270, text: `Rs. ${money(300000 - closing)}` },
      ),
    ],
    footer: pageFooter(["Pay the Total Amount Due to avoid finance charges."], 30, 530, (p, n) => `Page ${p} of ${n}`),
  };
  const holder = (label: string, number: string, name: string): Flow => ({
    kind: "free",
    gap: 18,
    cells: [
      { x: 30, text: `${label} : ${number}` },
      { x: 250, text: name },
    ],
  });
  const flow: Flow[] = [
    { kind: "header", gap: 22 },
    holder("Card No", "5123 45XX XXXX 4417", "NEHA GUPTA (PRIMARY)"),
    ...rowFlow(
      txns,
      printer,
      primary.map((_, i) => i),
    ),
    holder("Add-on Card No", "5123 45XX XXXX 9083", "ROHAN GUPTA"),
    ...rowFlow(
      txns,
      printer,
      addOn.map((_, i) => primary.length + i),
    ),
    { kind: "free", gap: 18, cells: [{ x: 96, text: "End of transactions" }] },
  ];
  return {
    file: "card-addon-summary.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(st, {
      noBalances: true,
      note: "card statement with a previous balance / payments / purchases / total due box, payments marked CR, DD/MM/YYYY dates, an add-on card's block inside the table",
    }),
  };
}
