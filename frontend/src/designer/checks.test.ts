import { describe, expect, it } from "vitest";
import { matchText, rowsReadText, saveBlocker } from "./checks";
import { switchMethod, withOccurrence } from "./valueMethods";
import { valueText, valueView } from "./valueView";

const withPhrase = { detect: { phrases: ["Statement"] } };
const bare = { detect: { phrases: [] } };
const withTable = {
  detect: { phrases: [] },
  table: { header: ["Date"], columns: [{ field: "date", header: "Date" }] },
};

describe("saveBlocker", () => {
  it.each([
    { hasReader: false, name: "", spec: bare, score: 0, message: "This kind of document has no reader yet." },
    { hasReader: true, name: "  ", spec: bare, score: 0, message: "Name the format." },
    {
      hasReader: true,
      name: "Bank",
      spec: bare,
      score: 0,
      message: "Add a detection phrase or pick the table header.",
    },
    {
      hasReader: true,
      name: "Bank",
      spec: withPhrase,
      score: 0,
      message: "The detection settings don't match this sample.",
    },
    { hasReader: true, name: "Bank", spec: withTable, score: 0.84, message: "" },
    { hasReader: true, name: "Bank", spec: withPhrase, score: 0.5, message: "" },
  ])("$message", (check) => {
    expect(saveBlocker(check)).toBe(check.message);
  });
});

describe("matchText and rowsReadText", () => {
  it.each([
    { spec: withPhrase, score: 0.84, text: "This sample matches the format." },
    { spec: bare, score: 0, text: "Add a phrase or pick the table header so files can be recognised." },
    { spec: withTable, score: 0, text: "This sample doesn't match: a phrase or the header isn't in it." },
  ])("$text", ({ spec, score, text }) => {
    expect(matchText(spec, score)).toBe(text);
  });

  it.each([
    [0, "0 rows read."],
    [1, "1 row read."],
    [10, "10 rows read."],
    [11, "11 rows read, first 10 shown."],
  ])("%d rows", (count, text) => {
    expect(rowsReadText(count)).toBe(text);
  });
});

describe("switching a field's method", () => {
  it.each([
    {
      rule: { how: "after", label: "A/c No." },
      how: "regex",
      after: { how: "regex", pattern: "A/c No\\.\\s*[:\\-]?\\s*(.+)" },
    },
    {
      rule: { how: "right", label: "Due", occurrence: 2 },
      how: "below",
      after: { how: "below", label: "Due", occurrence: 2 },
    },
    {
      rule: { how: "regex", pattern: "x(\\d)", occurrence: 1 },
      how: "after",
      after: { how: "after", label: "", occurrence: 1 },
    },
  ] as const)("$rule.how → $how", ({ rule, how, after }) => {
    expect(switchMethod(rule, how)).toEqual(after);
  });

  it.each([
    { shown: 2, after: { how: "after", label: "Due", occurrence: 1 } },
    { shown: 1, after: { how: "after", label: "Due" } },
    { shown: 0, after: { how: "after", label: "Due" } },
  ])("occurrence shown as $shown", ({ shown, after }) => {
    expect(withOccurrence({ how: "after", label: "Due", occurrence: 4 }, shown)).toEqual(after);
  });
});

describe("showing what the target reads", () => {
  it.each([
    [null, "—"],
    ["", "—"],
    [new Date(Date.UTC(2024, 2, 15)), "2024-03-15"],
    [1234.5, "1234.5"],
    [{ short: true }, '{"short":true}'],
    [{ text: "x".repeat(90) }, `{"text":"${"x".repeat(68)}…`],
  ])("%j as %j", (value, text) => {
    expect(valueText(value)).toBe(text);
  });

  it("shows a record member by member, with lists as tables or runs of text", () => {
    const rows = Array.from({ length: 12 }, (_, at) => ({
      date: `2024-03-${10 + at}`,
      amount: at,
      ...(at === 1 ? { note: "x" } : {}),
    }));
    const view = valueView({ bank: "Sample Bank", rows, tags: ["a", "b"], none: [] });
    expect(view).toEqual({
      kind: "record",
      members: [
        { name: "bank", kind: "text", text: "Sample Bank" },
        {
          name: "rows",
          kind: "list",
          count: 12,
          list: {
            kind: "table",
            columns: ["date", "amount", "note"],
            rows: rows.slice(0, 10).map((row, at) => [row.date, String(at), at === 1 ? "x" : "—"]),
            more: 2,
          },
        },
        { name: "tags", kind: "list", count: 2, list: { kind: "joined", text: "a, b" } },
        { name: "none", kind: "list", count: 0, list: { kind: "none" } },
      ],
    });
  });

  it.each([
    { value: undefined, view: { kind: "nothing" } },
    {
      value: Array.from({ length: 11 }, (_, at) => at),
      view: { kind: "list", list: { kind: "joined", text: "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, …" } },
    },
    { value: "plain", view: { kind: "text", text: "plain" } },
  ])("$value", ({ value, view }) => {
    expect(valueView(value)).toEqual(view);
  });
});
