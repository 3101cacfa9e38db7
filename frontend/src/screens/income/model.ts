// The Income tab's records as the screen reads them: banks, months, streams in view, and the
// detailed view's rows.
import type { IncomeEntry, IncomeStream } from "../../core/income";
import { fileNameOf, MONTH_NAMES_SHORT, monthNumber } from "../../format";

export const BANKS = [
  "None",
  "State Bank of India",
  "HDFC Bank",
  "ICICI Bank",
  "Axis Bank",
  "Punjab National Bank",
  "Bank of Baroda",
  "Kotak Mahindra Bank",
  "Canara Bank",
  "Union Bank of India",
  "IDBI Bank",
  "Yes Bank",
  "IndusInd Bank",
  "Other",
] as const;

export type SourceFilter = "All" | "Account" | "Cash";
export type TaxFilter = "All" | "Taxed" | "Non-Taxed";

/** The month number of an entry's "MM/YY" (year 2000 + YY); null when it has another form. */
export function entryMonth(entry: Pick<IncomeEntry, "monthYear">): number | null {
  const match = /^(\d{2})\/(\d{2})$/.exec(entry.monthYear);
  if (!match) return null;
  const month = Number(match[1]);
  if (month < 1 || month > 12) return null;
  return monthNumber(2000 + Number(match[2]), month - 1);
}

export interface EntryFilters {
  /** A stream's name; "" for all streams. */
  stream: string;
  source: SourceFilter;
  tax: TaxFilter;
}

export const NO_FILTERS: EntryFilters = { stream: "", source: "All", tax: "All" };

export function streamNames(streams: readonly IncomeStream[]): Map<string, string> {
  return new Map(streams.map((stream) => [stream.id, stream.name]));
}

/** Entries of the stream choice and the source and tax filters (the period is applied apart). */
export function passesFilters(entry: IncomeEntry, filters: EntryFilters, names: ReadonlyMap<string, string>): boolean {
  if (filters.stream !== "" && names.get(entry.incomeStreamId) !== filters.stream) return false;
  const cash = entry.sourceType === "cash";
  if (filters.source === "Cash" && !cash) return false;
  if (filters.source === "Account" && cash) return false;
  const taxed = entry.taxStatus === "taxed";
  if (filters.tax === "Taxed" && !taxed) return false;
  if (filters.tax === "Non-Taxed" && taxed) return false;
  return true;
}

/** "Apr 05, 2025", or "Apr 2025" without a day; the text as stored when it has another form. */
export function entryDateText(entry: Pick<IncomeEntry, "monthYear" | "day">): string {
  const month = entryMonth(entry);
  if (month === null) return entry.monthYear;
  const year = Math.floor(month / 12);
  const name = MONTH_NAMES_SHORT[month - year * 12]!;
  return /^\d{2}$/.test(entry.day) ? `${name} ${entry.day}, ${year}` : `${name} ${year}`;
}

export function accountText(entry: Pick<IncomeEntry, "sourceType" | "bankAccount">): string {
  if (entry.sourceType === "cash") return "Cash";
  return entry.bankAccount === "" || entry.bankAccount === "None" ? "Account" : entry.bankAccount;
}

/** Newest first by year, month, then day (a missing day counts as 0); unreadable months last. */
export function newestFirst(entries: readonly IncomeEntry[]): IncomeEntry[] {
  const key = (entry: IncomeEntry) => (entryMonth(entry) ?? -1) * 32 + (Number(entry.day) || 0);
  return entries
    .map((entry, i) => ({ entry, i, key: key(entry) }))
    .sort((a, b) => b.key - a.key || a.i - b.i)
    .map(({ entry }) => entry);
}

export function lastAttachment(entry: Pick<IncomeEntry, "directories">): string | undefined {
  const list = entry.directories ?? [];
  return list.length > 0 ? list[list.length - 1] : undefined;
}

/** The last part of an attachment path, or "attachment". */
export function attachmentName(path: string): string {
  return fileNameOf(path) || "attachment";
}

// Characters a file name may not hold on any system the files may travel to.
// eslint-disable-next-line no-control-regex -- control characters are exactly what is refused
const UNSAFE = /[<>:"/\\|?*\u0000-\u001f]/g;

export function safeText(text: string): string {
  const kept = text.replace(UNSAFE, "").trim().replace(/\s+/g, "_");
  return kept === "" ? "file" : kept;
}

/**
 * Where a chosen file is saved: the stream's folder, the year folder ("20" + YY) and the name
 * "{stream}_{day-MM-YY}_{n}{.ext}", n being one more than the files the stream's entries hold.
 */
export function attachmentPlace(
  entry: Pick<IncomeEntry, "monthYear" | "day" | "incomeStreamId">,
  streamName: string,
  entries: readonly Pick<IncomeEntry, "incomeStreamId" | "directories">[],
  fileName: string,
): { folder: string; fileName: string } {
  const yy = /^\d{2}\/(\d{2})$/.exec(entry.monthYear)?.[1];
  const folder = yy === undefined ? "unknown-year" : `20${yy}`;
  const monthYear = entry.monthYear.replace(/\//g, "-");
  const date = safeText(entry.day === "" ? monthYear : `${entry.day}-${monthYear}`);
  const held = entries
    .filter((other) => other.incomeStreamId === entry.incomeStreamId)
    .reduce((count, other) => count + (other.directories?.length ?? 0), 0);
  const dot = fileName.lastIndexOf(".");
  const extension = dot >= 0 ? fileName.slice(dot) : "";
  return { folder, fileName: `${safeText(streamName)}_${date}_${held + 1}${extension}` };
}

const CODE_CHARACTERS = "0123456789abcdefghijklmnopqrstuvwxyz";

/** "{stream} Entry {MM/YY} ({code})": entry names are unique across the profile. */
export function entryName(streamName: string, monthYear: string, random: () => number = Math.random): string {
  const code = Array.from({ length: 4 }, () => CODE_CHARACTERS[Math.floor(random() * CODE_CHARACTERS.length)]!).join(
    "",
  );
  return `${streamName} Entry ${monthYear} (${code})`;
}

/** Streams in creation order take the six colours; past six, the sixth and later are "Other". */
export const STREAM_COLOURS = 6;
export const OTHER_GROUP = "Other";

export interface ColourGroup {
  name: string;
  /** 0-5: the palette slot. */
  colour: number;
  streamIds: string[];
}

export function colourGroups(streams: readonly IncomeStream[]): ColourGroup[] {
  if (streams.length <= STREAM_COLOURS)
    return streams.map((stream, i) => ({ name: stream.name, colour: i, streamIds: [stream.id] }));
  const kept = streams
    .slice(0, STREAM_COLOURS - 1)
    .map((stream, i) => ({ name: stream.name, colour: i, streamIds: [stream.id] }));
  return [
    ...kept,
    {
      name: OTHER_GROUP,
      colour: STREAM_COLOURS - 1,
      streamIds: streams.slice(STREAM_COLOURS - 1).map((stream) => stream.id),
    },
  ];
}
