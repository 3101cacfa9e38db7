import { describe, expect, it } from "vitest";
import { effectiveTheme, isThemeMode } from "./theme";

describe("effectiveTheme", () => {
  it.each([
    { mode: "system", systemDark: true, expected: "dark" },
    { mode: "system", systemDark: false, expected: "light" },
    { mode: "light", systemDark: true, expected: "light" },
    { mode: "dark", systemDark: false, expected: "dark" },
  ] as const)("$mode with a dark system: $systemDark → $expected", ({ mode, systemDark, expected }) => {
    expect(effectiveTheme(mode, systemDark)).toBe(expected);
  });
});

describe("isThemeMode", () => {
  it.each([
    { value: "dark", expected: true },
    { value: "system", expected: true },
    { value: "", expected: false },
    { value: "Dark", expected: false },
  ])("'$value' → $expected", ({ value, expected }) => {
    expect(isThemeMode(value)).toBe(expected);
  });
});
