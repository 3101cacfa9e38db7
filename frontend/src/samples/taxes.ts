// The Taxes tab in preview mode: this financial year with a salary and an interest stream
// behind its auto-fill, one earlier year typed by hand, and an empty shelf of documents. Kept in
// memory, so typing, applying and attaching behave as they would against the core.
import type { AutoFill, Deduction, StreamKind, TaxDocument, TaxYear } from "../core/taxes";
import { financialYearStart } from "../format";
import type { SampleHandlers } from "./types";

const current = financialYearStart(new Date());

let years: TaxYear[] = [
  { yearStart: current - 1, salary: 1850000, otherIncome: 42000, tdsProjected: 198000, advancePaid: 15000 },
];
let deductions: Deduction[] = [
  {
    id: "sample-ded-1",
    yearStart: current - 1,
    section: "80C",
    label: "EPF, ELSS, life insurance",
    claimed: 150000,
    limit: 150000,
  },
  {
    id: "sample-ded-2",
    yearStart: current - 1,
    section: "80D",
    label: "Health insurance premium",
    claimed: 18500,
    limit: 25000,
  },
];
let documents: TaxDocument[] = [];
const files = new Map<string, string>();
const kinds = new Map<string, StreamKind>();
let seq = 0;
const newId = (prefix: string) => `${prefix}-${++seq}`;

const STREAMS = [
  {
    id: "sample-stream-salary",
    name: "Lotus Software salary",
    gross: 2040000,
    tds: 171600,
    kind: "salary" as StreamKind,
  },
  { id: "sample-stream-fd", name: "SBI fixed deposit interest", gross: 38400, tds: 3840, kind: "other" as StreamKind },
];

function autofill(yearStart: number): AutoFill {
  const streams = yearStart === current ? STREAMS.map((s) => ({ ...s, kind: kinds.get(s.id) ?? s.kind })) : [];
  const sum = (kind: StreamKind, key: "gross" | "tds") =>
    streams.filter((s) => s.kind === kind).reduce((total, s) => total + s[key], 0);
  const names = (kind: StreamKind) => streams.filter((s) => s.kind === kind).map((s) => s.name);
  const taxed = streams.filter((s) => s.kind !== "exempt");
  return {
    yearStart,
    salary: { amount: sum("salary", "gross"), sources: names("salary") },
    otherIncome: { amount: sum("other", "gross"), sources: names("other") },
    tds: {
      amount: taxed.reduce((total, s) => total + s.tds, 0),
      sources: taxed.filter((s) => s.tds > 0).map((s) => s.name),
    },
    deductions: yearStart === current ? { "80C": { amount: 96000, sources: ["Employee Provident Fund"] } } : {},
    streams,
  };
}

export const taxesSamples: SampleHandlers = {
  ListTaxYears: () => [...years].sort((a, b) => b.yearStart - a.yearStart),
  SaveTaxYear: (_profile: string, year: TaxYear) => {
    years = [...years.filter((known) => known.yearStart !== year.yearStart), year];
    return year;
  },
  ListTaxDeductions: (_profile: string, yearStart: number) => deductions.filter((d) => d.yearStart === yearStart),
  SaveTaxDeduction: (_profile: string, deduction: Deduction) => {
    const saved = { ...deduction, id: deduction.id || newId("sample-ded") };
    deductions = deduction.id ? deductions.map((d) => (d.id === saved.id ? saved : d)) : [...deductions, saved];
    return saved;
  },
  ListTaxDocuments: (_profile: string, yearStart: number) => documents.filter((d) => d.yearStart === yearStart),
  SaveTaxDocument: (_profile: string, yearStart: number, kind: string, name: string, bytes: ArrayLike<number>) => {
    const doc: TaxDocument = {
      id: newId("sample-doc"),
      yearStart,
      kind,
      name,
      filePath: `taxes/${kind}-${name}`,
      added: new Date().toISOString(),
    };
    documents = [...documents, doc];
    let binary = "";
    for (let at = 0; at < bytes.length; at++) binary += String.fromCharCode(bytes[at]!);
    files.set(doc.id, btoa(binary));
    return doc;
  },
  ReadTaxDocument: (_profile: string, id: string) => {
    const file = files.get(id);
    if (file === undefined) throw new Error("not found");
    return file;
  },
  DeleteTaxDocument: (_profile: string, id: string) => {
    documents = documents.filter((d) => d.id !== id);
    files.delete(id);
  },
  SetTaxStreamKind: (_profile: string, streamId: string, kind: StreamKind) => {
    kinds.set(streamId, kind);
  },
  GetTaxAutoFill: (_profile: string, yearStart: number) => autofill(yearStart),
  ListInvestments: () => [],
};
