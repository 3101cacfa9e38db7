import { useEffect, useState } from "react";
import type { ThemeMode } from "../core/types";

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

// On <html> rather than a container so that the page background and native controls
// (scrollbars, form fields) follow the theme too.
export function useDocumentTheme(theme: Theme): void {
  useEffect(() => {
    const root = document.documentElement;
    root.dataset.theme = theme;
    root.style.colorScheme = theme;
  }, [theme]);
}
