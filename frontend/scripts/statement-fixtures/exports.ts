// Spreadsheet exports: a CSV and an .xlsx, each with a key-value preamble above the table and a
// footer below it.
import ExcelJS from "exceljs";
import { makeStatement } from "./compose";
import { dates, money, seeded, type Txn } from "./data";
import { bankDraft, fdBooking } from "./narrations";
import { truthOf, type Doc } from "./truth";

/**
 * The zip writer stamps every entry with the time of writing; a fixed stamp (1 May 2025) keeps
 * the file the same from run to run. Stamps sit at fixed places in each local and central header.
 */
export function fixedZipStamps(bytes: Uint8Array): Uint8Array {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const time = 0;
  const date = ((2025 - 1980) << 9) | (5 << 5) | 1;
  for (let at = 0; at + 46 <= bytes.length; at++) {
    const signature = view.getUint32(at, true);
    if (signature === 0x04034b50) {
      view.setUint16(at + 10, time, true);
      view.setUint16(at + 12, date, true);
    } else if (signature === 0x02014b50) {
      view.setUint16(at + 12, time, true);
      view.setUint16(at + 14, date, true);
    }
  }
  return bytes;
}

const csvCell = (value: string) => (/[",\n]/.test(value) ? `"${value.replace(/"/g, '""')}"` : value);

/** Comma-separated, amounts as grouped text, a Dr/Cr column for the balance, one row for the period. */
export function federalCsv(): Doc {
  const rng = seeded(909);
  const st = makeStatement({
    kind: "bank",
    bank: "Federal Bank",
    accountDigits: "7788",
    startDate: "2025-04-01",
    endDate: "2025-06-30",
    openingBalance: 45678.9,
    count: 50,
    rng,
    draft: (r) => bankDraft(r),
  });
  const total = (type: Txn["type"]) => st.txns.filter((t) => t.type === type).reduce((s, t) => s + t.amount, 0);
  const rows: string[][] = [
    ["THE FEDERAL BANK LTD"],
    ["Statement of Account"],
    ["Account Name", "VIKRAM SINGH"],
    ["Account Number", "'12345678907788"],
    ["IFSC", "FDRL0001234"],
    ["Period From", "01/04/2025", "To", "30/06/2025"],
    ["Opening Balance", money(st.openingBalance)],
    [],
    ["Tran Date", "Value Date", "Particulars", "Cheque Details", "Withdrawals", "Deposits", "Balance", "DR/CR"],
    ...st.txns.map((t, i) => [
      dates.ddmmyyyy(t.date),
      dates.ddmmyyyy(t.date),
      t.description,
      i % 7 === 3 ? String(300100 + i) : "",
      t.type === "debit" ? money(t.amount, i % 2 ? "indian" : "none") : "",
      t.type === "credit" ? money(t.amount, i % 2 ? "indian" : "none") : "",
      money(t.balance),
      "CR",
    ]),
    [],
    ["Total", "", "", "", money(total("debit")), money(total("credit")), "", ""],
    ["Closing Balance", money(st.closingBalance)],
    ["This is a system generated statement and needs no signature."],
  ];
  return {
    file: "federal-export.csv",
    bytes: rows.map((row) => row.map(csvCell).join(",")).join("\r\n") + "\r\n",
    truth: truthOf(st, {
      note: "CSV export with a key-value preamble (period on one row), amounts as text with and without grouping, a DR/CR column for the balance, total and closing-balance rows after the table",
    }),
  };
}

/** Real date and number cells, the period as two labelled rows, fixed-deposit booking and payout. */
export async function yesXlsx(): Promise<Doc> {
  const rng = seeded(1010);
  const st = makeStatement({
    kind: "bank",
    bank: "Yes Bank",
    accountDigits: "1234",
    startDate: "2025-04-01",
    endDate: "2025-04-30",
    openingBalance: 250000,
    count: 36,
    rng,
    draft: (r) => bankDraft(r),
    fixed: [
      { date: "2025-04-10", ...fdBooking(rng, "Yes") },
      {
        date: "2025-04-21",
        description: "FD CLOSURE PROCEEDS 987654321098 TO A/C",
        type: "credit",
        amount: 51250.75,
        fd: "redemption",
        fdName: "Yes FD 1098",
      },
    ],
  });
  const utc = (iso: string) => new Date(`${iso}T00:00:00Z`);
  const workbook = new ExcelJS.Workbook();
  // Fixed stamps, so a run rewrites the same bytes.
  workbook.created = workbook.modified = utc("2025-05-01");
  const sheet = workbook.addWorksheet("Statement");
  const preamble: (string | number | Date)[][] = [
    ["YES BANK"],
    ["Account Statement"],
    ["Customer Name", "NEHA GUPTA"],
    ["Account Number", "012345678901234"],
    ["IFSC", "YESB0000111"],
    ["From Date", dates.ddMonYyyy(st.startDate)],
    ["To Date", dates.ddMonYyyy(st.endDate)],
    ["Opening Balance", st.openingBalance],
    [],
    [
      "Transaction Date",
      "Value Date",
      "Description",
      "Reference No",
      "Debit Amount",
      "Credit Amount",
      "Running Balance",
    ],
  ];
  for (const row of preamble) sheet.addRow(row);
  st.txns.forEach((t, i) => {
    const row = sheet.addRow([
      utc(t.date),
      utc(t.date),
      t.description,
      i % 4 === 0 ? `YESR${520250400 + i}` : null,
      t.type === "debit" ? t.amount : null,
      t.type === "credit" ? t.amount : null,
      t.balance,
    ]);
    // Formats on the table's cells only: the preamble shares these columns.
    for (const col of [1, 2]) row.getCell(col).numFmt = "dd-mmm-yyyy";
    for (const col of [5, 6, 7]) row.getCell(col).numFmt = "#,##0.00";
  });
  const total = (type: Txn["type"]) =>
    Math.round(st.txns.filter((t) => t.type === type).reduce((s, t) => s + t.amount, 0) * 100) / 100;
  sheet.addRow([]);
  sheet.addRow(["Total", null, null, null, total("debit"), total("credit"), null]);
  sheet.addRow(["Closing Balance", st.closingBalance]);
  sheet.addRow(["*** End of Statement ***"]);
  const summary = workbook.addWorksheet("Summary");
  summary.addRow(["Debits", total("debit")]);
  summary.addRow(["Credits", total("credit")]);
  const bytes = fixedZipStamps(new Uint8Array(await workbook.xlsx.writeBuffer()));
  return {
    file: "yes-export.xlsx",
    bytes,
    truth: truthOf(st, {
      note: "xlsx export with date and number cells, a key-value preamble with the period as From Date / To Date rows, an FD booking and an FD payout, total, closing and end rows, and a second summary sheet",
    }),
  };
}
