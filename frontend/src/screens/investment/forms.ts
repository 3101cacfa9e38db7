// The add / edit form and the update dialog: their starting values, their checks, and what they
// send.
import type { Investment, InvestmentUpdate } from "../../core/investment";
import type { DepositAdvice } from "../../import/parsers/investment";
import { type Holding, isClosed, toRecord } from "./model";

export interface FormValues {
  category: string;
  type: string;
  name: string;
  accountId: string;
  investedAmount: string;
  currentValue: string;
  investmentDate: string;
  maturityDate: string;
}

export const EMPTY_FORM: FormValues = {
  category: "fixed_deposit",
  type: "invest",
  name: "",
  accountId: "",
  investedAmount: "",
  currentValue: "",
  investmentDate: "",
  maturityDate: "",
};

export function formOf(holding: Holding): FormValues {
  return {
    category: holding.category,
    type: holding.type,
    name: holding.name,
    accountId: holding.accountId,
    investedAmount: String(holding.investedAmount),
    currentValue: String(holding.currentValue),
    investmentDate: holding.investmentDate,
    maturityDate: holding.maturityDate ?? "",
  };
}

/** A decimal number as typed, or NaN. */
function decimal(text: string): number {
  const trimmed = text.trim().replace(/,/g, "");
  return /^[+-]?(?:\d+\.?\d*|\.\d+)$/.test(trimmed) ? Number(trimmed) : Number.NaN;
}

/** As sent: unreadable amounts are 0. */
const amount = (text: string) => {
  const value = decimal(text);
  return Number.isFinite(value) ? value : 0;
};

export interface FormProblems {
  investedAmount?: string;
  currentValue?: string;
}

export function formProblems(values: FormValues): FormProblems {
  const problems: FormProblems = {};
  const invested = decimal(values.investedAmount);
  const current = decimal(values.currentValue);
  if (values.investedAmount.trim() !== "" && !(invested >= 0.01))
    problems.investedAmount = "Invested Amount must be at least 0.01.";
  if (values.currentValue.trim() !== "" && !(current >= 0)) problems.currentValue = "Current Value can't be negative.";
  return problems;
}

export function canSubmit(values: FormValues): boolean {
  const invested = decimal(values.investedAmount);
  const current = decimal(values.currentValue);
  return (
    values.name.trim() !== "" &&
    values.accountId.trim() !== "" &&
    values.investmentDate !== "" &&
    invested >= 0.01 &&
    current >= 0
  );
}

/** The record to send: over the listed one when editing, a new one (with an empty id) otherwise. */
export function recordOf(values: FormValues, editing: Holding | null): Investment {
  const fields = {
    category: values.category,
    type: values.type,
    name: values.name.trim(),
    accountId: values.accountId.trim(),
    investedAmount: amount(values.investedAmount),
    currentValue: amount(values.currentValue),
    investmentDate: values.investmentDate,
    maturityDate: values.maturityDate,
  };
  if (editing) return { ...toRecord(editing), ...fields };
  return { id: "", ...fields, attachment: "", status: "active", parentId: "", valueDate: "" };
}

/** What a deposit advice fills in, over the form's values. */
export function filledFromAdvice(values: FormValues, advice: DepositAdvice): FormValues {
  const next = { ...values };
  if (advice.bank)
    next.name = `${advice.bank} FD${advice.interestRate !== undefined ? ` @ ${advice.interestRate}%` : ""}`;
  if (advice.principal !== undefined) next.investedAmount = String(advice.principal);
  const current = advice.maturityAmount ?? advice.principal;
  if (current !== undefined) next.currentValue = String(current);
  if (advice.startDate) next.investmentDate = advice.startDate;
  if (advice.maturityDate) next.maturityDate = advice.maturityDate;
  return next;
}

/** The words of the fields an advice gave, in the panel's order. */
export function filledWords(advice: DepositAdvice): string[] {
  const words: [keyof DepositAdvice, string][] = [
    ["bank", "bank"],
    ["principal", "principal"],
    ["startDate", "start date"],
    ["maturityDate", "maturity date"],
    ["maturityAmount", "maturity amount"],
    ["interestRate", "rate"],
  ];
  return words.filter(([key]) => advice[key] !== undefined && advice[key] !== "").map(([, word]) => word);
}

// ---- the update dialog ----

export type UpdateKind = "matured" | "withdrawn" | "value";

export interface UpdateValues {
  kind: UpdateKind;
  date: string;
  amount: string;
  partial: boolean;
  remaining: string;
}

export const UPDATE_KINDS: readonly { value: UpdateKind; label: string }[] = [
  { value: "matured", label: "Matured" },
  { value: "withdrawn", label: "Withdrawn" },
  { value: "value", label: "Value update" },
];

export const DATE_LABEL: Record<UpdateKind, string> = {
  matured: "Maturity Date",
  withdrawn: "Withdrawal Date",
  value: "As Of",
};
export const AMOUNT_LABEL: Record<UpdateKind, string> = {
  matured: "Amount Received",
  withdrawn: "Amount Withdrawn",
  value: "Current Value",
};

const MATURING = new Set(["fixed_deposit", "retirement", "gold"]);

export function firstKind(holding: Holding): UpdateKind {
  return holding.maturityDate && MATURING.has(holding.category) ? "matured" : "value";
}

export function updateStart(holding: Holding, kind: UpdateKind, today: string): UpdateValues {
  return {
    kind,
    date: kind === "matured" && holding.maturityDate ? holding.maturityDate : today,
    amount: kind === "withdrawn" ? "" : String(holding.currentValue),
    partial: false,
    remaining: "",
  };
}

export function updateDateProblem(holding: Holding, values: UpdateValues): string {
  return values.date !== "" &&
    /^\d{4}-\d{2}-\d{2}$/.test(holding.investmentDate) &&
    values.date < holding.investmentDate
    ? "Can't be before the investment date."
    : "";
}

export function updateValid(holding: Holding, values: UpdateValues): boolean {
  if (values.date === "" || updateDateProblem(holding, values) !== "") return false;
  const money = decimal(values.amount);
  if (values.kind === "value" ? !(money >= 0) : !(money > 0)) return false;
  return !(values.kind === "withdrawn" && values.partial && !(decimal(values.remaining) > 0));
}

export function updateOf(holding: Holding, values: UpdateValues): InvestmentUpdate {
  return {
    investmentId: holding.id,
    kind: values.kind,
    date: values.date,
    amount: amount(values.amount),
    remainingValue: values.kind === "withdrawn" && values.partial ? amount(values.remaining) : 0,
  };
}

/** The line under the form: what saving will do. `money` shows an amount. */
export function updatePreview(
  holding: Holding,
  values: UpdateValues,
  withdrawn: number,
  money: (value: number) => string,
): string {
  const value = amount(values.amount);
  if (values.kind === "value") return `Sets the current value to ${money(value)} as of this date.`;
  const parts = [`Records a redemption of ${money(value)}`];
  if (values.kind === "matured" || !values.partial) {
    const result = value + withdrawn - holding.investedAmount;
    parts.push(
      `marks it ${values.kind === "matured" ? "matured" : "withdrawn"}`,
      `${result >= 0 ? "gain" : "loss"} ${money(Math.abs(result))}`,
    );
  } else {
    parts.push(`leaves ${money(amount(values.remaining))} invested`);
  }
  return `${parts.join(", ")}.`;
}

/** The update button's hint, and whether it can be pressed. */
export function updateButton(holding: Holding): { hint: string; enabled: boolean } {
  if (holding.type === "redemption") return { hint: "Update the holding this came from", enabled: false };
  if (isClosed(holding)) return { hint: `Already ${holding.status}`, enabled: false };
  return { hint: "Update: matured, withdrawn or new value", enabled: true };
}
