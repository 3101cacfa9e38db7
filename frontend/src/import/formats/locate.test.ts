import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { pdfDocument, pdfLine, sheetDocument } from "../testing/documents";
import { formatLines } from "./formatLines";
import { findLabel, locateValue } from "./locate";
import { useNodeRegexSandbox } from "./nodeRegexSandbox";
import { closeRegexSandbox } from "./regexSandbox";
import type { Locator } from "./definition";

beforeAll(() => useNodeRegexSandbox(400));
afterAll(closeRegexSandbox);

const statement = formatLines(
  pdfDocument(
    pdfLine(1, 0, [40, 200, "Account No : 1234 5678"], [300, 60, "Branch X"]),
    pdfLine(1, 14, [40, 60, "Statement"], [110, 50, "Account"], [170, 20, "No"], [200, 80, "5678 9012"]),
    pdfLine(1, 28, [40, 80, "IFSC: HDFC0001"], [300, 90, "ifsc SBIN0002"]),
    pdfLine(1, 42, [40, 60, "Customer ID"], [300, 60, "Period"]),
    pdfLine(1, 56, [105, 40, "889900"], [290, 20, "From"], [330, 80, "01/03/2024"]),
    pdfLine(2, 0, [40, 60, "Nominee"]),
    pdfLine(3, 0, [400, 60, "Page 3"]),
  ),
);

const value = async (locator: Locator, lines = statement, isPdf = true) =>
  (await locateValue(lines, locator, isPdf, "field")).value;

describe("findLabel", () => {
  it("finds a label across the two-space join between cells and names the cell it ends in", () => {
    expect(findLabel(statement[1]!, "ACCOUNT NO")).toEqual({ end: "Statement  Account  No".length, cell: 2 });
    expect(findLabel(statement[0]!, "account no")).toEqual({ end: 10, cell: 0 });
    expect(findLabel(statement[0]!, "   ")).toBeUndefined();
    expect(findLabel(statement[0]!, "IFSC")).toBeUndefined();
  });
});

describe("label locators", () => {
  it.each<[string, Locator, string]>([
    ["after: the next cell's worth", { how: "after", label: "Account No" }, "1234 5678"],
    [
      "after with toEnd: the rest of the line",
      { how: "after", label: "Account No", toEnd: true },
      "1234 5678  Branch X",
    ],
    ["after, second occurrence", { how: "after", label: "account no", occurrence: 1 }, "5678 9012"],
    ["after, an occurrence that does not exist", { how: "after", label: "account no", occurrence: 2 }, ""],
    ["right: the cell after the label's", { how: "right", label: "Account No", occurrence: 1 }, "5678 9012"],
    ["right with no cell after it", { how: "right", label: "Nominee" }, ""],
    ["right drops a leading colon", { how: "right", label: "From" }, "01/03/2024"],
    ["below: the cell of the next line that overlaps most", { how: "below", label: "Period" }, "01/03/2024"],
    ["below on a PDF: the nearest cell when none overlaps", { how: "below", label: "Customer ID" }, "889900"],
    ["below stops at the end of the page", { how: "below", label: "Nominee" }, ""],
    ["a label that is not printed", { how: "after", label: "GSTIN" }, ""],
  ])("%s", async (_, locator, expected) => {
    expect(await value(locator)).toBe(expected);
  });

  it("below on a sheet passes over rows with nothing in the label's column", async () => {
    const lines = formatLines(
      sheetDocument([
        "S",
        [
          ["IFSC", "Branch"],
          ["HDFC0001", null],
          [null, "Andheri"],
          [null, "Bandra"],
        ],
      ]),
    );
    expect(await value({ how: "below", label: "Branch" }, lines, false)).toBe("Andheri");
    expect(await value({ how: "below", label: "IFSC" }, lines, false)).toBe("HDFC0001");
    expect(await value({ how: "below", label: "Bandra" }, lines, false)).toBe("");
  });
});

describe("regular-expression locators", () => {
  it.each<[string, Locator, string]>([
    ["the second match's capture", { how: "regex", pattern: String.raw`IFSC[:\s]*(\w+)`, occurrence: 1 }, "SBIN0002"],
    ["case-insensitive by default", { how: "regex", pattern: String.raw`ifsc[:\s]*(\w+)` }, "HDFC0001"],
    ["the whole match without a group", { how: "regex", pattern: String.raw`\d{2}/\d{2}/\d{4}` }, "01/03/2024"],
    [
      "only i, m, s and u count: g alone is case-sensitive",
      { how: "regex", pattern: "ifsc (\\w+)", flags: "g" },
      "SBIN0002",
    ],
    [
      "zero-length matches move on",
      { how: "regex", pattern: String.raw`(?=(\d{4} \d{4}))`, occurrence: 1 },
      "5678 9012",
    ],
    ["lines are joined with line breaks for m", { how: "regex", pattern: "^Nominee$", flags: "m" }, "Nominee"],
    ["a pattern the u flag rejects finds nothing", { how: "regex", pattern: "\\-", flags: "u" }, ""],
  ])("%s", async (_, locator, expected) => {
    expect(await value(locator)).toBe(expected);
  });

  it("stops a runaway pattern, leaves the field empty and says why", async () => {
    const lines = formatLines(pdfDocument(pdfLine(1, 0, [0, 100, `${"a".repeat(40)}!`])));
    const found = await locateValue(lines, { how: "regex", pattern: "(a+)+$" }, true, "accountDigits");
    expect(found).toEqual({
      value: "",
      problem:
        'The pattern for "accountDigits" took too long on this document and was stopped, so it found nothing. Try a simpler pattern.',
    });
    // The sandbox comes back for the next pattern.
    expect(await value({ how: "regex", pattern: "a(a)" }, lines)).toBe("a");
  });
});
