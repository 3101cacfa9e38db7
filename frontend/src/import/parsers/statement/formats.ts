// The built-in statement formats, and installing them with the taught-format reader.
import type { DocFormatRuntime } from "../../registry";
import { registerBuiltInFormat } from "../../registry";
import { registerTargetReader } from "../../targets";
import { parseStatement, statementSummary } from "./parse";
import { statementFromTemplate } from "./template";
import type { StatementParse } from "./types";

function bankFormat(id: string, name: string, bank: string, phrase?: string): DocFormatRuntime<StatementParse> {
  return {
    id,
    name,
    target: "account_statement",
    builtIn: true,
    accepts: ["pdf"],
    detect(input) {
      const summary = statementSummary(input);
      const fits = summary.hasTable && summary.kind === "bank" && summary.bank === bank;
      return fits && (phrase === undefined || summary.text.includes(phrase)) ? 0.9 : 0;
    },
    parse: parseStatement,
  };
}

/** In registration order, which breaks ties between equal scores. */
export const STATEMENT_FORMATS: DocFormatRuntime<StatementParse>[] = [
  bankFormat("builtin:hdfc-bank", "HDFC Bank statement", "HDFC Bank", "withdrawal amt"),
  bankFormat("builtin:sbi-bank", "SBI account statement", "State Bank of India", "txn date"),
  bankFormat("builtin:paytm-bank", "Paytm Payments Bank statement", "Paytm Payments Bank"),
  {
    id: "builtin:credit-card",
    name: "Credit card statement",
    target: "account_statement",
    builtIn: true,
    accepts: ["pdf"],
    detect(input) {
      const summary = statementSummary(input);
      return summary.hasTable && summary.kind === "credit_card" ? 0.8 : 0;
    },
    parse: parseStatement,
  },
  {
    id: "builtin:generic",
    name: "Bank statement (generic)",
    target: "account_statement",
    builtIn: true,
    accepts: ["pdf", "sheet"],
    detect: (input) => (statementSummary(input).hasTable ? 0.55 : 0),
    parse: parseStatement,
  },
];

/** Registers the statement formats and the statement reader; call after the targets exist. */
export function installStatementReading(): void {
  for (const format of STATEMENT_FORMATS) registerBuiltInFormat(format);
  registerTargetReader("account_statement", statementFromTemplate);
}
