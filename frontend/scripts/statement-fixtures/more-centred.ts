// Savings statements whose rows are printed as boxes: the narration wraps inside its cell and the
// one-line cells (dates, amounts) sit at the box's vertical centre, so narration lines print both
// above and below the dated line. Also a wide reference column holding long digit runs.
import { makeStatement, narrationFits, rowFlow, type RowPrinter } from "./compose";
import { dates, money, seeded, type Txn } from "./data";
import { block, line, pageFooter } from "./furniture";
import { bankDraft, salaryDraft } from "./narrations";
import type { Flow, RowLine, TableLayout } from "./table";
import { pdfOf, rerollNarrations, settledPdf, truthOf, type Doc } from "./truth";
import { wrap } from "./wrap";

/**
 * Rows whose narration lines sit a full line apart, with the other cells centred between the
 * first and the last narration line: with an even count the dated line has no narration of its
 * own and falls half a line between two. The table's lineGap must be half a printed line.
 */
export function centredFlow(txns: readonly Txn[], printer: RowPrinter): Flow[] {
  return txns.map((txn, index) => {
    const parts = wrap(txn.description, printer.width, printer.size, printer.mode);
    if (!parts) throw new Error(`narration does not fit: ${txn.description}`);
    const steps = 2 * (parts.length - 1) + 1;
    const lines: RowLine[] = [];
    for (let step = 0; step < steps; step++) {
      const line: RowLine = step === parts.length - 1 ? { ...printer.first(txn, index) } : {};
      if (step % 2 === 0) line.desc = parts[step / 2]!;
      lines.push(line);
    }
    return { kind: "row", id: index, lines };
  });
}

/** Value date before the transaction date, a serial number, centred cells, narrations wrapped at words. */
export function centredRemarks(): Doc {
  const rng = seeded(1201);
  const size = 7;
  const printer: RowPrinter = {
    width: 160,
    size,
    mode: "chars",
    first: (txn, i) => ({
      serial: String(i + 1),
      valueDate: dates.ddmmyyyy(txn.date),
      date: dates.ddmmyyyy(txn.date),
      ...(i % 6 === 5 ? { ref: String(204100 + i) } : {}),
      [txn.type]: money(txn.amount),
      balance: money(txn.balance),
    }),
  };
  const st = makeStatement({
    kind: "bank",
    bank: "ICICI Bank",
    accountDigits: "4321",
    startDate: "2025-05-01",
    endDate: "2025-06-30",
    openingBalance: 61250.4,
    count: 46,
    rng,
    draft: (r) => bankDraft(r),
    fits: narrationFits(printer),
    fixed: [
      { date: "2025-05-01", ...salaryDraft(rng, "BLUEPEAK") },
      {
        date: "2025-05-20",
        type: "debit",
        amount: 18500,
        description:
          "NEFT DR TO SHREE GANESH PROPERTIES FOR FLAT MAINTENANCE AND SINKING FUND QUARTER APR TO JUN 2025 REF N140525123456",
      },
      { date: "2025-06-02", ...salaryDraft(rng, "BLUEPEAK") },
      {
        date: "2025-06-10",
        type: "credit",
        amount: 7250.5,
        description:
          "INSURANCE CLAIM SETTLEMENT FROM STAR HEALTH AND ALLIED INSURANCE CO LTD CLAIM NO CLM2025061234 HOSPITAL BILLS",
      },
      {
        date: "2025-06-21",
        type: "debit",
        amount: 4999,
        description:
          "AUTOPAY SI MUTUAL FUND SIP AXIS BLUECHIP FUND DIRECT GROWTH FOLIO 91234567 INSTALMENT 14 OF 36 FOR JUNE 2025",
      },
    ],
  });
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 4.5,
    rowGap: 15,
    bottom: 60,
    columns: [
      { key: "serial", head: ["No."], left: 16, right: 30 },
      { key: "valueDate", head: ["Value Date"], left: 40, right: 80 },
      { key: "date", head: ["Transaction Date"], left: 86, right: 144 },
      { key: "ref", head: ["Chq No"], left: 150, right: 186 },
      { key: "desc", head: ["Transaction Remarks"], left: 194, right: 354 },
      { key: "debit", head: ["Withdrawals"], left: 362, right: 410 },
      { key: "credit", head: ["Deposits"], left: 418, right: 464 },
      { key: "balance", head: ["Balance (INR)"], left: 472, right: 548 },
    ],
    everyPage: [line(0, { x: 20, text: "ICICI BANK LIMITED", size: 12 })],
    firstPage: [
      ...block(
        ["MR. DEEPAK NAIR", "C-12 SEA BREEZE APTS", "VASHI, NAVI MUMBAI 400703"],
        ["Account Number : XXXXXXXX4321", "IFSC : ICIC0000456", "Account Type : SAVINGS"],
        20,
        320,
        10,
      ),
      line(16, {
        x: 20,
        text: "Statement of transactions in Savings Account for the period 01/05/2025 - 30/06/2025",
        size: 8,
      }),
    ],
    footer: pageFooter(
      ["Please call 1800 000 0000 in case of any discrepancy in this statement."],
      20,
      540,
      (p, n) => `Page ${p} of ${n}`,
    ),
  };
  const flowOf = (): Flow[] => [
    { kind: "header", gap: 18 },
    {
      kind: "row",
      id: -1,
      lines: [{ date: dates.ddmmyyyy(st.startDate), desc: "B/F", balance: money(st.openingBalance) }],
    },
    ...centredFlow(st.txns, printer),
  ];
  const fits = narrationFits(printer);
  const { bytes } = settledPdf(layout, flowOf, (rows) =>
    rerollNarrations(
      st.txns,
      rows.filter((row) => row >= 0),
      () => bankDraft(rng),
      fits,
    ),
  );
  return {
    file: "centred-remarks.pdf",
    bytes,
    truth: truthOf(st, {
      note: "row cells centred on the narration box (narration above and below the dated line, or a dated line with none of its own), value date before the transaction date, serial numbers, a dated B/F row",
    }),
  };
}

/** A sixteen-digit reference column between the narration and the value date; narrations wrap at words. */
export function longReference(): Doc {
  const rng = seeded(1202);
  const size = 7;
  const printer: RowPrinter = {
    width: 160,
    size,
    mode: "chars",
    first: (txn, i) => ({
      date: dates.ddmmyy(txn.date),
      ref: String(4231000000000 + i * 104729).padStart(16, "0"),
      valueDate: dates.ddmmyy(txn.date),
      [txn.type]: money(txn.amount),
      balance: money(txn.balance),
    }),
  };
  const st = makeStatement({
    kind: "bank",
    bank: "HDFC Bank",
    accountDigits: "3579",
    startDate: "2025-07-01",
    endDate: "2025-08-31",
    openingBalance: 12875.6,
    count: 52,
    rng,
    draft: (r) => bankDraft(r, "upi-heavy"),
    fits: narrationFits(printer),
    fixed: [
      { date: "2025-07-01", ...salaryDraft(rng) },
      { date: "2025-08-01", ...salaryDraft(rng) },
    ],
  });
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 9,
    rowGap: 13,
    bottom: 70,
    columns: [
      { key: "date", head: ["Date"], left: 20, right: 50 },
      { key: "desc", head: ["Narration"], left: 56, right: 216 },
      { key: "ref", head: ["Chq./Ref.No."], left: 224, right: 292 },
      { key: "valueDate", head: ["Value Dt"], left: 298, right: 328 },
      { key: "debit", head: ["Withdrawal Amt."], left: 336, right: 394 },
      { key: "credit", head: ["Deposit Amt."], left: 402, right: 454 },
      { key: "balance", head: ["Closing Balance"], left: 462, right: 540 },
    ],
    everyPage: [
      line(0, { x: 20, text: "Page-wise statement", size: 7 }),
      ...block(
        ["MS. KAVITA JOSHI", "201 PALM GROVE", "BANER, PUNE 411045"],
        ["Account No : 50100987653579", "IFSC : HDFC0004455", "Statement From : 01/07/2025 To : 31/08/2025"],
        20,
        330,
        10,
      ),
    ],
    firstPage: [],
    footer: pageFooter(
      ["Contents of this statement will be considered correct if no error is reported within 30 days."],
      20,
      540,
      (p, n) => `Page No .: ${p} of ${n}`,
    ),
  };
  const sum = (type: Txn["type"]) => money(st.txns.filter((t) => t.type === type).reduce((s, t) => s + t.amount, 0));
  const flow: Flow[] = [
    { kind: "header", gap: 16 },
    ...rowFlow(st.txns, printer),
    { kind: "free", gap: 24, cells: [{ x: 20, text: "STATEMENT SUMMARY :-" }] },
    {
      kind: "free",
      gap: 11,
      cells: [
        { x: 20, text: "Opening Balance" },
        { x: 150, text: "Debits" },
        { x: 260, text: "Credits" },
        { x: 380, text: "Closing Bal" },
      ],
    },
    {
      kind: "free",
      gap: 10,
      cells: [
        { x: 20, text: money(st.openingBalance) },
        { x: 150, text: sum("debit") },
        { x: 260, text: sum("credit") },
        { x: 380, text: money(st.closingBalance) },
      ],
    },
  ];
  return {
    file: "long-reference.pdf",
    bytes: pdfOf(layout, flow),
    truth: truthOf(st, {
      note: "sixteen-digit references in their own column, value date after it, narrations wrapped at words, balances only in the summary after the table",
    }),
  };
}
