// The words of the statement import and the deposit advice panel.
import type { DepositAdvice, ImportPlanRow, InvestmentParse, PlanAction } from "../../import/parsers/investment";
import { filledWords } from "./forms";

export const EXPLANATION =
  "Mutual fund holding or transaction statements and broker P&L statements (Excel or CSV). Pick several at once to combine transactions with current values.";
export const ACCOUNT_LABEL = "Select the account these were paid from";
export const ACCOUNT_NOTE = "Saved under Equity & Mutual Funds. Rows already saved start unticked.";
export const NO_LAYOUT = "No known layout matched this file.";
export const DATE_TITLE = "The statement has no purchase date for this row";

export const ACTION_LABELS: Record<PlanAction, string> = {
  purchase: "Purchase",
  redemption: "Redemption",
  sold_lot: "Bought & sold",
  holding: "Holding",
  close: "Fully sold",
};

const count = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

/** "Read as: … · unlocked with saved password '…' · 12 rows, 2 skipped". */
export function readAsText(formatName: string, parse: InvestmentParse, savedLabel?: string): string {
  let text = `Read as: ${formatName}`;
  if (savedLabel !== undefined) text += ` · unlocked with saved password '${savedLabel}'`;
  text += ` · ${parse.rows.length === 0 ? "no investments in this statement" : count(parse.rows.length, "row", "rows")}`;
  if (parse.skipped > 0) text += `, ${parse.skipped} skipped`;
  return text;
}

/** The totals line, or "" when the statement prints none. */
export function checksText(parse: InvestmentParse): string {
  if (parse.checks.length === 0) return "";
  const differ = parse.checks.filter((check) => Math.abs(check.stated - check.parsed) > 1);
  if (differ.length === 0) return "Totals match the statement's own";
  return `Totals differ from the statement's own (${differ.map((check) => `${check.section}: ${check.field}`).join(", ")})`;
}

export function footerText(rows: readonly ImportPlanRow[], ticked: number, created: number, updated: number): string {
  return `${ticked} of ${rows.length} selected · ${created} new, ${updated} updated`;
}

export function importButtonText(n: number, sending: boolean): string {
  if (sending) return "Importing…";
  return n === 0 ? "Import" : `Import ${n}`;
}

export const ADVICE_PROMPT =
  "Have the FD advice or receipt? Attach the PDF to fill this form; it is saved with the deposit.";
export const ADVICE_UNKNOWN = "No known FD advice layout matched; the file will still be attached.";

export function adviceReadText(formatName: string, advice: DepositAdvice, savedLabel?: string): string {
  let text = `Read as: ${formatName}`;
  if (savedLabel !== undefined) text += ` (unlocked with saved password '${savedLabel}')`;
  const words = filledWords(advice);
  return `${text} · ${words.length === 0 ? "no details found" : `filled ${words.join(", ")}`}`;
}
