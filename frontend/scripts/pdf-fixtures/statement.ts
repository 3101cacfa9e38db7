// A bank statement of any length, laid out the way statement printers do it: a heading, a
// column header and rows of date, narration, reference, debit or credit, and balance, each cell
// shown by its own text operator. Used by the reading benchmark and the fixture script.
import { PdfWriter, addCatalog, addPages, helvetica, textContent, type TextRun } from "./writer";

const NARRATIONS = [
  "UPI/CR/412345678901/ASHA K/SBIN/asha@okaxis",
  "NEFT DR-HDFC0000123-ELECTRICITY BOARD",
  "ATM WDL 0421 MG ROAD BENGALURU",
  "POS 4111XXXXXXXX1111 SUPERMART",
  "IMPS/P2A/412399912345/RENT",
  "SALARY CREDIT EXAMPLE TECH PVT LTD",
  "ACH D- LIC OF INDIA 12345678",
  "INTEREST CREDIT",
];

const money = (value: number) =>
  value.toLocaleString("en-IN", { minimumFractionDigits: 2, maximumFractionDigits: 2, useGrouping: true });

/** The runs of statement page `page` (from 1) of `pages`, with `rows` transaction rows. */
export function statementPageRuns(page: number, pages: number, rows = 40): TextRun[] {
  const runs: TextRun[] = [
    { text: "Example Bank Ltd", x: 40, y: 800, size: 14 },
    { text: `Statement of account 000123456789  Page ${page} of ${pages}`, x: 40, y: 782 },
  ];
  const header = ["Date", "Narration", "Chq/Ref No", "Withdrawal", "Deposit", "Balance"];
  const columns = [40, 100, 300, 380, 450, 515];
  header.forEach((text, i) => runs.push({ text, x: columns[i]!, y: 750, size: 9 }));
  let balance = 100000 + page * 1000;
  for (let row = 0; row < rows; row++) {
    const n = page * rows + row;
    const y = 734 - row * 16;
    const amount = ((n * 7919) % 500000) / 100 + 1;
    const credit = n % 5 === 0;
    balance += credit ? amount : -amount;
    const day = String((n % 28) + 1).padStart(2, "0");
    const month = String((Math.floor(n / 28) % 12) + 1).padStart(2, "0");
    runs.push(
      { text: `${day}/${month}/2024`, x: columns[0]!, y, size: 8 },
      { text: NARRATIONS[n % NARRATIONS.length]!.slice(0, 34), x: columns[1]!, y, size: 8 },
      { text: String(100000 + ((n * 31) % 900000)), x: columns[2]!, y, size: 8 },
      { text: money(amount), x: columns[credit ? 4 : 3]!, y, size: 8 },
      { text: money(balance), x: columns[5]!, y, size: 8 },
    );
  }
  runs.push({ text: "This is a computer generated statement and needs no signature.", x: 40, y: 40, size: 7 });
  return runs;
}

/** A whole statement of `pages` pages as PDF bytes. */
export function statementPdf(pages: number, rows = 40): Uint8Array {
  const writer = new PdfWriter();
  const font = helvetica(writer);
  const specs = Array.from({ length: pages }, (_, i) => ({
    content: textContent(statementPageRuns(i + 1, pages, rows)),
    fonts: { F1: font },
  }));
  const { tree } = addPages(writer, specs);
  return writer.build({ root: addCatalog(writer, tree) });
}
