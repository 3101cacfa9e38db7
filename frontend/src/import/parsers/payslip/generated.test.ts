// Payslips composed from layout features chosen at random with a fixed seed, laid out as a PDF
// reader places their text, and read back: every reading must equal the slip's truth, which the
// generator writes from the data it printed, and gross less deductions must equal net on each.
import { describe, expect, it } from "vitest";
import { buildLines, type TextItem } from "../../lines";
import type { TextLine } from "../../document";
import { seeded } from "../../../../scripts/statement-fixtures/data";
import { textWidth } from "../../../../scripts/statement-fixtures/pdf";
import { composePayslip, type PayslipTruth } from "../../../../scripts/payslip-fixtures/compose";
import { parsePayslipLines, type PayslipParse } from ".";

const COUNT = 240;
const SEED = 20250731;

function linesOf(pages: ReturnType<typeof composePayslip>["pages"]): TextLine[] {
  return pages.flatMap((items, i) =>
    buildLines(
      items.map((item): TextItem => ({ str: item.text, x: item.x, y: item.y, w: textWidth(item.text, item.size), h: item.size })),
      i + 1,
    ),
  );
}

function reading(parse: PayslipParse) {
  return {
    employer: parse.employer ?? null,
    month: parse.month ?? null,
    year: parse.year ?? null,
    payDate: parse.payDate ?? null,
    bank: parse.bank ?? null,
    earnings: parse.earnings,
    deductions: parse.deductions,
    gross: parse.gross ?? null,
    totalDeductions: parse.totalDeductions ?? null,
    net: parse.net ?? null,
    incomeTax: parse.incomeTax ?? null,
    ytd: parse.ytd,
    warnings: parse.warnings,
  };
}

function expected(truth: PayslipTruth) {
  const { features: _features, ...fields } = truth;
  return { ...fields, warnings: [] };
}

describe("generated payslips", () => {
  const rng = seeded(SEED);
  const slips = Array.from({ length: COUNT }, () => composePayslip(rng));

  it("reads every one exactly", () => {
    const wrong: string[] = [];
    let balanced = 0;
    slips.forEach(({ pages, truth }, i) => {
      const parse = parsePayslipLines(linesOf(pages));
      const got = reading(parse);
      const want = expected(truth);
      const differing = Object.keys(want).filter((key) => JSON.stringify(got[key as keyof typeof got]) !== JSON.stringify(want[key as keyof typeof want]));
      if (differing.length > 0) {
        wrong.push(`#${i} [${truth.features.join(", ")}]\n` + differing.map((key) => `  ${key}: got ${JSON.stringify(got[key as keyof typeof got])} want ${JSON.stringify(want[key as keyof typeof want])}`).join("\n"));
      }
      if (parse.gross !== undefined && parse.totalDeductions !== undefined && parse.net !== undefined && Math.abs(parse.gross - parse.totalDeductions - parse.net) < 0.005) balanced++;
    });
    console.log(`generated payslips: ${COUNT - wrong.length} of ${COUNT} read exactly; gross - deductions = net on ${balanced}`);
    expect(wrong.slice(0, 8).join("\n")).toBe("");
    expect(balanced).toBe(COUNT);
  });
});
