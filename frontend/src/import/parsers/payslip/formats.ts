// The built-in payslip formats, and installing them with the taught-format reader.
import { type DocumentInput, documentText } from "../../document";
import type { DocFormatRuntime } from "../../registry";
import { registerBuiltInFormat } from "../../registry";
import { registerTargetReader } from "../../targets";
import { splitMergedCells } from "./cells";
import { headingOf } from "./headings";
import { parsePayslip } from "./parse";
import { payslipFromTemplate } from "./template";
import type { PayslipParse } from "./types";

const SCORE_PHRASES = [
  /pay\s*slip|salary\s*slip|pay\s*advice/,
  /earnings|gross/,
  /deductions/,
  /net\s*(pay|salary|amount)|take[\s-]*home/,
];

/** How many of the four payslip phrases the document holds (0 to 4). */
export function payslipScore(input: DocumentInput): number {
  const text = documentText(input);
  return SCORE_PHRASES.filter((phrase) => phrase.test(text)).length;
}

function hasSideBySideHeading(input: DocumentInput): boolean {
  if (input.type !== "pdf") return false;
  return input.lines.some((line) => {
    const heading = headingOf(splitMergedCells(line.cells));
    return heading !== undefined && heading.labels.length >= 2 && heading.columns.length >= 2;
  });
}

/** In registration order, which breaks ties between equal scores. */
export const PAYSLIP_FORMATS: DocFormatRuntime<PayslipParse>[] = [
  {
    id: "builtin:payslip-side-by-side",
    name: "Payslip (earnings and deductions side by side)",
    target: "payslip",
    builtIn: true,
    accepts: ["pdf"],
    detect: (input) => (payslipScore(input) >= 2 && hasSideBySideHeading(input) ? 0.9 : 0),
    parse: parsePayslip,
  },
  {
    id: "builtin:payslip-generic",
    name: "Payslip (generic labels)",
    target: "payslip",
    builtIn: true,
    accepts: ["pdf"],
    detect(input) {
      const score = payslipScore(input);
      // Tenths added as whole numbers, so the score reads 0.7 and not 0.7000000000000001.
      return score >= 2 ? (4 + score) / 10 : 0;
    },
    parse: parsePayslip,
  },
];

/** Registers the payslip formats and the payslip reader; call after the targets exist. */
export function installPayslipReading(): void {
  for (const format of PAYSLIP_FORMATS) registerBuiltInFormat(format);
  registerTargetReader("payslip", payslipFromTemplate);
}
