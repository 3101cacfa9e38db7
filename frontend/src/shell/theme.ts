import { useEffect, useState } from "react";
import type { ThemeMode } from "../core/types";
import { accentVariables } from "./accents";

export type Theme = "light" | "dark";

const THEME_MODES: readonly string[] = ["system", "light", "dark"] satisfies ThemeMode[];

export function isThemeMode(value: string): value is ThemeMode {
  return THEME_MODES.includes(value);
}

export function effectiveTheme(mode: ThemeMode, systemPrefersDark: boolean): Theme {
  if (mode === "system") return systemPrefersDark ? "dark" : "light";
  return mode;
}

const DARK_QUERY = "(prefers-color-scheme: dark)";

// Follows the operating system's preference live, so "system" flips with it while the page is open.
export function useSystemPrefersDark(): boolean {
  const [prefersDark, setPrefersDark] = useState(() => window.matchMedia(DARK_QUERY).matches);
  useEffect(() => {
    const query = window.matchMedia(DARK_QUERY);
    const onChange = (event: MediaQueryListEvent) => setPrefersDark(event.matches);
    setPrefersDark(query.matches);
    query.addEventListener("change", onChange);
    return () => query.removeEventListener("change", onChange);
  }, []);
  return prefersDark;
}

// On <html> rather than each screen's container so that the page background, native controls
// (scrollbars, form fields) and dialogs drawn outside the screens follow the theme too.
export function useDocumentTheme(theme: Theme, accent: string): void {
  useEffect(() => {
    const root = document.documentElement;
    root.dataset.theme = theme;
    root.style.colorScheme = theme;
    for (const [name, value] of Object.entries(accentVariables(accent, theme))) root.style.setProperty(name, value);
  }, [theme, accent]);
}
