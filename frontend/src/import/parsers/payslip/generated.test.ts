// Payslips composed from layout features chosen at random with a fixed seed, laid out as a PDF
// reader places their text, and read back: every reading must equal the slip's truth, which the
// generator writes from the data it printed, and gross less deductions must equal net on each.
import { describe, expect, it } from "vitest";
import { buildLines, type TextItem } from "../../textLines";
import type { TextLine } from "../../document";
import { balances, truthDifferences } from "../../testing/payslips";
import { seeded } from "../../../../scripts/statement-fixtures/data";
import { type PdfText, textWidth } from "../../../../scripts/statement-fixtures/pdf";
import { composePayslip } from "../../../../scripts/payslip-fixtures/compose";
import { parsePayslipLines } from ".";

const COUNT = 400;
const SEED = 20250731;

function linesOf(pages: readonly (readonly PdfText[])[]): TextLine[] {
  return pages.flatMap((items, i) =>
    buildLines(
      items.map((item): TextItem => ({
        str: item.text,
        x: item.x,
        y: item.y,
        w: textWidth(item.text, item.size),
        h: item.size,
      })),
      i + 1,
    ),
  );
}

describe("generated payslips", () => {
  it("reads every one exactly, and gross less deductions is net on each", () => {
    const rng = seeded(SEED);
    const wrong: string[] = [];
    let balanced = 0;
    for (let i = 0; i < COUNT; i++) {
      const { pages, truth } = composePayslip(rng);
      const parse = parsePayslipLines(linesOf(pages));
      const differing = truthDifferences(parse, truth);
      if (differing.length > 0) wrong.push(`#${i} [${truth.features.join(", ")}]\n  ${differing.join("\n  ")}`);
      if (balances(parse)) balanced++;
    }
    console.log(
      `generated payslips: ${COUNT - wrong.length} of ${COUNT} read exactly; gross - deductions = net on ${balanced}`,
    );
    expect(wrong.slice(0, 8).join("\n")).toBe("");
    expect(balanced).toBe(COUNT);
  });
});
