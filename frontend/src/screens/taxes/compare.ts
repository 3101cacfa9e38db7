// The year as the portal's statement reports it, beside what the profile's own records hold:
// the check a household makes before filing.
import type { AutoFillStream } from "../../core/taxes";
import type { TaxDocResult } from "../../import/parsers/tax";

export interface RecordCredit {
  date: string;
  type: string;
  amount: number;
  description: string;
  receiver: string;
}

export interface RecordRedemption {
  type: string;
  investmentDate: string;
  investedAmount: number;
}

export interface YearRecords {
  /** The auto-fill's lines: each income stream's gross and tax for the year. */
  streams: readonly AutoFillStream[];
  /** Every bank account's transactions. */
  transactions: readonly RecordCredit[];
  investments: readonly RecordRedemption[];
}

export interface CompareRow {
  label: string;
  statement: number | null;
  records: number | null;
  /** The two sides differ by more than a rupee. */
  differs: boolean;
}

const INTEREST = /\binterest\b|\bint\.?\s*(?:pd|paid|cr|credit)\b|\bsb\s*int\b/i;
const DIVIDEND = /\bdividend\b|\bdiv\b/i;

function inYear(date: string, yearStart: number): boolean {
  return date >= `${yearStart}-04-01` && date <= `${yearStart + 1}-03-31`;
}

const cents = (value: number) => Math.round(value * 100) / 100;
const words = (name: string) =>
  name
    .toLowerCase()
    .replace(/[^a-z0-9 ]/g, " ")
    .split(/\s+/)
    .filter((word) => word.length > 2);

/** The salary stream an employer's name points to: one that shares its first word. */
function streamFor(employer: string, streams: readonly AutoFillStream[]): AutoFillStream | undefined {
  const first = words(employer)[0];
  if (!first) return undefined;
  return streams.find((stream) => stream.kind !== "exempt" && words(stream.name).includes(first));
}

function row(label: string, statement: number | null, records: number | null): CompareRow {
  return { label, statement, records, differs: Math.abs((statement ?? 0) - (records ?? 0)) > 1 };
}

export function compareYear(result: TaxDocResult, yearStart: number, records: YearRecords): CompareRow[] {
  const figure = (id: string) => result.figures.find((f) => f.id === id)?.amount;
  const deductors = result.statement?.deductors ?? [];
  const rows: CompareRow[] = [];
  const salaryStreams = records.streams.filter((stream) => stream.kind === "salary");

  const employers = deductors.filter((line) => line.section === "192");
  if (employers.length > 0) {
    for (const line of employers) {
      const stream = streamFor(line.name, salaryStreams);
      rows.push(row(`Salary · ${line.name}`, line.paid, stream ? stream.gross : null));
    }
  } else if (figure("salary") !== undefined || salaryStreams.length > 0) {
    rows.push(
      row(
        "Salary",
        figure("salary") ?? null,
        salaryStreams.length > 0 ? cents(salaryStreams.reduce((sum, s) => sum + s.gross, 0)) : null,
      ),
    );
  }

  const credits = records.transactions.filter((txn) => txn.type === "credit" && inYear(txn.date, yearStart));
  const creditSum = (pattern: RegExp) => {
    const matching = credits.filter((txn) => pattern.test(txn.description) || pattern.test(txn.receiver));
    return matching.length > 0 ? cents(matching.reduce((sum, txn) => sum + txn.amount, 0)) : null;
  };
  const interestIds = ["int-sb", "int-fd", "int-other"];
  const interest = result.figures.filter((f) => interestIds.includes(f.id));
  rows.push(
    row(
      "Savings and deposit interest",
      interest.length > 0 ? cents(interest.reduce((sum, f) => sum + f.amount, 0)) : null,
      creditSum(INTEREST),
    ),
  );
  rows.push(row("Dividends", figure("dividend") ?? null, creditSum(DIVIDEND)));

  for (const line of deductors) {
    const stream = line.section === "192" ? streamFor(line.name, salaryStreams) : undefined;
    rows.push(row(`TDS · ${line.name}`, line.tax, stream ? stream.tds : null));
  }
  const taxed = records.streams.filter((stream) => stream.kind !== "exempt");
  rows.push(
    row(
      "TDS, all deductors",
      figure("tds") ?? null,
      taxed.length > 0 ? cents(taxed.reduce((sum, s) => sum + s.tds, 0)) : null,
    ),
  );

  const redeemed = records.investments.filter(
    (holding) => holding.type === "redemption" && inYear(holding.investmentDate, yearStart),
  );
  rows.push(
    row(
      "Securities sold",
      result.statement?.securitiesSold ?? null,
      redeemed.length > 0 ? cents(redeemed.reduce((sum, holding) => sum + holding.investedAmount, 0)) : null,
    ),
  );
  return rows.filter((line) => line.statement !== null || line.records !== null);
}
