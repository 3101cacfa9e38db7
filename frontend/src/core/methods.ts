// One typed function per bound method: screens call these and never spell a method name.
// Byte-array results (attachments) arrive as Base64 text; decodeBase64 turns them into bytes.
import { callCore } from "./bridge";
import type { BankAccount, CreditCard, DocFormat, PdfPassword, Profile, ProfileExport, Statement } from "./types";

export const Greet = (name: string) => callCore<string>("Greet", name);

// ---- profiles ----
export const ListProfiles = () => callCore<Profile[]>("ListProfiles");
export const CreateProfile = (profile: Profile) => callCore<Profile>("CreateProfile", profile);
export const UpdateProfile = (profile: Profile) => callCore<Profile>("UpdateProfile", profile);
export const RenameProfile = (current: string, next: string) => callCore<Profile>("RenameProfile", current, next);
export const DeleteProfile = (name: string) => callCore<void>("DeleteProfile", name);
export const ExportProfileData = (name: string) => callCore<ProfileExport>("ExportProfileData", name);

// ---- bank accounts and credit cards ----
export const ListBankAccounts = (profile: string) => callCore<BankAccount[]>("ListBankAccounts", profile);
export const CreateBankAccount = (profile: string, account: BankAccount) =>
  callCore<BankAccount>("CreateBankAccount", profile, account);
export const UpdateBankAccount = (profile: string, account: BankAccount) =>
  callCore<BankAccount>("UpdateBankAccount", profile, account);
export const DeleteBankAccount = (profile: string, id: string) => callCore<void>("DeleteBankAccount", profile, id);
export const ListCreditCards = (profile: string) => callCore<CreditCard[]>("ListCreditCards", profile);
export const CreateCreditCard = (profile: string, card: CreditCard) =>
  callCore<CreditCard>("CreateCreditCard", profile, card);
export const UpdateCreditCard = (profile: string, card: CreditCard) =>
  callCore<CreditCard>("UpdateCreditCard", profile, card);
export const DeleteCreditCard = (profile: string, id: string) => callCore<void>("DeleteCreditCard", profile, id);

// ---- statements (entity = the account's or card's name) ----
export const ListAccountStatements = (profile: string, entity: string) =>
  callCore<Statement[]>("ListAccountStatements", profile, entity);
export const CreateAccountStatement = (profile: string, entity: string, statement: Statement) =>
  callCore<Statement>("CreateAccountStatement", profile, entity, statement);
export const UpdateAccountStatement = (profile: string, entity: string, statement: Statement) =>
  callCore<Statement>("UpdateAccountStatement", profile, entity, statement);
export const DeleteAccountStatement = (profile: string, entity: string, id: string) =>
  callCore<void>("DeleteAccountStatement", profile, entity, id);
export const DeleteAccountStatementAttachment = (profile: string, entity: string, id: string) =>
  callCore<Statement>("DeleteAccountStatementAttachment", profile, entity, id);
export const SaveAccountStatementAttachment = (
  profile: string,
  entity: string,
  startLabel: string,
  endLabel: string,
  fileName: string,
  data: Uint8Array,
) => callCore<string>("SaveAccountStatementAttachment", profile, entity, startLabel, endLabel, fileName, data);
export const ReadAccountStatementAttachment = (path: string) =>
  callCore<string>("ReadAccountStatementAttachment", path);

// ---- saved PDF passwords ----
export const ListPdfPasswords = (profile: string) => callCore<PdfPassword[]>("ListPdfPasswords", profile);
export const SavePdfPassword = (profile: string, label: string, password: string) =>
  callCore<PdfPassword>("SavePdfPassword", profile, label, password);
export const UsePdfPassword = (profile: string, id: string) => callCore<string>("UsePdfPassword", profile, id);
export const DeletePdfPassword = (profile: string, id: string) => callCore<void>("DeletePdfPassword", profile, id);

// ---- document formats (shared by every profile) ----
export const ListDocFormats = () => callCore<DocFormat[]>("ListDocFormats");
export const SaveDocFormat = (format: DocFormat) => callCore<DocFormat>("SaveDocFormat", format);
export const DeleteDocFormat = (id: string) => callCore<void>("DeleteDocFormat", id);

// ---- the other domains: each file holds its records and one typed function per method ----
export * from "./transaction";
export * from "./expense";
export * from "./mapper";
export * from "./income";
export * from "./investment";
export * from "./taxes";
export * from "./vault";
export * from "./dashboard";
