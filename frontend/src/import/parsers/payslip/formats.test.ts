import { describe, expect, it } from "vitest";
import { pdfDocument, pdfLine } from "../../testing/documents";
import { PAYSLIP_FORMATS } from ".";

const [sideBySide, generic] = PAYSLIP_FORMATS;

const heading = pdfLine(1, 40, [40, 50, "Earnings"], [200, 30, "Amount"], [320, 50, "Deductions"], [500, 30, "Amount"]);
const stackedHeading = pdfLine(1, 40, [40, 50, "Earnings"], [200, 30, "Amount"], [300, 20, "YTD"]);
const title = pdfLine(1, 10, [40, 80, "Payslip for July 2025"]);
const net = pdfLine(1, 90, [40, 40, "Net Pay"], [200, 30, "40,000"]);
const deductions = pdfLine(1, 70, [40, 60, "Total Deductions"], [200, 30, "2,000"]);

describe("payslip formats", () => {
  it.each([
    ["side by side, with all four phrases", pdfDocument(title, heading, deductions, net), 0.9, 0.8],
    ["stacked, with three phrases", pdfDocument(title, stackedHeading, net), 0, 0.7],
    ["two phrases", pdfDocument(title, net), 0, 0.6],
    [
      "side-by-side headings but one phrase",
      pdfDocument(
        pdfLine(1, 40, [40, 50, "Description"], [200, 30, "Amount"], [320, 50, "Description"], [500, 30, "Amount"]),
      ),
      0,
      0,
    ],
  ])("%s", (_, input, sideScore, genericScore) => {
    expect(sideBySide!.detect(input)).toBe(sideScore);
    expect(generic!.detect(input)).toBe(genericScore);
  });
});
