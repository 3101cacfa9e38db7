// Spreadsheet exports as some banks make them: an .xlsx whose table starts far down under a long
// preamble with empty spacer columns from merged cells, and a CSV in capitals with quoted fields,
// Indian digit grouping, a total row and a disclaimer.
import ExcelJS from "exceljs";
import { makeStatement } from "./compose";
import { dates, money, seeded, type Rng, type Txn } from "./data";
import { bankDraft, salaryDraft } from "./narrations";
import { truthOf, type Doc } from "./truth";

/** A fixed zip time stamp, so a run rewrites the same bytes (same trick as the first exports). */
function fixedZipStamps(bytes: Uint8Array): Uint8Array {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const date = ((2025 - 1980) << 9) | (5 << 5) | 1;
  for (let at = 0; at + 46 <= bytes.length; at++) {
    const signature = view.getUint32(at, true);
    if (signature === 0x04034b50) {
      view.setUint16(at + 10, 0, true);
      view.setUint16(at + 12, date, true);
    } else if (signature === 0x02014b50) {
      view.setUint16(at + 12, 0, true);
      view.setUint16(at + 14, date, true);
    }
  }
  return bytes;
}

/** Header on row 15, every column two sheet columns wide (merged), real dates and numbers. */
export async function spacedXlsx(): Promise<Doc> {
  const rng = seeded(1208);
  const st = makeStatement({
    kind: "bank",
    bank: "Kotak Mahindra Bank",
    accountDigits: "5566",
    startDate: "2025-04-01",
    endDate: "2025-04-30",
    openingBalance: 73120.45,
    count: 34,
    rng,
    draft: (r) => bankDraft(r),
    fixed: [{ date: "2025-04-01", ...salaryDraft(rng, "ZENITH SOFTWARE PVT LTD") }],
  });
  const utc = (iso: string) => new Date(`${iso}T00:00:00Z`);
  const workbook = new ExcelJS.Workbook();
  workbook.created = workbook.modified = utc("2025-05-01");
  const sheet = workbook.addWorksheet("Account Statement");
  // Values sit in the odd columns (A, C, E, …); the even ones are the merged halves.
  const spread = (values: (string | number | Date | null)[]) => values.flatMap((value) => [value, null]);
  const preamble: (string | number | Date | null)[][] = [
    ["Kotak Mahindra Bank"],
    [],
    ["Account Statement"],
    ["Customer Relationship Number", "CRN 11223344"],
    ["Name", "POOJA BHATT"],
    ["Address", "B-402 SILVER OAKS, ANDHERI EAST"],
    ["", "MUMBAI 400069"],
    ["Account No.", "XXXXXX5566"],
    ["Account Type", "SAVINGS - EDGE"],
    ["Branch", "ANDHERI EAST"],
    ["IFSC Code", "KKBK0000654"],
    ["Statement Period", `${dates.ddMonYyyy(st.startDate)} to ${dates.ddMonYyyy(st.endDate)}`],
    ["Opening Balance", st.openingBalance],
    [],
  ];
  for (const row of preamble) sheet.addRow(spread(row));
  sheet.addRow(
    spread([
      "Sl. No.",
      "Transaction Date",
      "Value Date",
      "Description",
      "Chq / Ref number",
      "Withdrawal (Dr)",
      "Deposit (Cr)",
      "Balance",
    ]),
  );
  const merge = (row: number) => {
    for (let c = 1; c <= 15; c += 2) sheet.mergeCells(row, c, row, c + 1);
  };
  merge(sheet.rowCount);
  st.txns.forEach((t, i) => {
    const row = sheet.addRow(
      spread([
        i + 1,
        utc(t.date),
        utc(t.date),
        t.description,
        i % 5 === 2 ? `UPI-${520000000 + i * 17}` : null,
        t.type === "debit" ? t.amount : null,
        t.type === "credit" ? t.amount : null,
        t.balance,
      ]),
    );
    for (const col of [3, 5]) row.getCell(col).numFmt = "dd-mm-yyyy";
    for (const col of [11, 13, 15]) row.getCell(col).numFmt = "#,##0.00";
    merge(row.number);
  });
  sheet.addRow([]);
  sheet.addRow(spread(["", "", "", "Closing Balance", null, null, null, st.closingBalance]));
  const bytes = fixedZipStamps(new Uint8Array(await workbook.xlsx.writeBuffer()));
  return {
    file: "spaced-export.xlsx",
    bytes,
    truth: truthOf(st, {
      note: "xlsx with the header on row 15 after a long preamble, merged two-column cells leaving empty spacer columns, real date and number cells, a serial-number column",
    }),
  };
}

const csvCell = (value: string) => (/[",\n]/.test(value) ? `"${value.replace(/"/g, '""')}"` : value);

/** Narrations with commas in them, the way some exports spell them out. */
function commaDraft(rng: Rng) {
  const draft = bankDraft(rng);
  if (rng.next() >= 0.4) return draft;
  // The payee rules read "UPI/…" and "IMPS-…" shapes; a comma after the scheme is another shape.
  const { receiver: _payee, ...rest } = draft;
  return { ...rest, description: draft.description.replace(/[-/]/, ", ") };
}

/** Headers in capitals with doubled spaces and "(₹)", quoted cells with commas, Indian grouping, total row and disclaimer. */
export function capitalsCsv(): Doc {
  const rng = seeded(1209);
  const st = makeStatement({
    kind: "bank",
    bank: "Union Bank of India",
    accountDigits: "3344",
    startDate: "2025-06-01",
    endDate: "2025-06-30",
    openingBalance: 312450.5,
    count: 40,
    rng,
    draft: commaDraft,
    fixed: [
      {
        date: "2025-06-02",
        description: "NEFT CR, ORBIT LOGISTICS, SALARY FOR MAY, 2025",
        type: "credit",
        amount: 123456,
      },
    ],
  });
  const total = (type: Txn["type"]) => st.txns.filter((t) => t.type === type).reduce((s, t) => s + t.amount, 0);
  const rows: string[][] = [
    ["UNION BANK OF INDIA"],
    ["STATEMENT OF ACCOUNT"],
    ["CUSTOMER NAME", "RAHUL MEHTA"],
    ["ADDRESS", "12, GANDHI NAGAR, INDORE, MADHYA PRADESH 452001"],
    ["ACCOUNT NUMBER", "XXXXXXXXXX3344"],
    ["STATEMENT PERIOD", "01-06-2025 TO 30-06-2025"],
    ["OPENING BALANCE", `₹ ${money(st.openingBalance)}`],
    [],
    ["S.NO", "TRANSACTION  DATE", "VALUE  DATE", "PARTICULARS", "CHQ  NO", "DEBIT  (₹)", "CREDIT  (₹)", "BALANCE  (₹)"],
    ...st.txns.map((t, i) => [
      String(i + 1),
      dates.ddMonYyyy(t.date),
      dates.ddMonYyyy(t.date),
      t.description,
      i % 6 === 4 ? String(661200 + i) : "",
      t.type === "debit" ? money(t.amount) : "",
      t.type === "credit" ? money(t.amount) : "",
      money(t.balance),
    ]),
    ["", "", "", "TOTAL", "", money(total("debit")), money(total("credit")), ""],
    [],
    [
      "Disclaimer: This is a computer-generated statement, and does not need a signature. Deposits are insured by DICGC up to ₹ 5,00,000 per depositor, as on 30-06-2025.",
    ],
    ["Customers are requested to verify the entries, and report any discrepancy within 15 days."],
  ];
  return {
    file: "capitals-export.csv",
    bytes: rows.map((row) => row.map(csvCell).join(",")).join("\n") + "\n",
    truth: truthOf(st, {
      note: "CSV with capital headers holding doubled spaces and (₹), narrations with commas in quoted cells, Indian digit grouping, a TOTAL row and a disclaimer",
    }),
  };
}
