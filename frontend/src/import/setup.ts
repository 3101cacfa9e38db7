// The import targets in their fixed order, and the core's saved formats as the registry's
// saved-format loader. The built-in parsers add their readers and formats here as they arrive.
import { loadSavedFormatRuntimes } from "./formats/library";
import { installExpenseReading } from "./parsers/expense";
import { installInvestmentReading } from "./parsers/investment";
import { installPayslipReading } from "./parsers/payslip";
import { installStatementReading } from "./parsers/statement";
import { installTaxReading } from "./parsers/tax";
import { importTargets, setSavedFormatLoader } from "./registry";
import { registerStandardTargets } from "./targets";

/** Used by the inspect command, and by `ensureImportRegistry` in the page. */
export function installImportRegistry(): void {
  registerStandardTargets();
  installStatementReading();
  installExpenseReading();
  installInvestmentReading();
  installTaxReading();
  installPayslipReading();
  setSavedFormatLoader(loadSavedFormatRuntimes);
}

/**
 * Installs the registry the first time something needs it: never with the page's first view,
 * but when a document is read, a format taught or the formats panel opened.
 */
export function ensureImportRegistry(): void {
  // Whoever installed it first (perhaps with parsers' readers) keeps theirs.
  if (importTargets().length === 0) installImportRegistry();
}
