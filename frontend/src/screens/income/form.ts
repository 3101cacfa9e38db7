// The stream and entry dialogs' values, and the records they save.
import type { IncomeEntry, IncomeStream } from "../../core/income";
import { entryName } from "./model";

export type Source = "account" | "cash";
export type Tax = "taxed" | "non_taxed";

export interface StreamValues {
  name: string;
  source: Source;
  bank: string;
  tax: Tax;
}

export const NEW_STREAM: StreamValues = { name: "", source: "account", bank: "None", tax: "taxed" };

export function streamValues(stream: IncomeStream): StreamValues {
  const source: Source = stream.sourceType === "cash" ? "cash" : "account";
  return {
    name: stream.name,
    source,
    bank: source === "account" && stream.bankAccount !== "" ? stream.bankAccount : "None",
    tax: stream.taxStatus === "non_taxed" ? "non_taxed" : "taxed",
  };
}

/** A new stream for the profile, or the edited one with these fields replaced. */
export function toStream(values: StreamValues, profile: string, editing: IncomeStream | null): IncomeStream {
  const base: IncomeStream = editing ?? {
    id: "",
    profileId: profile,
    name: "",
    sourceType: "",
    taxStatus: "",
    bankAccount: "",
    lastUpdated: "",
  };
  return {
    ...base,
    name: values.name.trim(),
    sourceType: values.source,
    taxStatus: values.tax,
    bankAccount: values.source === "account" ? values.bank : "",
  };
}

export interface EntryValues {
  streamId: string;
  source: Source;
  bank: string;
  tax: Tax;
  /** "01"-"31" or "". */
  day: string;
  /** "1"-"12" or "". */
  month: string;
  /** Four digits or "". */
  year: string;
  received: string;
  deductions: string;
  taxAmount: string;
  /** The payslip breakdown's JSON text; "" when none. */
  breakdown: string;
}

/** The stream's settings copied into the form. */
export function withStream(values: EntryValues, stream: IncomeStream | undefined): EntryValues {
  if (!stream) return { ...values, streamId: "" };
  const settings = streamValues(stream);
  return { ...values, streamId: stream.id, source: settings.source, bank: settings.bank, tax: settings.tax };
}

export function newEntryValues(today: Date, stream: IncomeStream | undefined): EntryValues {
  const blank: EntryValues = {
    streamId: "",
    source: "account",
    bank: "None",
    tax: "taxed",
    day: "",
    month: String(today.getMonth() + 1),
    year: String(today.getFullYear()),
    received: "",
    deductions: "",
    taxAmount: "",
    breakdown: "",
  };
  return withStream(blank, stream);
}

const amountText = (value: number) => (value ? String(value) : "");

export function entryValues(entry: IncomeEntry): EntryValues {
  const match = /^(\d{2})\/(\d{2})$/.exec(entry.monthYear);
  return {
    streamId: entry.incomeStreamId,
    source: entry.sourceType === "cash" ? "cash" : "account",
    bank: entry.sourceType === "cash" || entry.bankAccount === "" ? "None" : entry.bankAccount,
    tax: entry.taxStatus === "non_taxed" ? "non_taxed" : "taxed",
    day: /^\d{2}$/.test(entry.day) ? entry.day : "",
    month: match ? String(Number(match[1])) : "",
    year: match ? `20${match[2]}` : "",
    received: amountText(entry.amount),
    deductions: amountText(entry.deductions),
    taxAmount: amountText(entry.taxAmount),
    breakdown: entry.breakdown,
  };
}

/** Choosing Account makes the entry taxed; choosing Cash makes it non-taxed with no bank. */
export function withSource(values: EntryValues, source: Source): EntryValues {
  return source === "cash"
    ? { ...values, source, tax: "non_taxed", bank: "None" }
    : { ...values, source, tax: "taxed" };
}

const number = (text: string) => {
  const value = Number(text.trim());
  return text.trim() !== "" && Number.isFinite(value) ? value : 0;
};

export const RECEIVED_TOO_SMALL = "Received must be at least 0.01.";

/** The message under Received for what was typed; "" when it is fine or still empty. */
export function receivedProblem(text: string): string {
  if (text.trim() === "") return "";
  return number(text) >= 0.01 ? "" : RECEIVED_TOO_SMALL;
}

export function canSubmitEntry(values: EntryValues): boolean {
  return values.streamId !== "" && values.month !== "" && values.year !== "" && number(values.received) >= 0.01;
}

export const monthYearOf = (values: Pick<EntryValues, "month" | "year">) =>
  `${values.month.padStart(2, "0")}/${values.year.slice(-2)}`;

/** A new entry (named, with no files) or the edited one with the form's fields replaced. */
export function toEntry(
  values: EntryValues,
  streamName: string,
  editing: IncomeEntry | null,
  random?: () => number,
): IncomeEntry {
  const monthYear = monthYearOf(values);
  const base: IncomeEntry = editing ?? {
    id: "",
    name: entryName(streamName, monthYear, random),
    incomeStreamId: "",
    monthYear: "",
    day: "",
    sourceType: "",
    taxStatus: "",
    bankAccount: "",
    amount: 0,
    taxAmount: 0,
    deductions: 0,
    directories: [],
    breakdown: "",
    lastUpdated: "",
  };
  return {
    ...base,
    incomeStreamId: values.streamId,
    monthYear,
    day: values.day,
    sourceType: values.source,
    taxStatus: values.tax,
    bankAccount: values.source === "account" ? values.bank : "",
    amount: number(values.received),
    deductions: number(values.deductions),
    taxAmount: values.tax === "taxed" ? number(values.taxAmount) : 0,
    breakdown: values.breakdown,
  };
}
