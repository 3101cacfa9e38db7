// Holdings, their redemptions, valuations and imports, and the holdings' proof files.
import { callCore } from "./bridge";

export type InvestmentCategory = "fixed_deposit" | "equity_mf" | "gold" | "retirement";
export type InvestmentType = "invest" | "redemption" | "renewal";
export type InvestmentStatus = "active" | "matured" | "withdrawn";
export type InvestmentUpdateKind = "value" | "withdrawn" | "matured";

export interface Investment {
  id: string;
  category: InvestmentCategory | string;
  type: InvestmentType | string;
  name: string;
  /** The bank account the money came from or goes to. */
  accountId: string;
  /** For a redemption, the amount received. */
  investedAmount: number;
  /** 0 for a redemption; for a closed holding, the total received. */
  currentValue: number;
  /** "YYYY-MM-DD"; for a redemption, the date of the payout. */
  investmentDate: string;
  /** "YYYY-MM-DD" or empty. */
  maturityDate: string;
  /** Proof file path relative to the data folder, or empty. Send it back unchanged to keep it. */
  attachment: string;
  /** Empty on input means "active". */
  status: InvestmentStatus | string;
  /** A redemption's holding; empty otherwise. In an import, "@k" names row k of the same batch. */
  parentId: string;
  /** "YYYY-MM-DD" of currentValue, or empty. */
  valueDate: string;
}

export interface InvestmentUpdate {
  investmentId: string;
  kind: InvestmentUpdateKind | string;
  /** "YYYY-MM-DD". */
  date: string;
  amount: number;
  /** For "withdrawn": what stays invested; 0 closes the holding. */
  remainingValue: number;
}

export interface InvestmentUpdateResult {
  investment: Investment;
  redemption: Investment | null;
}

export interface Revaluation {
  id: string;
  currentValue: number;
  valueDate: string;
  /** Empty keeps the stored status. */
  status: InvestmentStatus | "";
}

export interface ImportBatch {
  create: Investment[];
  revalue: Revaluation[];
}

export interface ImportResult {
  created: Investment[];
  updated: Investment[];
}

export const ListInvestments = (profile: string) => callCore<Investment[]>("ListInvestments", profile);
export const CreateInvestment = (profile: string, investment: Investment) =>
  callCore<Investment>("CreateInvestment", profile, investment);
/** Status and parent stay as stored. */
export const UpdateInvestment = (profile: string, investment: Investment) =>
  callCore<Investment>("UpdateInvestment", profile, investment);
export const DeleteInvestment = (profile: string, id: string) => callCore<void>("DeleteInvestment", profile, id);
export const RecordInvestmentUpdate = (profile: string, update: InvestmentUpdate) =>
  callCore<InvestmentUpdateResult>("RecordInvestmentUpdate", profile, update);
/** All or nothing: any failing row leaves the store as it was. */
export const ImportInvestments = (profile: string, batch: ImportBatch) =>
  callCore<ImportResult>("ImportInvestments", profile, batch);
export const SaveInvestmentAttachment = (profile: string, id: string, fileName: string, data: Uint8Array) =>
  callCore<Investment>("SaveInvestmentAttachment", profile, id, fileName, data);
/** The file's bytes as Base64 text; see decodeBase64. */
export const ReadInvestmentAttachment = (path: string) => callCore<string>("ReadInvestmentAttachment", path);
export const DeleteInvestmentAttachment = (profile: string, id: string) =>
  callCore<Investment>("DeleteInvestmentAttachment", profile, id);
