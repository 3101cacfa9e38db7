// The page keeps only its tab and the sidebar's state in local storage. Storage may be full or
// switched off; the page then simply forgets between runs.
export const TAB_KEY = "coffrely.currentTab";
export const SIDEBAR_KEY = "coffrely.sidebarCollapsed";

export function readStored(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // Ignored on purpose: losing the remembered tab is harmless.
  }
}
