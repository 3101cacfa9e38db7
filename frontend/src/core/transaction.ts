// One bank account's or card's transactions, as the core sends and takes them. The entity is
// named by the account's or card's name, which selects its folder.
import { callCore } from "./bridge";

export type TransactionType = "credit" | "debit";

export interface Transaction {
  id: string;
  /** Id of the bank account or card; stored as sent. */
  entityId: string;
  type: TransactionType | string;
  /** Positive; the direction is in `type`. */
  amount: number;
  /** YYYY-MM-DD. */
  date: string;
  /** The other party. */
  receiver: string;
  description: string;
  /** A category key (see expense.ts); set for debits only. Empty when none. */
  category: string;
}

export interface TransactionBulkResult {
  /** The rows inserted, with their new ids, in input order. */
  created: Transaction[];
  /** Rows left out because they were already stored. */
  skipped: number;
  /** The import's entry in the account's import log; "" when nothing was created. */
  importId: string;
}

/** One bulk import in an account's import log. */
export interface AccountImport {
  id: string;
  /** RFC 3339, UTC. */
  importedAt: string;
  /** Rows the import created. */
  rows: number;
}

export interface UndoImportResult {
  /** Rows the import created and nobody changed since, now removed. */
  removed: number;
  /** Rows the import created that were changed since, and so kept. */
  kept: number;
}

/** Newest date first; within one date the row added last first. */
export const ListAccountTransactions = (profile: string, entity: string) =>
  callCore<Transaction[]>("ListAccountTransactions", profile, entity);
export const CreateAccountTransaction = (profile: string, entity: string, transaction: Transaction) =>
  callCore<Transaction>("CreateAccountTransaction", profile, entity, transaction);
export const UpdateAccountTransaction = (profile: string, entity: string, transaction: Transaction) =>
  callCore<Transaction>("UpdateAccountTransaction", profile, entity, transaction);
export const DeleteAccountTransaction = (profile: string, entity: string, id: string) =>
  callCore<void>("DeleteAccountTransaction", profile, entity, id);
/**
 * All or nothing: an invalid row fails the call with "row N: ...". Rows already stored (same
 * date, amount to the paisa, and description ignoring spacing and case) are skipped; debit rows
 * take their category from the enabled rules.
 */
export const BulkCreateAccountTransactions = (profile: string, entity: string, transactions: Transaction[]) =>
  callCore<TransactionBulkResult>("BulkCreateAccountTransactions", profile, entity, transactions);
/** The account's imports, newest first. */
export const ListAccountImports = (profile: string, entity: string) =>
  callCore<AccountImport[]>("ListAccountImports", profile, entity);
/** Removes, in one step, the rows the import created that were not changed since. */
export const UndoAccountImport = (profile: string, entity: string, importId: string) =>
  callCore<UndoImportResult>("UndoAccountImport", profile, entity, importId);
