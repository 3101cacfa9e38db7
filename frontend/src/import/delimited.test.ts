import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { readDelimitedText, sniffDelimiter } from "./delimited";
import { prototypeSnapshot } from "./testing/files";

describe("sniffDelimiter", () => {
  it.each([
    { first: "a;b;c\n1,2", expected: ";" },
    { first: "a,b;c", expected: "," },
    { first: "a\tb\tc,d", expected: "\t" },
    { first: "plain", expected: "," },
    { first: '"x;y;z",b\r\n', expected: ";" },
  ])("$first → $expected", ({ first, expected }) => {
    expect(sniffDelimiter(first)).toBe(expected);
  });
});

describe("readDelimitedText", () => {
  it.each([
    {
      case: "semicolons sniffed",
      text: "a;b;c\n1;2;3",
      rows: [
        ["a", "b", "c"],
        ["1", "2", "3"],
      ],
    },
    { case: "doubled quotes inside quotes", text: 'x,"say ""hi"""', rows: [["x", 'say "hi"']] },
    { case: "a quote inside an unquoted field", text: 'ab"c,d', rows: [['ab"c', "d"]] },
    { case: "line breaks inside quotes", text: '"two\r\nlines",z', rows: [["two\r\nlines", "z"]] },
    { case: "text after a closing quote", text: '"ab"cd,e', rows: [["abcd", "e"]] },
    {
      case: "last row without a line break",
      text: "a,b\n1,2",
      rows: [
        ["a", "b"],
        ["1", "2"],
      ],
    },
    {
      case: "CR, LF and CRLF breaks; blank lines dropped",
      text: "a\r\rb\n\n c \r\n,\n",
      rows: [["a"], ["b"], [" c "]],
    },
    { case: "byte-order mark removed", text: "\uFEFFa,b", rows: [["a", "b"]] },
    { case: "empty fields kept, cells untrimmed", text: " a ,,b", rows: [[" a ", "", "b"]] },
    { case: "an unterminated quote runs to the end", text: 'a,"b\nc', rows: [["a", "b\nc"]] },
  ])("$case", ({ text, rows }) => {
    expect(readDelimitedText(text)).toEqual(rows);
  });

  it("uses the given delimiter (tab for .tsv) even when another splits more", () => {
    expect(readDelimitedText("a,b,c\td", "\t")).toEqual([["a,b,c", "d"]]);
  });

  it("never throws, always gives rows of text, and leaves the built-in prototypes alone", () => {
    const before = prototypeSnapshot();
    const pieces = fc.constantFrom('"', ",", ";", "\t", "\r", "\n", "\uFEFF", "__proto__", "constructor", "a", " ");
    fc.assert(
      fc.property(
        fc.array(fc.oneof(pieces, fc.string()), { maxLength: 60 }).map((parts) => parts.join("")),
        (text) => {
          const rows = readDelimitedText(text);
          expect(rows.every((row) => row.every((cell) => typeof cell === "string"))).toBe(true);
          expect(rows.every((row) => row.some((cell) => cell.trim() !== ""))).toBe(true);
        },
      ),
      { numRuns: 500 },
    );
    expect(prototypeSnapshot()).toBe(before);
  });
});
