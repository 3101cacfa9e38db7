// What reading an expense file gives at each step: raw entries keyed by column name, then
// expense rows ready for the core, with the accounts the expenses screen offers to pay from.
import type { AccountKind, ExpenseCategory, PaymentType } from "../../../format/categories";

export interface ExpenseEntry {
  /** Normalised column name → cell text. */
  rec: Record<string, string>;
  /** Where the entry came from, for messages ("Row 4", "Entry 2"). */
  label: string;
}

export interface ExpenseRead {
  entries: ExpenseEntry[];
  notes: string[];
}

export interface ExpenseRow {
  /** Position of the entry in the file, from 1. */
  entry: number;
  label: string;
  /** YYYY-MM-DD. */
  date: string;
  description: string;
  /** Positive. */
  amount: number;
  category: ExpenseCategory;
  /** A bank account or card id, "cash", or "" when no account was matched. */
  account: string;
  /** The file's account text when no account was matched. */
  accountGiven: string;
  type: PaymentType;
  /** True when the type came from the file (or from paying in cash), not the account's default. */
  typeGiven: boolean;
  /** Group names, without repeats. */
  groups: string[];
  /** The file's category text when it is not an expense category (the row is then Misc). */
  categoryGiven?: string;
}

export interface ExpenseConversion {
  rows: ExpenseRow[];
  /** One per entry that could not be read. */
  problems: string[];
  notes: string[];
  /** The file's columns that no field reads, in file order; absent when there are none. */
  ignoredColumns?: string[];
}

export interface AccountOption {
  /** The account or card id, or "cash". */
  key: string;
  name: string;
  /** The bank; "" for cash. */
  institution: string;
  kind: AccountKind;
}

export const CASH_ACCOUNT: AccountOption = Object.freeze({ key: "cash", name: "Cash", institution: "", kind: "cash" });

const TYPES_BY_KIND: Readonly<Record<AccountKind, readonly PaymentType[]>> = {
  cash: ["cash"],
  credit_card: ["card", "upi"],
  bank: ["upi", "card", "netbanking", "cheque"],
};

/** The payment types an account of this kind may use, the default first; unknown kinds pay like a bank. */
export function paymentTypesFor(kind: AccountKind | undefined): readonly PaymentType[] {
  return kind !== undefined && Object.prototype.hasOwnProperty.call(TYPES_BY_KIND, kind)
    ? TYPES_BY_KIND[kind]
    : TYPES_BY_KIND.bank;
}

export function defaultPaymentType(kind: AccountKind | undefined): PaymentType {
  return paymentTypesFor(kind)[0]!;
}
