// The spending categories and payment types of the whole program, with the labels and the
// picker choices every screen builds from them. The core's record types use these keys.

export type ExpenseCategory =
  | "housing"
  | "groceries"
  | "dining"
  | "transport"
  | "utilities"
  | "shopping"
  | "health"
  | "subscriptions"
  | "education"
  | "pets"
  | "misc";

/** The spending categories in their fixed order, with their labels; `misc` is the default. */
export const EXPENSE_CATEGORIES: ReadonlyArray<{ key: ExpenseCategory; label: string }> = [
  { key: "housing", label: "Housing" },
  { key: "groceries", label: "Groceries" },
  { key: "dining", label: "Dining" },
  { key: "transport", label: "Transport" },
  { key: "utilities", label: "Utilities" },
  { key: "shopping", label: "Shopping" },
  { key: "health", label: "Health" },
  { key: "subscriptions", label: "Subscriptions" },
  { key: "education", label: "Education" },
  { key: "pets", label: "Pets" },
  { key: "misc", label: "Misc" },
];

export const CATEGORY_KEYS: readonly ExpenseCategory[] = EXPENSE_CATEGORIES.map((c) => c.key);

export type PaymentType = "upi" | "card" | "netbanking" | "cheque" | "cash";

export const PAYMENT_TYPES: ReadonlyArray<{ key: PaymentType; label: string }> = [
  { key: "upi", label: "UPI" },
  { key: "card", label: "Card" },
  { key: "netbanking", label: "Net banking" },
  { key: "cheque", label: "Cheque" },
  { key: "cash", label: "Cash" },
];

/** The paying account's kind decides the payment types allowed, the first being the default. */
export type AccountKind = "bank" | "credit_card" | "cash";
export const CASH_ACCOUNT_ID = "cash";

const CATEGORY_LABELS = new Map<string, string>(EXPENSE_CATEGORIES.map((c) => [c.key, c.label]));
const PAYMENT_LABELS = new Map<string, string>(PAYMENT_TYPES.map((p) => [p.key, p.label]));

export function isCategory(key: string | undefined): key is ExpenseCategory {
  return key !== undefined && CATEGORY_LABELS.has(key);
}

/**
 * The label of a category key. A key the program does not know (an older or hand-edited
 * record) shows as `fallback`: the key itself unless the caller wants something else ("" for
 * a dash).
 */
export function categoryLabel(key: string, fallback: string = key): string {
  return CATEGORY_LABELS.get(key) ?? fallback;
}

export function paymentTypeLabel(key: string, fallback: string = key): string {
  return PAYMENT_LABELS.get(key) ?? fallback;
}

/** One entry of a category picker; the shape the recency picker orders. */
export interface CategoryChoice {
  value: string;
  label: string;
  lastUsed?: string | undefined;
  pinned?: boolean | undefined;
}

/**
 * The eleven categories for a picker, in their fixed order, each with its last use (a date or
 * stamp) when the caller knows one; misc stays pinned, since it is the fallback for everything.
 */
export function categoryChoices(lastUse: ReadonlyMap<string, string> = new Map()): CategoryChoice[] {
  return EXPENSE_CATEGORIES.map(({ key, label }) => ({
    value: key,
    label,
    lastUsed: lastUse.get(key) || undefined,
    pinned: key === "misc",
  }));
}
