// What fund, broker and deposit documents turn into, and the plan an import is sent as.
import type { ImportBatch, Investment } from "../../../core/investment";

export type InvestmentKind = "mf_transactions" | "mf_holdings" | "tax_pnl" | "stock_pnl";
export type InvestmentSource = "mf_holding" | "mf_transaction" | "stock_open" | "stock_closed";

export interface SoldPart {
  date: string;
  /** True when the statement does not print this trade's own sale date. */
  dateApprox: boolean;
  amount: number;
}

export interface InvestmentRow {
  source: InvestmentSource;
  name: string;
  /** Folio, ISIN or symbol. */
  reference?: string;
  type: "invest" | "redemption";
  /** YYYY-MM-DD, or "" when the statement gives none. */
  date: string;
  /** True when the statement does not give this row's own date. */
  dateApprox: boolean;
  investedAmount: number;
  currentValue: number;
  units?: number;
  sold?: SoldPart;
}

export interface TotalCheck {
  /** The sheet's name, then " / " and the block's title when it has one. */
  section: string;
  field: "invested" | "value" | "buy value" | "sell value";
  /** The statement's own total. */
  stated: number;
  /** The sum of the rows read. */
  parsed: number;
}

export interface InvestmentParse {
  kinds: InvestmentKind[];
  rows: InvestmentRow[];
  /** Rows that could not be read. */
  skipped: number;
  checks: TotalCheck[];
  /** The date current values are given for. */
  asOf?: string;
}

export type PlanAction = "purchase" | "redemption" | "sold_lot" | "holding" | "close";

export interface ImportPlanRow {
  key: string;
  action: PlanAction;
  name: string;
  date: string;
  dateApprox: boolean;
  dateEditable: boolean;
  investedAmount: number;
  currentValue: number;
  duplicate: boolean;
  note: string;
}

export interface PlanOptions {
  /** The bank account the purchases were paid from. */
  accountId?: string;
  /** Plan lines left out of the batch. */
  excluded?: ReadonlySet<string> | readonly string[];
  /** Dates the user typed over approximate ones, by line key. */
  dates?: Readonly<Record<string, string>>;
}

export interface ImportPlan {
  rows: ImportPlanRow[];
  batch: ImportBatch;
}

/** The recorded investments a plan is made against; only these fields are read. */
export type RecordedInvestment = Pick<
  Investment,
  "id" | "category" | "type" | "name" | "investedAmount" | "currentValue" | "investmentDate" | "status" | "parentId"
>;

export interface DepositAdvice {
  bank?: string;
  principal?: number;
  startDate?: string;
  maturityDate?: string;
  maturityAmount?: number;
  /** Percent a year. */
  interestRate?: number;
}
