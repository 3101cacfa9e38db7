import { describe, expect, it } from "vitest";
import { prototypeSnapshot } from "../testing/files";
import { FormatSpecError, serialiseFormatSpec, validateFormatSpec } from "./definition";

const base = { version: 1, target: "account_statement", accepts: "pdf", detect: { phrases: ["HDFC Bank"] } };
const withField = (locator: unknown) => ({ ...base, fields: { closingBalance: locator } });
const withTable = (table: unknown) => ({ ...base, table });
const column = { field: "date", header: "Date" };

function reason(value: unknown): string {
  try {
    validateFormatSpec(value);
  } catch (err) {
    expect(err).toBeInstanceOf(FormatSpecError);
    return (err as Error).message;
  }
  throw new Error("expected the definition to be refused");
}

describe("validateFormatSpec refusals", () => {
  it.each<[string, unknown, string]>([
    ["a list", [base], "expected an object"],
    ["null", null, "expected an object"],
    ["no version", { ...base, version: undefined }, "unsupported version undefined"],
    ["version 2", { ...base, version: 2 }, "unsupported version 2"],
    ["no target", { ...base, target: undefined }, "missing the kind of document (target)"],
    ["a capitalised target", { ...base, target: "Account_statement" }, "missing the kind of document (target)"],
    ["another input type", { ...base, accepts: "xlsx" }, 'accepts must be "pdf" or "sheet"'],
    ["no detect", { ...base, detect: undefined }, "missing detect"],
    ["detect as a list", { ...base, detect: ["x"] }, "missing detect"],
    ["a numeric sheet name", { ...base, detect: { phrases: ["x"], sheetName: 3 } }, "sheetName must be text"],
    ["phrases that are not text", { ...base, detect: { phrases: ["x", 1] } }, "detect.phrases must be a list of text"],
    ["fields as a list", { ...base, fields: [] }, "fields must be an object"],
    ["a locator that is text", withField("after Closing"), "field closingBalance must be an object"],
    [
      "a negative occurrence",
      withField({ how: "after", label: "x", occurrence: -1 }),
      "field closingBalance's occurrence must be a whole number",
    ],
    [
      "a fractional occurrence",
      withField({ how: "regex", pattern: "x", occurrence: 1.5 }),
      "field closingBalance's occurrence must be a whole number",
    ],
    ["a regex without a pattern", withField({ how: "regex", pattern: "" }), "field closingBalance needs a pattern"],
    [
      "a pattern that does not compile",
      withField({ how: "regex", pattern: "(unclosed" }),
      "field closingBalance's pattern is not a valid regular expression",
    ],
    ["numeric flags", withField({ how: "regex", pattern: "x", flags: 1 }), "field closingBalance's flags must be text"],
    ["a blank label", withField({ how: "below", label: "   " }), "field closingBalance needs a label"],
    ["an unknown method", withField({ how: "near", label: "x" }), "field closingBalance has an unknown method"],
    ["a table that is text", withTable("Date"), "table must be an object"],
    ["a table without columns", withTable({ header: ["Date"] }), "table.columns must be a list"],
    [
      "a column without a field",
      withTable({ header: ["Date"], columns: [column, { header: "Amount" }] }),
      "table column 2 needs a field and a header",
    ],
    [
      "a column without a header",
      withTable({ header: ["Date"], columns: [{ field: "date" }] }),
      "table column 1 needs a field and a header",
    ],
    [
      "a column index that is text",
      withTable({ header: ["Date"], columns: [{ ...column, index: "2" }] }),
      "table column 1's index must be a whole number",
    ],
    [
      "an unknown blank-date rule",
      withTable({ header: ["Date"], columns: [column], blankDate: "merge" }),
      "table.blankDate is not wrap, sameDate or skip",
    ],
    [
      "header phrases that are not text",
      withTable({ header: "Date", columns: [] }),
      "table.header must be a list of text",
    ],
    [
      "a numeric date field",
      withTable({ header: ["Date"], columns: [], dateField: 0 }),
      "table.dateField must be text",
    ],
    [
      "a numeric wrap field",
      withTable({ header: ["Date"], columns: [], wrapField: false }),
      "table.wrapField must be text",
    ],
    [
      "end phrases that are not text",
      withTable({ header: ["Date"], columns: [], end: "closing" }),
      "table.end must be a list of text",
    ],
    [
      "skip phrases that are not text",
      withTable({ header: ["Date"], columns: [], skip: [null] }),
      "table.skip must be a list of text",
    ],
    [
      "columns without a header phrase",
      withTable({ header: [" "], columns: [column] }),
      "table.header must name at least one header phrase",
    ],
    [
      "nothing to detect by",
      { ...base, detect: { phrases: [" "] } },
      "it needs at least one detection phrase or a table header",
    ],
  ])("%s", (_, value, expected) => {
    expect(reason(value)).toBe(`Not a valid document format: ${expected}.`);
  });

  it("checks the fields before the table, and a field's checks in their order", () => {
    expect(reason({ ...withField({ how: "regex", pattern: "(", occurrence: -2 }), table: "x" })).toBe(
      "Not a valid document format: field closingBalance's occurrence must be a whole number.",
    );
    expect(reason(withTable({ header: 5, columns: [], blankDate: "x" }))).toBe(
      "Not a valid document format: table.blankDate is not wrap, sameDate or skip.",
    );
  });
});

describe("normalised definitions", () => {
  it("accepts a definition detected only by a table header with columns", () => {
    expect(() =>
      validateFormatSpec({ ...base, detect: {}, table: { header: ["Date", "Narration"], columns: [column] } }),
    ).not.toThrow();
  });

  it("trims, drops blanks and unknown members, and writes members in their fixed order", () => {
    const spec = validateFormatSpec({
      extra: true,
      table: {
        skip: [" ", "Page"],
        end: ["  "],
        blankDate: "skip",
        wrapField: "",
        dateField: "date",
        columns: [{ index: 3, header: "  Amount ", field: "amount", colour: "red" }],
        header: [" Date ", "", "Amount"],
      },
      fields: {
        bank: { toEnd: true, label: " Bank ", how: "after", occurrence: 0 },
        ifsc: { flags: "", occurrence: 1, pattern: "IFSC[:\\s]*(\\w+)", how: "regex" },
        branch: { how: "right", label: "Branch", toEnd: true },
      },
      detect: { sheetName: "   ", phrases: [" HDFC Bank ", ""] },
      accepts: "pdf",
      target: "account_statement",
      version: 1,
    });
    expect(serialiseFormatSpec(spec)).toBe(
      '{"version":1,"target":"account_statement","accepts":"pdf","detect":{"phrases":["HDFC Bank"]},' +
        '"fields":{"bank":{"how":"after","label":"Bank","occurrence":0,"toEnd":true},' +
        '"ifsc":{"how":"regex","pattern":"IFSC[:\\\\s]*(\\\\w+)","occurrence":1},' +
        '"branch":{"how":"right","label":"Branch"}},' +
        '"table":{"header":["Date","Amount"],"columns":[{"field":"amount","header":"Amount","index":3}],' +
        '"dateField":"date","blankDate":"skip","skip":["Page"]}}',
    );
  });

  it("writes fields and phrases even when a definition leaves them out", () => {
    const spec = validateFormatSpec({
      version: 1,
      target: "expense",
      accepts: "sheet",
      detect: { sheetName: " Export " },
      table: { header: ["Date"], columns: [] },
    });
    expect(serialiseFormatSpec(spec)).toBe(
      '{"version":1,"target":"expense","accepts":"sheet","detect":{"phrases":[],"sheetName":"Export"},"fields":{},"table":{"header":["Date"],"columns":[]}}',
    );
  });

  it("keeps user keys such as __proto__ as plain keys", () => {
    const before = prototypeSnapshot();
    const spec = validateFormatSpec(
      JSON.parse(
        '{"version":1,"target":"x","accepts":"pdf","detect":{"phrases":["a"]},"fields":{"__proto__":{"how":"after","label":"Total"}}}',
      ),
    );
    expect(Object.keys(spec.fields)).toEqual(["__proto__"]);
    expect(spec.fields.__proto__).toEqual({ how: "after", label: "Total" });
    expect(JSON.parse(serialiseFormatSpec(spec)).fields).toEqual(
      JSON.parse('{"__proto__":{"how":"after","label":"Total"}}'),
    );
    expect(prototypeSnapshot()).toBe(before);
    expect(({} as Record<string, unknown>).label).toBeUndefined();
  });
});
