// The records a statement turns into, and the pieces it is collected in.

export type StatementKind = "bank" | "credit_card";

export interface StatementTxn {
  /** YYYY-MM-DD. */
  date: string;
  description: string;
  /** Short payee name. */
  receiver: string;
  type: "debit" | "credit";
  /** Positive, rounded to hundredths. */
  amount: number;
  /** Only when the row printed one. */
  balance?: number;
  /** Only for rows of a bank statement that look like fixed deposits. */
  fd?: "invest" | "redemption";
  fdName?: string;
}

export interface StatementParse {
  kind: StatementKind;
  bank?: string;
  /** Last 4 digits of the account or card number. */
  accountDigits?: string;
  startDate?: string;
  endDate?: string;
  /** Card statements: the total due, made positive. */
  billingAmount?: number;
  openingBalance?: number;
  closingBalance?: number;
  /** Oldest first. */
  transactions: StatementTxn[];
  /** Whether opening + signed sum = closing; absent when it cannot be judged. */
  reconciled?: boolean;
  /** Rows whose balance step does not equal their amount. */
  balanceMismatches: number;
}

export interface PartialDate {
  day: number;
  month: number;
}

/** A row while it is being collected; nothing in it is trusted yet. */
export interface RawRow {
  page: number;
  /** y of the row's last line. */
  lastY: number;
  parts: string[];
  /** Right edge of each part's text on the page, where the reader knows it. */
  partEnds?: number[];
  date?: string;
  /** A date printed without its year. */
  partial?: PartialDate;
  year?: number;
  debit?: number;
  credit?: number;
  amount?: number;
  /** The amount text carried a sign, brackets or Cr/Dr. */
  amountSigned?: boolean;
  balance?: number;
  drcr?: "dr" | "cr";
}

export type ColumnRole = "drcr" | "balance" | "debit" | "credit" | "amount" | "valueDate" | "date" | "desc" | "ref";

export interface LayoutColumn {
  role: ColumnRole;
  left: number;
  right: number;
}

export interface ColumnLayout {
  /** The recognised columns, left to right. */
  columns: LayoutColumn[];
  /** The smallest left edge among the money columns. */
  amountStart: number;
  /** Left edge of the first description column. */
  descLeft: number;
  refLeft?: number;
  refRight?: number;
  /** Header cells without a role (serial numbers, branch codes, ids): their values are not text. */
  unnamed: { left: number; right: number }[];
  /**
   * Left edges of titles that repeat the title just left of them: a merged cell of a workbook is
   * read into every column it spans, so its values come twice as well.
   */
  copies?: number[];
}

/** What a statement says about itself, outside its table. */
export interface StatementFacts {
  kind: StatementKind;
  bank?: string;
  accountDigits?: string;
  startDate?: string;
  endDate?: string;
  /** Used when no period is printed: the period is the month up to this date. */
  statementDate?: string;
  openingBalance?: number;
  closingBalance?: number;
  billingAmount?: number;
}

export interface StatementAccountOption {
  id: string;
  kind: "bank" | "credit_card";
  name: string;
  bank: string;
  number: string;
}
