// Income streams, their monthly entries and the entries' files, as the core sends and takes them.
import { callCore } from "./bridge";

export type IncomeSourceType = "account" | "cash" | "both";
export type IncomeTaxStatus = "taxed" | "non_taxed" | "both";

export interface IncomeStream {
  id: string;
  /** The owning profile's name; it picks the profile's store on create and update. */
  profileId: string;
  /** Unique among the profile's streams; also names the stream's folder. */
  name: string;
  sourceType: IncomeSourceType | string;
  taxStatus: IncomeTaxStatus | string;
  /** Required for "account" and "both". */
  bankAccount: string;
  /** RFC 3339 with fractional seconds, set by the core. */
  lastUpdated: string;
}

export interface IncomeEntry {
  id: string;
  /** Unique among all entries of the profile. */
  name: string;
  incomeStreamId: string;
  /** "MM/YY". */
  monthYear: string;
  /** "DD", or empty when not known. */
  day: string;
  /** "account" or "cash". */
  sourceType: string;
  /** "taxed" or "non_taxed". */
  taxStatus: string;
  bankAccount: string;
  /** Gross amount received; greater than zero. */
  amount: number;
  taxAmount: number;
  deductions: number;
  /** Attachment paths relative to the data folder; null when no list was ever stored. */
  directories: string[] | null;
  /** The payslip breakdown as JSON text; empty when none. */
  breakdown: string;
  lastUpdated: string;
}

export const ListIncomeStreams = (profile: string) => callCore<IncomeStream[]>("ListIncomeStreams", profile);
export const CreateIncomeStream = (stream: IncomeStream) => callCore<IncomeStream>("CreateIncomeStream", stream);
/** Renames too when the name differs (an empty name keeps it); the stream's files move with it. */
export const UpdateIncomeStream = (stream: IncomeStream) => callCore<IncomeStream>("UpdateIncomeStream", stream);
export const DeleteIncomeStream = (profile: string, id: string) => callCore<void>("DeleteIncomeStream", profile, id);

/** Empty streamId or monthYear means no filter; the newest entry first. */
export const ListIncomeEntries = (profile: string, streamId: string, monthYear: string) =>
  callCore<IncomeEntry[]>("ListIncomeEntries", profile, streamId, monthYear);
export const CreateIncomeEntry = (profile: string, entry: IncomeEntry) =>
  callCore<IncomeEntry>("CreateIncomeEntry", profile, entry);
export const UpdateIncomeEntry = (profile: string, entry: IncomeEntry) =>
  callCore<IncomeEntry>("UpdateIncomeEntry", profile, entry);
export const DeleteIncomeEntry = (profile: string, id: string) => callCore<void>("DeleteIncomeEntry", profile, id);

/**
 * Saves a file under the stream's folder and the year folder; resolves with its attachment path,
 * which the caller adds to the entry's directories and saves with UpdateIncomeEntry.
 */
export const SaveIncomeAttachment = (
  profile: string,
  streamName: string,
  folderName: string,
  fileName: string,
  data: Uint8Array,
) => callCore<string>("SaveIncomeAttachment", profile, streamName, folderName, fileName, data);
/** The file's bytes as Base64 text; see decodeBase64. */
export const ReadIncomeAttachment = (path: string) => callCore<string>("ReadIncomeAttachment", path);
export const DeleteIncomeAttachment = (profile: string, entryId: string, path: string) =>
  callCore<IncomeEntry>("DeleteIncomeAttachment", profile, entryId, path);
