// The six accents and their colours in each theme. The root writes the chosen one into CSS
// variables on the document, so every screen, dialog and portal picks it up the same way.
import type { Theme } from "./theme";

export interface AccentColours {
  solid: string;
  solidHover: string;
  gradientFrom: string;
  gradientTo: string;
  pastelBg: string;
  pastelText: string;
  hoverText: string;
  tintBg: string;
  tintBorder: string;
}

export interface Accent {
  id: string;
  label: string;
  swatch: string;
  dark: AccentColours;
  light: AccentColours;
}

type Row = [string, string, string, string, string, string, string, string, string];

function colours([
  solid,
  solidHover,
  gradientFrom,
  gradientTo,
  pastelBg,
  pastelText,
  hoverText,
  tintBg,
  tintBorder,
]: Row): AccentColours {
  return { solid, solidHover, gradientFrom, gradientTo, pastelBg, pastelText, hoverText, tintBg, tintBorder };
}

const accent = (id: string, label: string, swatch: string, dark: Row, light: Row): Accent => ({
  id,
  label,
  swatch,
  dark: colours(dark),
  light: colours(light),
});

export const ACCENTS: readonly Accent[] = [
  accent(
    "green",
    "Green",
    "#10b981",
    ["#10b981", "#059669", "#10b981", "#34d399", "#052e1c", "#6ee7b7", "#a7f3d0", "#052e1c", "#065f46"],
    ["#059669", "#047857", "#059669", "#10b981", "#d1fae5", "#065f46", "#047857", "#ecfdf5", "#a7f3d0"],
  ),
  accent(
    "violet",
    "Violet",
    "#6366f1",
    ["#6366f1", "#4f46e5", "#6366f1", "#818cf8", "#1e1b4b", "#a5b4fc", "#c7d2fe", "#1e1b4b", "#3730a3"],
    ["#4f46e5", "#4338ca", "#4f46e5", "#6366f1", "#e0e7ff", "#3730a3", "#4338ca", "#eef2ff", "#c7d2fe"],
  ),
  accent(
    "orange",
    "Orange",
    "#f97316",
    ["#f97316", "#ea580c", "#f97316", "#fb923c", "#431407", "#fdba74", "#fed7aa", "#431407", "#9a3412"],
    ["#ea580c", "#c2410c", "#ea580c", "#f97316", "#ffedd5", "#7c2d12", "#c2410c", "#fff7ed", "#fed7aa"],
  ),
  accent(
    "blue",
    "Blue",
    "#3b82f6",
    ["#3b82f6", "#2563eb", "#3b82f6", "#60a5fa", "#172554", "#93c5fd", "#bfdbfe", "#172554", "#1e40af"],
    ["#2563eb", "#1d4ed8", "#2563eb", "#3b82f6", "#dbeafe", "#1e40af", "#1d4ed8", "#eff6ff", "#bfdbfe"],
  ),
  accent(
    "pink",
    "Pink",
    "#ec4899",
    ["#ec4899", "#db2777", "#ec4899", "#f472b6", "#500724", "#f9a8d4", "#fbcfe8", "#500724", "#9d174d"],
    ["#db2777", "#be185d", "#db2777", "#ec4899", "#fce7f3", "#9d174d", "#be185d", "#fdf2f8", "#fbcfe8"],
  ),
  accent(
    "cyan",
    "Cyan",
    "#06b6d4",
    ["#06b6d4", "#0891b2", "#06b6d4", "#22d3ee", "#083344", "#67e8f9", "#a5f3fc", "#083344", "#155e75"],
    ["#0891b2", "#0e7490", "#0891b2", "#06b6d4", "#cffafe", "#155e75", "#0e7490", "#ecfeff", "#a5f3fc"],
  ),
];

export const DEFAULT_ACCENT = "green";

export function isAccentId(value: string): boolean {
  return ACCENTS.some((known) => known.id === value);
}

export function accentById(id: string): Accent {
  return ACCENTS.find((known) => known.id === id) ?? ACCENTS[0]!;
}

/** The CSS variables an accent sets in a theme; the header's tint is see-through in the dark. */
export function accentVariables(id: string, theme: Theme): Record<string, string> {
  const c = accentById(id)[theme];
  const dark = theme === "dark";
  return {
    "--accent-solid": c.solid,
    "--accent-solid-hover": c.solidHover,
    "--accent-gradient-from": c.gradientFrom,
    "--accent-gradient-to": c.gradientTo,
    "--accent-pastel-bg": c.pastelBg,
    "--accent-pastel-text": c.pastelText,
    "--accent-hover-text": c.hoverText,
    "--accent-tint-bg": c.tintBg,
    "--accent-tint-border": c.tintBorder,
    "--header-bg": dark ? `${c.tintBg}4d` : c.tintBg,
    "--header-line": dark ? `${c.tintBorder}66` : c.tintBorder,
  };
}
