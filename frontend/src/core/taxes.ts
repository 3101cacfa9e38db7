// Financial years, deductions, tax documents and the auto-fill, as the core sends and takes them.
import { callCore } from "./bridge";

export interface TaxYear {
  /** The financial year's start: 2025 is 1 April 2025 to 31 March 2026. */
  yearStart: number;
  salary: number;
  otherIncome: number;
  tdsProjected: number;
  advancePaid: number;
}

export interface Deduction {
  /** Empty for a new deduction; the core makes one on first save. */
  id: string;
  yearStart: number;
  /** Section of the law, such as "80C" or "80CCD(1B)"; required. */
  section: string;
  label: string;
  claimed: number;
  /** The section's ceiling; 0 means no amount counts. */
  limit: number;
}

/** The kinds the page uses; the core keeps any text. */
export type TaxDocumentKind = "ais" | "tis" | "form16" | "itr" | "itr-ack" | "challan";

/** The core's `Document` record, named apart from the DOM's Document. */
export interface TaxDocument {
  id: string;
  yearStart: number;
  kind: TaxDocumentKind | string;
  /** The file name the user chose, unchanged. */
  name: string;
  /** Relative to the data folder. */
  filePath: string;
  /** RFC 3339, UTC. */
  added: string;
}

export type StreamKind = "salary" | "other" | "exempt";

export interface Figure {
  amount: number;
  /** Names of the streams or holdings behind the amount, each once; null when none. */
  sources: string[] | null;
}

/** One income stream's share of the year. */
export interface AutoFillStream {
  id: string;
  name: string;
  kind: StreamKind;
  gross: number;
  tds: number;
}

export interface AutoFill {
  yearStart: number;
  salary: Figure;
  otherIncome: Figure;
  tds: Figure;
  /** Only "80C" and "80CCD(1B)" appear, and only when positive. */
  deductions: Partial<Record<"80C" | "80CCD(1B)", Figure>>;
  streams: AutoFillStream[];
}

export const ListTaxYears = (profile: string) => callCore<TaxYear[]>("ListTaxYears", profile);
export const SaveTaxYear = (profile: string, year: TaxYear) => callCore<TaxYear>("SaveTaxYear", profile, year);
export const DeleteTaxYear = (profile: string, yearStart: number) =>
  callCore<void>("DeleteTaxYear", profile, yearStart);
export const ListTaxDeductions = (profile: string, yearStart: number) =>
  callCore<Deduction[]>("ListTaxDeductions", profile, yearStart);
export const SaveTaxDeduction = (profile: string, deduction: Deduction) =>
  callCore<Deduction>("SaveTaxDeduction", profile, deduction);
export const DeleteTaxDeduction = (profile: string, id: string) => callCore<void>("DeleteTaxDeduction", profile, id);
export const ListTaxDocuments = (profile: string, yearStart: number) =>
  callCore<TaxDocument[]>("ListTaxDocuments", profile, yearStart);
export const SaveTaxDocument = (profile: string, yearStart: number, kind: string, fileName: string, data: Uint8Array) =>
  callCore<TaxDocument>("SaveTaxDocument", profile, yearStart, kind, fileName, data);
/** The file as Base64 text; see decodeBase64. */
export const ReadTaxDocument = (profile: string, id: string) => callCore<string>("ReadTaxDocument", profile, id);
export const DeleteTaxDocument = (profile: string, id: string) => callCore<void>("DeleteTaxDocument", profile, id);
export const SetTaxStreamKind = (profile: string, streamId: string, kind: StreamKind) =>
  callCore<void>("SetTaxStreamKind", profile, streamId, kind);
export const GetTaxAutoFill = (profile: string, yearStart: number) =>
  callCore<AutoFill>("GetTaxAutoFill", profile, yearStart);
