// The account dialog's fields as typed, and the record they become.
import type { BankAccount, CreditCard } from "../../core/types";
import type { AccountKind, AccountLine } from "./model";

export interface AccountForm {
  kind: AccountKind;
  name: string;
  bank: string;
  /** Bank account type. */
  type: string;
  network: string;
  accountNumber: string;
  ifscCode: string;
  branchName: string;
  nomineeName: string;
  cardNumber: string;
  expiry: string;
  limit: string;
  /** "01"–"31", or "" before one is chosen. */
  billingDay: string;
  paymentDays: string;
}

export function emptyAccountForm(): AccountForm {
  return {
    kind: "bank",
    name: "",
    bank: "None",
    type: "savings",
    network: "visa",
    accountNumber: "",
    ifscCode: "",
    branchName: "",
    nomineeName: "",
    cardNumber: "",
    expiry: "",
    limit: "",
    billingDay: "",
    paymentDays: "20",
  };
}

export function accountFormFrom(account: AccountLine): AccountForm {
  const form = emptyAccountForm();
  if (account.kind === "bank") {
    const bank = account.record as BankAccount;
    return {
      ...form,
      name: bank.name,
      bank: bank.bank,
      type: bank.type,
      accountNumber: bank.accountNumber,
      ifscCode: bank.ifscCode,
      branchName: bank.branchName,
      nomineeName: bank.nomineeName,
    };
  }
  const card = account.record as CreditCard;
  return {
    ...form,
    kind: "credit_card",
    name: card.name,
    bank: card.bank,
    network: card.type,
    cardNumber: card.cardNumber,
    expiry: card.expiry,
    limit: card.limit > 0 ? String(card.limit) : "",
    billingDay: card.billingDay >= 1 && card.billingDay <= 31 ? String(card.billingDay).padStart(2, "0") : "",
    paymentDays: String(card.paymentDays),
  };
}

// A whole number from 0 up, as typed into the payment days field.
const WHOLE = /^\d+$/;

export function canSubmitAccount(form: AccountForm): boolean {
  if (form.name.trim() === "" || form.bank === "None" || form.bank.trim() === "") return false;
  if (form.kind === "bank") return true;
  return form.billingDay !== "" && WHOLE.test(form.paymentDays.trim());
}

function numberOrZero(text: string): number {
  const value = Number(text.trim());
  return text.trim() !== "" && Number.isFinite(value) ? value : 0;
}

export type AccountRecord = { kind: "bank"; record: BankAccount } | { kind: "credit_card"; record: CreditCard };

/** The record to send; texts trimmed, empty numbers as 0. */
export function accountRecord(form: AccountForm, id: string): AccountRecord {
  if (form.kind === "bank") {
    return {
      kind: "bank",
      record: {
        id,
        name: form.name.trim(),
        bank: form.bank.trim(),
        type: form.type,
        accountNumber: form.accountNumber.trim(),
        ifscCode: form.ifscCode.trim(),
        branchName: form.branchName.trim(),
        nomineeName: form.nomineeName.trim(),
      },
    };
  }
  return {
    kind: "credit_card",
    record: {
      id,
      name: form.name.trim(),
      bank: form.bank.trim(),
      type: form.network,
      cardNumber: form.cardNumber.trim(),
      expiry: form.expiry.trim(),
      limit: numberOrZero(form.limit),
      billingDay: Math.trunc(numberOrZero(form.billingDay)),
      paymentDays: Math.trunc(numberOrZero(form.paymentDays)),
    },
  };
}

/** The delete question's quoted name. */
export function accountDeleteText(name: string): string {
  return `Are you sure you want to delete "${name.trim() || "this account"}"? This can't be undone.`;
}
