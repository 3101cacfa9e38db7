// A year of a busy account: about 1500 rows over 40-odd pages, for reading speed and for the
// page furniture logic at scale.
import { makeStatement, narrationFits, rowFlow, type RowPrinter } from "./compose";
import { dates, money, seeded } from "./data";
import { block, line, pageFooter } from "./furniture";
import { bankDraft } from "./narrations";
import type { Flow, TableLayout } from "./table";
import { rerollNarrations, settledPdf, truthOf, type Doc } from "./truth";

export function pnbLarge(): Doc {
  const rng = seeded(1111);
  const size = 7;
  const printer: RowPrinter = {
    width: 150,
    size,
    mode: "words",
    first: (txn, i) => ({
      date: dates.ddmmyyyy(txn.date),
      ...(i % 9 === 4 ? { ref: String(700000 + i) } : {}),
      [txn.type]: money(txn.amount),
      balance: money(txn.balance),
    }),
  };
  const st = makeStatement({
    kind: "bank",
    bank: "Punjab National Bank",
    accountDigits: "2468",
    startDate: "2024-04-01",
    endDate: "2025-03-31",
    openingBalance: 150000,
    count: 1520,
    rng,
    draft: (r) => bankDraft(r),
    fits: narrationFits(printer),
  });
  const layout: TableLayout = {
    size,
    repeatHeader: true,
    splitRows: false,
    lineGap: 10,
    rowGap: 16,
    bottom: 64,
    columns: [
      { key: "date", head: ["Txn Date"], left: 24, right: 62 },
      { key: "desc", head: ["Description"], left: 72, right: 222 },
      { key: "ref", head: ["Cheque No."], left: 232, right: 272 },
      { key: "debit", head: ["Dr Amount"], left: 290, right: 350 },
      { key: "credit", head: ["Cr Amount"], left: 370, right: 430 },
      { key: "balance", head: ["Balance"], left: 450, right: 520 },
    ],
    everyPage: [
      line(0, { x: 24, text: "punjab national bank", size: 12 }),
      ...block(
        ["GOPAL REDDY", "14 CIVIL LINES", "JAIPUR 302006"],
        ["Account No: 0123456789012468", "IFSC: PUNB0123400", "Statement for 01/04/2024 to 31/03/2025"],
        24,
        320,
        10,
      ),
    ],
    firstPage: [line(14, { x: 24, text: `Opening Balance: ${money(st.openingBalance)}` })],
    footer: pageFooter(
      ["This is a computer generated statement, no signature required."],
      24,
      520,
      (p, n) => `Page ${p} of ${n}`,
    ),
  };
  const total = (type: "debit" | "credit") =>
    st.txns.filter((t) => t.type === type).reduce((sum, t) => sum + t.amount, 0);
  const flowOf = (): Flow[] => [
    { kind: "header", gap: 16 },
    ...rowFlow(st.txns, printer),
    {
      kind: "free",
      gap: 16,
      cells: [
        { x: 24, text: "Grand Total" },
        { x: 350, text: money(total("debit")), align: "right" },
        { x: 430, text: money(total("credit")), align: "right" },
      ],
    },
    {
      kind: "free",
      gap: 12,
      cells: [
        { x: 72, text: "Closing Balance" },
        { x: 520, text: money(st.closingBalance), align: "right" },
      ],
    },
  ];
  const { bytes, pages } = settledPdf(layout, flowOf, (rows) =>
    rerollNarrations(st.txns, rows, () => bankDraft(rng), narrationFits(printer)),
  );
  if (pages < 40) throw new Error(`only ${pages} pages`);
  return {
    file: "pnb-large.pdf",
    bytes,
    truth: truthOf(st, {
      note: `${st.txns.length} rows over ${pages} pages, header and customer block repeated on every page`,
    }),
  };
}
