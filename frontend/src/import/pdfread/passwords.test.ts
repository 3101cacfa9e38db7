import { describe, expect, it } from "vitest";
import { aesPasswordBytes, passwordCandidates, pdfDocEncode, saslPrep } from "./passwords";

describe("saslPrep", () => {
  it.each([
    { typed: "open-sesame", prepared: "open-sesame" },
    { typed: "Cre\u0300me", prepared: "Crème" },
    { typed: "№5 ｆｕｌｌ", prepared: "No5 full" },
    { typed: "a\u00a0b\u3000c", prepared: "a b c" },
    { typed: "pass\u00adword\u200b", prepared: "password" },
  ])("$typed becomes $prepared", ({ typed, prepared }) => {
    expect(saslPrep(typed)).toBe(prepared);
  });
});

describe("pdfDocEncode", () => {
  it.each([
    { typed: "€uro–Kasse", bytes: [0xa0, 0x75, 0x72, 0x6f, 0x85, 0x4b, 0x61, 0x73, 0x73, 0x65] },
    { typed: "Café “ok”", bytes: [0x43, 0x61, 0x66, 0xe9, 0x20, 0x8d, 0x6f, 0x6b, 0x8e] },
    { typed: "Cafe\u0301", bytes: [0x43, 0x61, 0x66, 0xe9] },
  ])("writes $typed in PDFDocEncoding", ({ typed, bytes }) => {
    expect(Array.from(pdfDocEncode(typed)!)).toEqual(bytes);
  });

  it.each(["中文", "a\u00adb", "\u0080"])("has no code for %j", (typed) => {
    expect(pdfDocEncode(typed)).toBeUndefined();
  });
});

describe("aesPasswordBytes", () => {
  it("cuts the UTF-8 form at 127 bytes, even inside a character", () => {
    const bytes = aesPasswordBytes("€".repeat(50));
    expect(bytes.length).toBe(127);
    expect(Array.from(bytes.subarray(123))).toEqual([0xe2, 0x82, 0xac, 0xe2]);
  });
});

describe("passwordCandidates", () => {
  it("tries an ASCII password once, as it is", () => {
    expect(passwordCandidates("open-sesame")).toEqual(["open-sesame"]);
  });

  it.each([
    {
      typed: "€uro–Kasse",
      candidates: ["€uro–Kasse", "\u00a0uro\u0085Kasse", "\u00e2\u0082\u00acuro\u00e2\u0080\u0093Kasse"],
    },
    // № has no PDFDocEncoding code; the text as typed differs from its prepared form.
    { typed: "Cafe\u0301 №5", candidates: ["Café No5", "Caf\u00c3\u00a9 No5", "Cafe\u0301 №5"] },
  ])("tries $typed as prepared text, then as bytes for each handler, then as typed", ({ typed, candidates }) => {
    expect(passwordCandidates(typed)).toEqual(candidates);
  });
});
