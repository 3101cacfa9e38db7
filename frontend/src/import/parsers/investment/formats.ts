// The built-in investment and deposit advice formats, and installing them with the readers of
// taught formats.
import type { DocumentInput, Sheet } from "../../document";
import { type DocFormatRuntime, registerBuiltInFormat } from "../../registry";
import { registerTargetReader } from "../../targets";
import { depositAdviceFromTemplate, depositAdviceScore, readDepositAdvice } from "./advice";
import { readInvestmentSheets, sheetKind } from "./read";
import { investmentFromTemplate } from "./template";
import type { DepositAdvice, InvestmentKind, InvestmentParse } from "./types";

const sheetsOf = (input: DocumentInput): Sheet[] => (input.type === "sheet" ? input.sheets : []);

function statementFormat(
  id: string,
  name: string,
  kind: InvestmentKind,
  score: number,
): DocFormatRuntime<InvestmentParse> {
  return {
    id,
    name,
    target: "investment",
    builtIn: true,
    accepts: ["sheet"],
    detect: (input) => (sheetsOf(input).some((sheet) => sheetKind(sheet) === kind) ? score : 0),
    parse: (input) => readInvestmentSheets(sheetsOf(input), kind),
  };
}

/** In registration order, which breaks ties between equal scores. */
export const INVESTMENT_FORMATS: readonly DocFormatRuntime<InvestmentParse>[] = [
  statementFormat("builtin:mf-transactions", "Mutual fund transaction statement", "mf_transactions", 0.9),
  statementFormat("builtin:mf-holdings", "Mutual fund holding statement", "mf_holdings", 0.9),
  statementFormat("builtin:tax-pnl", "Broker tax P&L statement (dated trades, open holdings)", "tax_pnl", 0.9),
  statementFormat("builtin:stock-pnl", "Broker equity P&L statement", "stock_pnl", 0.8),
];

export const DEPOSIT_ADVICE_FORMAT: DocFormatRuntime<DepositAdvice> = {
  id: "builtin:fd-advice-generic",
  name: "FD advice (generic labels)",
  target: "fd_advice",
  builtIn: true,
  accepts: ["pdf"],
  detect: depositAdviceScore,
  parse: (input) => (input.type === "pdf" ? readDepositAdvice(input.lines) : {}),
};

/** Registers the formats and the taught-format readers; after the standard targets. */
export function installInvestmentReading(): void {
  for (const format of INVESTMENT_FORMATS) registerBuiltInFormat(format);
  registerBuiltInFormat(DEPOSIT_ADVICE_FORMAT);
  registerTargetReader("investment", investmentFromTemplate);
  registerTargetReader("fd_advice", depositAdviceFromTemplate);
}
