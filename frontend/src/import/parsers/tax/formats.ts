// The built-in tax document formats, one a kind, and installing them with the taught-format reader.
import type { DocFormatRuntime } from "../../registry";
import { registerBuiltInFormat } from "../../registry";
import { registerTargetReader } from "../../targets";
import { taxDocumentKind } from "./kind";
import { parseTaxDocument } from "./parse";
import { taxDocFromTemplate } from "./template";
import type { TaxDocKind, TaxDocResult } from "./types";

export const NOT_A_TAX_DOCUMENT = "not a tax document";

const NAMES: readonly [TaxDocKind, string][] = [
  ["form16", "Form 16 (TDS certificate)"],
  ["itr", "ITR form (filed return)"],
  ["itr-ack", "ITR acknowledgement"],
  ["challan", "Challan receipt"],
  ["computation", "Employer tax computation statement"],
  ["ais", "AIS (Annual Information Statement)"],
  ["tis", "TIS (Taxpayer Information Summary)"],
];

export const TAX_FORMATS: DocFormatRuntime<TaxDocResult>[] = NAMES.map(([kind, name]) => ({
  id: `builtin:tax-${kind}`,
  name,
  target: "tax_document",
  builtIn: true,
  accepts: ["pdf"],
  detect: (input) => (input.type === "pdf" && taxDocumentKind(input.lines) === kind ? 1 : 0),
  parse(input) {
    const result = input.type === "pdf" ? parseTaxDocument(input.lines) : undefined;
    if (!result) throw new Error(NOT_A_TAX_DOCUMENT);
    return result;
  },
}));

/** Registers the tax document formats and the taught-format reader; call after the targets exist. */
export function installTaxReading(): void {
  for (const format of TAX_FORMATS) registerBuiltInFormat(format);
  registerTargetReader("tax_document", taxDocFromTemplate);
}
