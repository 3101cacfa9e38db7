// Bank statements laid out the ways the first two sets do not show: signs printed after the
// number, date and narration run together in one text item, the balance column straight after
// the date, a passbook with the year only in its period, and rows broken over a page end with
// the header and customer block printed again before their remainder.
import { narrationFits, rowFlow, type RowPrinter } from "./compose";
import { dates, ledger, money, seeded, spreadDates, type Entry, type Rng, type Statement } from "./data";
import { block, line, pageFooter } from "./furniture";
import { bankDraft, salaryDraft } from "./narrations";
import type { Flow, TableLayout } from "./table";
import { pdfOf, truthOf, type Doc } from "./truth";
import { wrap } from "./wrap";

/** Drafts on spread dates, each one printable; a bank balance kept above `floor`. */
export function entriesFor(
  rng: Rng,
  start: string,
  end: string,
  count: number,
  fits: (text: string) => boolean,
  opening: number,
  floor: number,
): Entry[] {
  const entries: Entry[] = [];
  let balance = opening;
  for (const date of spreadDates(rng, start, end, count)) {
    let draft = bankDraft(rng);
    while (!fits(draft.description)) draft = bankDraft(rng);
    const change = draft.type === "credit" ? draft.amount : -draft.amount;
    if (balance + change < floor) continue;
    balance += change;
    entries.push({ date, ...draft });
  }
  return entries;
}

const signedAfter = (value: number) => `${money(Math.abs(value))}${value < 0 ? "-" : ""}`;
const dotted = (iso: string) => dates.ddmmyyyy(iso, ".");

/** One amount column signed after the number ("500.00-", "500.00+"), an overdrawn balance as "1,200.00-". */
export function trailingSign(): Doc {
  const rng = seeded(1301);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 190,
    size,
    mode: "words",
    first: (txn) => ({
      date: dotted(txn.date),
      amount: `${money(txn.amount)}${txn.type === "debit" ? "-" : "+"}`,
      balance: signedAfter(txn.balance),
    }),
  };
  const fits = narrationFits(printer);
  const opening = -18250.4;
  // Debits only until the deposit, so the balance is overdrawn first and in credit after.
  const entries = entriesFor(rng, "2025-04-01", "2025-04-30", 40, fits, opening, -1e9)
    .filter((entry, i) => i > 12 || entry.type === "debit")
    .filter((entry) => entry.amount < 40000);
  entries.splice(6, 0, {
    date: entries[6]!.date,
    description: "BY CASH DEPOSIT AT BRANCH",
    type: "credit",
    amount: 95000,
  });
  const { txns, closing } = ledger("bank", opening, entries);
  if (!txns.some((t) => t.balance < 0) || !txns.some((t) => t.balance > 0))
    throw new Error("the balance should cross zero");
  const st: Statement = {
    kind: "bank",
    bank: "Canara Bank",
    accountDigits: "7301",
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
      { key: "date", head: ["Tran Date"], left: 28, right: 72 },
      { key: "desc", head: ["Particulars"], left: 84, right: 280 },
      { key: "amount", head: ["Amount"], left: 300, right: 400 },
      { key: "balance", head: ["Balance"], left: 420, right: 540 },
    ],
    everyPage: [line(0, { x: 28, text: "Canara Bank", size: 13 })],
    firstPage: [
      ...block(
        ["VIKRAM SINGH ENTERPRISES", "14 STATION ROAD, MANGALURU 575001"],
        ["Account Number : 0412201007301", "IFSC : CNRB0000412"],
        28,
        330,
        11,
      ),
      line(14, { x: 28, text: `Period : ${dotted(st.startDate)} to ${dotted(st.endDate)}` }),
      line(
        11,
        { x: 28, text: `Opening Balance : ${signedAfter(opening)}` },
        { x: 330, text: `Closing Balance : ${signedAfter(closing)}` },
      ),
    ],
    footer: pageFooter(["A minus after an amount means a debit."], 28, 540, (p, n) => `Page ${p} of ${n}`),
  };
  return {
    file: "trailing-sign.pdf",
    bytes: pdfOf(layout, [{ kind: "header", gap: 18 }, ...rowFlow(txns, printer)]),
    truth: truthOf(st, {
      note: "one amount column with the sign after the number, an overdrawn balance printed with a trailing minus, DD.MM.YYYY dates, opening and closing in the preamble",
    }),
  };
}

/** The date and the narration's first line set as one text item, titles likewise; the narration's next lines under its column. */
export function dateInNarration(): Doc {
  const rng = seeded(1302);
  const size = 7.5;
  const width = 190;
  const fits = (text: string) => wrap(text, width, size, "chars") !== undefined;
  const entries = entriesFor(rng, "2025-05-01", "2025-05-31", 34, fits, 42150.75, 1000);
  entries.unshift({ date: "2025-05-01", ...salaryDraft(rng, "ZENITH SOFTWARE PVT LTD") });
  const { txns, closing } = ledger("bank", 42150.75, entries);
  const st: Statement = {
    kind: "bank",
    bank: "IndusInd Bank",
    accountDigits: "5521",
    startDate: "2025-05-01",
    endDate: "2025-05-31",
    openingBalance: 42150.75,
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
      // The titles run together as the cells do.
      { key: "date", head: ["Date Narration"], left: 28, right: 68 },
      { key: "desc", head: [""], left: 72, right: 272 },
      { key: "debit", head: ["Debit"], left: 300, right: 370 },
      { key: "credit", head: ["Credit"], left: 380, right: 450 },
      { key: "balance", head: ["Balance"], left: 460, right: 545 },
    ],
    everyPage: [line(0, { x: 28, text: "IndusInd Bank", size: 13 })],
    firstPage: [
      ...block(
        ["POOJA BHATT", "22 LAKE VIEW, BHOPAL 462001"],
        ["Account No : 159912345521", "IFSC Code : INDB0000159"],
        28,
        330,
        11,
      ),
      line(14, { x: 28, text: "Statement for the period 01/05/2025 to 31/05/2025" }),
      line(11, { x: 28, text: `Opening Balance : ${money(st.openingBalance)}` }),
    ],
    footer: pageFooter([], 28, 545, (p, n) => `Page ${p} of ${n}`),
  };
  const flow: Flow[] = [
    { kind: "header", gap: 18 },
    ...txns.map((txn, id): Flow => {
      const parts = wrap(txn.description, width, size, "chars")!;
      return {
        kind: "row",
        id,
        lines: parts.map((part, i) =>
          i === 0
            ? {
                date: `${dates.ddmmyyyy(txn.date)} ${part}`,
                [txn.type]: money(txn.amount),
                balance: money(txn.balance),
              }
            : { desc: part },
        ),
      };
    }),
    { kind: "free", gap: 18, cells: [{ x: 72, text: `Closing Balance : ${money(closing)}` }] },
  ];
  return {
    file: "date-in-narration.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(st, {
      note: "date and the narration's first line in one text item (no gap between the columns), the titles Date and Narration in one item as well, the narration's other lines further right",
    }),
  };
}

/** Balance printed straight after the date, before the narration; ISO dates. */
export function balanceFirst(): Doc {
  const rng = seeded(1303);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 170,
    size,
    mode: "words",
    first: (txn) => ({ date: txn.date, balance: money(txn.balance), [txn.type]: money(txn.amount) }),
  };
  const fits = narrationFits(printer);
  const entries = entriesFor(rng, "2025-06-01", "2025-06-30", 36, fits, 96400, 1000);
  const { txns, closing } = ledger("bank", 96400, entries);
  const st: Statement = {
    kind: "bank",
    bank: "AU Small Finance Bank",
    accountDigits: "9043",
    startDate: "2025-06-01",
    endDate: "2025-06-30",
    openingBalance: 96400,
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
      { key: "date", head: ["Txn Date"], left: 28, right: 74 },
      { key: "balance", head: ["Balance"], left: 84, right: 150 },
      { key: "desc", head: ["Description"], left: 166, right: 336 },
      { key: "debit", head: ["Debit"], left: 360, right: 440 },
      { key: "credit", head: ["Credit"], left: 460, right: 545 },
    ],
    everyPage: [line(0, { x: 28, text: "AU Small Finance Bank", size: 13 })],
    firstPage: [
      ...block(
        ["GOPAL REDDY", "8-2-120 BANJARA HILLS, HYDERABAD 500034"],
        ["Account Number : 2201239043", "IFSC : AUBL0002201"],
        28,
        330,
        11,
      ),
      line(14, { x: 28, text: "Statement period : 2025-06-01 to 2025-06-30" }),
      line(11, { x: 28, text: `Opening Balance : ${money(st.openingBalance)}` }),
    ],
    footer: pageFooter([], 28, 545, (p, n) => `Page ${p} of ${n}`),
  };
  return {
    file: "balance-first.pdf",
    bytes: pdfOf(layout, [{ kind: "header", gap: 18 }, ...rowFlow(txns, printer)]),
    truth: truthOf(st, {
      note: "the balance column straight after the date and before the narration, YYYY-MM-DD dates, narrations wrapped at words",
    }),
  };
}

/** A passbook: "Withdrawals" and "Deposits", "05 DEC" dates, the year only in the period (December to January). */
export function passbook(): Doc {
  const rng = seeded(1304);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 170,
    size,
    mode: "words",
    first: (txn, i) => ({
      date: dates.ddMon(txn.date).toUpperCase(),
      [txn.type]: money(txn.amount),
      balance: money(txn.balance),
      ...(i % 7 === 3 ? { ref: String(300100 + i) } : {}),
    }),
  };
  const fits = narrationFits(printer);
  const entries = entriesFor(rng, "2024-12-01", "2025-01-31", 44, fits, 27300.5, 1000);
  const { txns, closing } = ledger("bank", 27300.5, entries);
  const st: Statement = {
    kind: "bank",
    bank: "Indian Overseas Bank",
    accountDigits: "6127",
    startDate: "2024-12-01",
    endDate: "2025-01-31",
    openingBalance: 27300.5,
    closingBalance: closing,
    txns,
  };
  const layout: TableLayout = {
    size,
    repeatHeader: false,
    splitRows: false,
    lineGap: 9,
    rowGap: 13,
    bottom: 60,
    columns: [
      { key: "date", head: ["Date"], left: 28, right: 60 },
      { key: "desc", head: ["Particulars"], left: 70, right: 240 },
      { key: "ref", head: ["Chq No"], left: 250, right: 290 },
      { key: "debit", head: ["Withdrawals"], left: 300, right: 370 },
      { key: "credit", head: ["Deposits"], left: 380, right: 450 },
      { key: "balance", head: ["Balance"], left: 460, right: 545 },
    ],
    everyPage: [line(0, { x: 28, text: "Indian Overseas Bank", size: 13 })],
    firstPage: [
      ...block(
        ["SAVINGS BANK PASSBOOK", "MANOJ PILLAI"],
        ["A/c No : 061201000006127", "IFSC : IOBA0000612"],
        28,
        330,
        11,
      ),
      line(14, { x: 28, text: "Passbook entries from 01-12-2024 to 31-01-2025" }),
    ],
    footer: pageFooter([], 28, 545, (p, n) => `Page ${p} of ${n}`),
  };
  const flow: Flow[] = [
    { kind: "header", gap: 18 },
    { kind: "row", id: -1, lines: [{ date: "01 DEC", desc: "BALANCE B/F", balance: money(st.openingBalance) }] },
    ...rowFlow(txns, printer),
  ];
  return {
    file: "passbook-no-year.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(st, {
      note: "passbook with Withdrawals / Deposits, DD MON dates in capitals with the year only in the period (December to January), a cheque column, a B/F row",
    }),
  };
}

/** A long statement whose rows run on over page ends; each page repeats the header and the customer block. */
export function splitAcrossPages(): Doc {
  const rng = seeded(1305);
  const size = 7.5;
  const printer: RowPrinter = {
    width: 150,
    size,
    mode: "chars",
    first: (txn) => ({
      date: dates
        .ddMonYyyy(txn.date, " ")
        .replace(/ (\d{2})(\d{2})$/, " $2")
        .toUpperCase(),
      [txn.type]: money(txn.amount),
      balance: money(txn.balance),
    }),
  };
  const fits = narrationFits(printer);
  const entries = entriesFor(rng, "2025-07-01", "2025-07-31", 60, fits, 150250, 1000);
  const { txns, closing } = ledger("bank", 150250, entries);
  const st: Statement = {
    kind: "bank",
    bank: "Bank of India",
    accountDigits: "4490",
    startDate: "2025-07-01",
    endDate: "2025-07-31",
    openingBalance: 150250,
    closingBalance: closing,
    txns,
  };
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: true,
    lineGap: 9,
    rowGap: 13,
    bottom: 70,
    columns: [
      { key: "date", head: ["Date"], left: 28, right: 72 },
      { key: "desc", head: ["Remarks"], left: 84, right: 234 },
      { key: "debit", head: ["Debit"], left: 250, right: 330 },
      { key: "credit", head: ["Credit"], left: 345, right: 425 },
      { key: "balance", head: ["Balance"], left: 440, right: 545 },
    ],
    everyPage: [
      line(0, { x: 28, text: "Bank of India", size: 13 }),
      ...block(
        ["AYESHA KHAN", "5 MARINE DRIVE, KOCHI 682031"],
        ["Account No : 440910110004490", "IFSC : BKID0004409"],
        28,
        330,
        11,
      ),
    ],
    firstPage: [
      line(14, { x: 28, text: "Statement from 01-07-2025 to 31-07-2025" }),
      line(11, { x: 28, text: `Opening Balance : ${money(st.openingBalance)}` }),
    ],
    footer: pageFooter(
      ["Please examine this statement and report errors within 30 days."],
      28,
      545,
      (p, n) => `Page ${p} of ${n}`,
    ),
  };
  const flow: Flow[] = [
    { kind: "header", gap: 18 },
    ...rowFlow(txns, printer),
    { kind: "free", gap: 18, cells: [{ x: 84, text: `Closing Balance : ${money(closing)}` }] },
  ];
  return {
    file: "split-across-pages.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(st, {
      note: "rows broken over page ends, the header and customer block printed again before their remainder, DD MON YY dates, narrations cut mid-token",
    }),
  };
}
