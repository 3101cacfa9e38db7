// Statements whose amounts carry their own direction: "(Dr)"/"(Cr)" suffixes, "+ Rs."/"- Rs." signs.
import { makeStatement, narrationFits, rowFlow, type RowPrinter } from "./compose";
import { dates, money, seeded, type Entry, type Rng } from "./data";
import { block, line, pageFooter } from "./furniture";
import { bankDraft } from "./narrations";
import type { Flow, TableLayout } from "./table";
import { pdfOf, rerollNarrations, settledPdf, truthOf, type Doc } from "./truth";

/** One amount column with "(Dr)"/"(Cr)", a dated opening-balance row, UTR lines under narrations. */
export function kotakSuffix(): Doc {
  const rng = seeded(505);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 150,
    size,
    mode: "words",
    first: (txn, i) => ({
      date: dates.ddmmyyyy(txn.date, "-"),
      ref: i % 2 === 0 ? `UPI-${String(512000000000 + i * 131)}` : "",
      amount: `${money(txn.amount)}(${txn.type === "debit" ? "Dr" : "Cr"})`,
      balance: money(txn.balance),
    }),
    // The transfer's UTR is printed under the narration, in the narration column.
    after: (txn, i) =>
      txn.description.startsWith("NEFT") || txn.description.startsWith("IMPS")
        ? [`UTR No: KKBKR${52025040000 + i}`]
        : [],
  };
  const st = makeStatement({
    kind: "bank",
    bank: "Kotak Mahindra Bank",
    accountDigits: "7890",
    startDate: "2025-04-01",
    endDate: "2025-04-30",
    openingBalance: 61250.4,
    count: 40,
    rng,
    draft: (r) => bankDraft(r),
    fits: narrationFits(printer),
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
      { key: "desc", head: ["Narration"], left: 72, right: 222 },
      { key: "ref", head: ["Chq/Ref No."], left: 232, right: 300 },
      { key: "amount", head: ["Withdrawal (Dr)/ Deposit (Cr)"], left: 310, right: 420 },
      { key: "balance", head: ["Balance"], left: 440, right: 520 },
    ],
    everyPage: [line(0, { x: 24, text: "kotak Kotak Mahindra Bank", size: 12 })],
    firstPage: [
      ...block(
        ["FARHAN QURESHI", "12 LINKING ROAD", "BANDRA WEST", "MUMBAI 400050"],
        ["Account No. 1234567890", "CRN 44556677", "IFSC Code KKBK0000958", "Period: 01 Apr 2025 - 30 Apr 2025"],
        24,
        320,
        11,
      ),
    ],
    footer: pageFooter(
      ["Statement generated on 02 May 2025. This is a system generated statement."],
      24,
      520,
      (p, n) => `Page ${p} of ${n}`,
    ),
  };
  const flow: Flow[] = [
    { kind: "header", gap: 22 },
    {
      kind: "row",
      id: -1,
      lines: [{ date: dates.ddmmyyyy(st.startDate, "-"), desc: "OPENING BALANCE", balance: money(st.openingBalance) }],
    },
    ...rowFlow(st.txns, printer),
  ];
  return {
    file: "kotak-suffix-amounts.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(st, {
      note: "one amount column with (Dr)/(Cr) glued to the amount, a dated opening-balance row, UTR lines under transfer narrations, period with a dash",
    }),
  };
}

const PEOPLE = ["Ramesh Kumar", "Priya Sharma", "Gopal Reddy", "Meera Pandey", "Arjun Menon", "Neha Gupta"];
const SHOPS = ["Swiggy", "Zomato", "Uber India", "BigBasket"];

function paytmDraft(r: Rng): Omit<Entry, "date"> {
  const roll = r.int(0, 5);
  if (roll <= 2) {
    const who = r.pick(PEOPLE);
    return {
      description: `Paid to ${who} UPI ID: ${who.split(" ")[0]!.toLowerCase()}${r.int(1, 99)}@paytm`,
      type: "debit",
      amount: r.money(40, 2500),
      receiver: who,
    };
  }
  if (roll === 3) {
    const shop = r.pick(SHOPS);
    return { description: `Paid to ${shop} via UPI`, type: "debit", amount: r.money(90, 1500), receiver: shop };
  }
  const who = r.pick(PEOPLE);
  return {
    description: `Received from ${who} UPI ID: ${who.split(" ")[1]!.toLowerCase()}@ybl`,
    type: "credit",
    amount: r.money(200, 6000),
    receiver: who,
  };
}

/** Newest first, "- Rs."/"+ Rs." amounts, the time under the date, reference lines under the details. */
export function paytmSigned(): Doc {
  const rng = seeded(606);
  const size = 8;
  const printer: RowPrinter = {
    width: 170,
    size,
    mode: "words",
    first: (txn) => ({
      date: dates.dMonYyyy(txn.date),
      amount: `${txn.type === "debit" ? "-" : "+"} Rs.${money(txn.amount)}`,
      balance: `Rs.${money(txn.balance)}`,
    }),
    more: (_txn, i) => [
      {
        date: `${String(1 + ((i * 5) % 12)).padStart(2, "0")}:${String((i * 17) % 60).padStart(2, "0")} ${i % 2 ? "PM" : "AM"}`,
      },
    ],
    after: (_txn, i) => [`Ref No: ${String(512345000000 + i * 97)}`],
  };
  const st = makeStatement({
    kind: "bank",
    bank: "Paytm Payments Bank",
    accountDigits: "3210",
    startDate: "2025-04-01",
    endDate: "2025-04-30",
    openingBalance: 12345.6,
    count: 45,
    rng,
    fits: narrationFits(printer),
    draft: (r) => paytmDraft(r),
  });

  const credits = st.txns.filter((t) => t.type === "credit").reduce((s, t) => s + t.amount, 0);
  const debits = st.txns.filter((t) => t.type === "debit").reduce((s, t) => s + t.amount, 0);
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 10,
    rowGap: 15,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date & Time"], left: 30, right: 80 },
      { key: "desc", head: ["Transaction Details"], left: 100, right: 270 },
      { key: "amount", head: ["Amount"], left: 330, right: 420 },
      { key: "balance", head: ["Available Balance"], left: 450, right: 550 },
    ],
    everyPage: [
      line(0, { x: 30, text: "Paytm Payments Bank", size: 12 }),
      line(12, { x: 30, text: "Savings Account Statement" }),
    ],
    firstPage: [
      line(18, { x: 30, text: "ARJUN MENON" }, { x: 330, text: "A/c No: 919876543210" }),
      line(11, { x: 30, text: "arjun.menon@example.in" }, { x: 330, text: "IFSC: PYTM0123456" }),
      line(11, { x: 30, text: "Passbook for the period 1 Apr 2025 to 30 Apr 2025" }),
      line(
        20,
        { x: 30, text: "Opening Balance" },
        { x: 160, text: "Total Money In" },
        { x: 290, text: "Total Money Out" },
        { x: 420, text: "Closing Balance" },
      ),
      line(
        11,
        { x: 30, text: `Rs.${money(st.openingBalance)}` },
        { x: 160, text: `Rs.${money(credits)}` },
        { x: 290, text: `Rs.${money(debits)}` },
        { x: 420, text: `Rs.${money(st.closingBalance)}` },
      ),
    ],
    footer: pageFooter(
      ["For any queries, reach us through the Help section of the app."],
      30,
      550,
      (p, n) => `Page ${p} of ${n}`,
    ),
  };
  const order = st.txns.map((_, i) => st.txns.length - 1 - i);
  return {
    file: "paytm-signed.pdf",
    bytes: settledPdf(
      layout,
      () => [{ kind: "header", gap: 22 }, ...rowFlow(st.txns, printer, order)],
      (rows) => rerollNarrations(st.txns, rows, () => paytmDraft(rng), narrationFits(printer)),
    ).bytes,
    truth: truthOf(st, {
      note: "newest first, signed amounts with Rs., time of day under the date, Ref No lines under the details, balances as Rs. amounts, summary box on page 1",
    }),
  };
}
