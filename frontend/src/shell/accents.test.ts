import { describe, expect, it } from "vitest";
import { accentVariables, isAccentId } from "./accents";

describe("accentVariables", () => {
  it.each([
    { accent: "blue", theme: "dark", solid: "#3b82f6", pastelText: "#93c5fd", header: "#1725544d", line: "#1e40af66" },
    { accent: "blue", theme: "light", solid: "#2563eb", pastelText: "#1e40af", header: "#eff6ff", line: "#bfdbfe" },
    { accent: "orange", theme: "light", solid: "#ea580c", pastelText: "#7c2d12", header: "#fff7ed", line: "#fed7aa" },
    // An accent id the page does not know falls back to green rather than leaving holes.
    { accent: "teal", theme: "dark", solid: "#10b981", pastelText: "#6ee7b7", header: "#052e1c4d", line: "#065f4666" },
  ] as const)("$accent in $theme", ({ accent, theme, solid, pastelText, header, line }) => {
    const vars = accentVariables(accent, theme);
    expect(vars["--accent-solid"]).toBe(solid);
    expect(vars["--accent-pastel-text"]).toBe(pastelText);
    expect(vars["--header-bg"]).toBe(header);
    expect(vars["--header-line"]).toBe(line);
  });

  it("knows exactly the six accents", () => {
    expect(["green", "violet", "orange", "blue", "pink", "cyan"].every(isAccentId)).toBe(true);
    expect(isAccentId("")).toBe(false);
    expect(isAccentId("Green")).toBe(false);
  });
});
