// Records as they travel to and from the core; keys are the core's JSON keys.

export type ThemeMode = "system" | "light" | "dark";

export interface Profile {
  name: string;
  /** Avatar colour (hex); empty when none was chosen. */
  color: string;
  /** "INR", "EUR" or "USD"; empty when not set. */
  currency: string;
  /** A ThemeMode, or empty when not set. */
  baseTheme: string;
  /** Accent id; empty when not set. */
  themeColor: string;
  isAdmin: boolean;
  notifications: string[] | null;
}

export interface ProfileExport {
  filename: string;
  /** The ZIP archive as Base64; see decodeBase64. */
  data: string;
}

export type BankAccountType = "savings" | "current" | "od";
export type CardNetwork = "visa" | "mastercard" | "rupay" | "amex" | "diners" | "other";

export interface BankAccount {
  id: string;
  name: string;
  bank: string;
  type: BankAccountType | string;
  accountNumber: string;
  ifscCode: string;
  branchName: string;
  nomineeName: string;
}

export interface CreditCard {
  id: string;
  name: string;
  bank: string;
  type: CardNetwork | string;
  cardNumber: string;
  expiry: string;
  /** Credit limit; 0 when not set. */
  limit: number;
  billingDay: number;
  paymentDays: number;
}

export interface Statement {
  id: string;
  entityId: string;
  /** "DD", optional. */
  startDay: string;
  /** "MM/YY". */
  startMonthYear: string;
  endDay: string;
  endMonthYear: string;
  /** Attachment path relative to the data folder; empty when no file. */
  filePath: string;
  /** Billed amount of a card statement; 0 when none. */
  billingAmount: number;
}

export interface PdfPassword {
  id: string;
  label: string;
  createdAt: string;
  /** Empty when never used. */
  lastUsedAt: string;
}

export interface DocFormat {
  id: string;
  name: string;
  target: string;
  /** The definition as JSON text. */
  spec: string;
  createdAt: string;
  updatedAt: string;
}
