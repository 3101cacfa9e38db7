// The Income tab in preview mode: a salary with payslip breakdowns, a rented flat and freelance
// work paid in cash, over fourteen months ending with the one the page is opened in. Kept in
// memory, so every dialog behaves as it would against the core.
import type { IncomeEntry, IncomeStream } from "../core/income";
import type { SampleHandlers } from "./types";

const STAMP = "2025-01-01T00:00:00Z";

let streams: IncomeStream[] = [
  {
    id: "sample-income-salary",
    profileId: "Sample",
    name: "Zenvora Salary",
    sourceType: "account",
    taxStatus: "taxed",
    bankAccount: "HDFC Bank",
    lastUpdated: STAMP,
  },
  {
    id: "sample-income-rent",
    profileId: "Sample",
    name: "Flat Rent",
    sourceType: "account",
    taxStatus: "non_taxed",
    bankAccount: "State Bank of India",
    lastUpdated: STAMP,
  },
  {
    id: "sample-income-freelance",
    profileId: "Sample",
    name: "Freelance Design",
    sourceType: "cash",
    taxStatus: "non_taxed",
    bankAccount: "",
    lastUpdated: STAMP,
  },
];
let entries: IncomeEntry[] = [];
const files = new Map<string, string>();
let seq = 0;
const newId = (prefix: string) => `${prefix}-${(++seq).toString(36).padStart(5, "0")}`;

const pad = (value: number) => String(value).padStart(2, "0");

function breakdown(basic: number, hra: number, special: number, pf: number, tax: number): string {
  const gross = basic + hra + special;
  return JSON.stringify({
    v: 1,
    earnings: [
      { label: "Basic", amount: basic },
      { label: "House Rent Allowance", amount: hra },
      { label: "Special Allowance", amount: special },
    ],
    deductions: [
      { label: "Provident Fund", amount: pf },
      { label: "Professional Tax", amount: 200 },
      { label: "Income Tax", amount: tax },
    ],
    gross,
    totalDeductions: pf + 200 + tax,
    net: gross - pf - 200 - tax,
  });
}

function seed(): void {
  const today = new Date();
  for (let back = 13; back >= 0; back--) {
    const when = new Date(today.getFullYear(), today.getMonth() - back, 1);
    const monthYear = `${pad(when.getMonth() + 1)}/${String(when.getFullYear()).slice(2)}`;
    const raise = back < 6 ? 1.08 : 1;
    const basic = Math.round(42000 * raise);
    const hra = Math.round(16800 * raise);
    const special = Math.round(11200 * raise);
    const pf = 1800;
    const tax = Math.round(6400 * raise);
    const gross = basic + hra + special;
    const add = (entry: Omit<IncomeEntry, "id" | "name" | "lastUpdated">, stream: string) =>
      entries.unshift({
        ...entry,
        id: newId("sample-entry"),
        name: `${stream} Entry ${monthYear} (${pad(seq)}aa)`,
        lastUpdated: STAMP,
      });
    add(
      {
        incomeStreamId: "sample-income-salary",
        monthYear,
        day: "28",
        sourceType: "account",
        taxStatus: "taxed",
        bankAccount: "HDFC Bank",
        amount: gross - pf - 200 - tax,
        taxAmount: tax,
        deductions: pf + 200,
        directories: [],
        breakdown: breakdown(basic, hra, special, pf, tax),
      },
      "Zenvora Salary",
    );
    add(
      {
        incomeStreamId: "sample-income-rent",
        monthYear,
        day: "05",
        sourceType: "account",
        taxStatus: "non_taxed",
        bankAccount: "State Bank of India",
        amount: 24000,
        taxAmount: 0,
        deductions: 0,
        directories: [],
        breakdown: "",
      },
      "Flat Rent",
    );
    if (back % 3 === 1) {
      add(
        {
          incomeStreamId: "sample-income-freelance",
          monthYear,
          day: "",
          sourceType: "cash",
          taxStatus: "non_taxed",
          bankAccount: "",
          amount: 15000 + back * 1000,
          taxAmount: 0,
          deductions: 0,
          directories: [],
          breakdown: "",
        },
        "Freelance Design",
      );
    }
  }
}
seed();

function findEntry(id: string): IncomeEntry {
  const entry = entries.find((known) => known.id === id);
  if (!entry) throw new Error("income entry not found");
  return entry;
}

const bytesToBase64 = (bytes: readonly number[] | Uint8Array) =>
  btoa(Array.from(bytes, (byte) => String.fromCharCode(byte)).join(""));

export const incomeSamples: SampleHandlers = {
  ListIncomeStreams: () => streams,
  ListIncomeEntries: (_profile: string, streamId: string, monthYear: string) =>
    entries.filter(
      (entry) =>
        (streamId === "" || entry.incomeStreamId === streamId) && (monthYear === "" || entry.monthYear === monthYear),
    ),
  CreateIncomeStream: (stream: IncomeStream) => {
    if (streams.some((known) => known.name === stream.name)) throw new Error("income stream name already in use");
    const stored = { ...stream, id: newId("sample-stream"), lastUpdated: new Date().toISOString() };
    streams = [...streams, stored];
    return stored;
  },
  UpdateIncomeStream: (stream: IncomeStream) => {
    const stored = { ...stream, lastUpdated: new Date().toISOString() };
    streams = streams.map((known) => (known.id === stream.id ? stored : known));
    return stored;
  },
  DeleteIncomeStream: (_profile: string, id: string) => {
    streams = streams.filter((stream) => stream.id !== id);
    entries = entries.filter((entry) => entry.incomeStreamId !== id);
  },
  CreateIncomeEntry: (_profile: string, entry: IncomeEntry) => {
    const stored = { ...entry, id: newId("sample-entry"), lastUpdated: new Date().toISOString() };
    entries = [stored, ...entries];
    return stored;
  },
  UpdateIncomeEntry: (_profile: string, entry: IncomeEntry) => {
    findEntry(entry.id);
    const stored = { ...entry, lastUpdated: new Date().toISOString() };
    entries = entries.map((known) => (known.id === entry.id ? stored : known));
    return stored;
  },
  DeleteIncomeEntry: (_profile: string, id: string) => {
    findEntry(id);
    entries = entries.filter((entry) => entry.id !== id);
  },
  SaveIncomeAttachment: (_profile: string, stream: string, folder: string, fileName: string, data: number[]) => {
    const path = `Sample/income/${stream}/${folder}/${fileName}`;
    files.set(path, bytesToBase64(data));
    return path;
  },
  ReadIncomeAttachment: (path: string) => {
    const stored = files.get(path);
    if (stored === undefined) throw new Error("the sample file is not kept");
    return stored;
  },
  DeleteIncomeAttachment: (_profile: string, id: string, path: string) => {
    const entry = findEntry(id);
    files.delete(path);
    const stored = { ...entry, directories: (entry.directories ?? []).filter((known) => known !== path) };
    entries = entries.map((known) => (known.id === id ? stored : known));
    return stored;
  },
};
