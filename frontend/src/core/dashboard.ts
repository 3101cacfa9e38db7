// The dashboard's summary of one profile and the search over its records. Both are computed
// afresh by the core on every call from what the profile's stores hold; nothing is written.
import { callCore } from "./bridge";

export type TaskKind = "card_due" | "maturity" | "vault_expiry" | "advance_tax";

export interface Task {
  /** The record's id (card, holding or document); "advance-tax" for the tax instalment. */
  id: string;
  kind: TaskKind | string;
  /** Due, maturity or expiry date, "YYYY-MM-DD". */
  date: string;
  title: string;
  /** Second line; may be empty. */
  detail: string;
  /** Absent when the task has no amount (document expiries). */
  amount?: number;
  /** The screen that shows the record. */
  tab: "account" | "investment" | "vault" | "taxes" | string;
}

/** One category's spending in the current month. */
export interface BudgetLine {
  /** A category key (see expense.ts). */
  category: string;
  label: string;
  spent: number;
  /** 0 when no budget is set. */
  budget: number;
}

/** Money into and out of the bank accounts in one month, transfers between own accounts left out. */
export interface FlowMonth {
  /** "YYYY-MM". */
  month: string;
  in: number;
  out: number;
}

export interface RecentTxn {
  id: string;
  accountId: string;
  accountName: string;
  type: "credit" | "debit" | string;
  amount: number;
  date: string;
  /** The description, or the other party when there is none. */
  description: string;
}

export interface Summary {
  /** Today's local date, "YYYY-MM-DD". */
  asOf: string;
  bankBalance: number;
  /** What the cards owe; negative when overpaid. */
  cardDues: number;
  /** Current value of the open holdings. */
  investments: number;
  investedCost: number;
  retirement: number;
  /** investments + bankBalance - cardDues. */
  netWorth: number;
  /** Soonest first. */
  tasks: Task[];
  /** Most spent first. */
  budget: BudgetLine[];
  /** Always six months, oldest first, ending with the current one. */
  bankFlow: FlowMonth[];
  /** At most six, newest first. */
  recentTransactions: RecentTxn[];
}

export type SearchKind = "account" | "credit_card" | "transaction" | "expense" | "investment" | "income" | "vault";

export interface SearchHit {
  kind: SearchKind | string;
  id: string;
  title: string;
  subtitle: string;
  /** The screen that shows the record; "account" for cards too. */
  tab: "account" | "expense" | "investment" | "income" | "vault" | string;
  /** A balance, an expense's amount or a holding's value; absent for income streams and documents. */
  amount?: number;
  /** "YYYY-MM-DD" or empty. */
  date: string;
  /** Transactions only: the account or card that holds the row. */
  accountId?: string;
}

export const GetDashboardSummary = (profile: string) => callCore<Summary>("GetDashboardSummary", profile);
/**
 * Every word of the query (any order, any case) must occur in a record's texts. No ranking: hits
 * come grouped by kind in a fixed order, at most 100 of each kind. A blank query gives [].
 */
export const Search = (profile: string, query: string) => callCore<SearchHit[]>("Search", profile, query);
