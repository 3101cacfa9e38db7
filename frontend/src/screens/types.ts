// What the root hands every screen. Screens never choose the profile, the theme or the tab
// themselves; they ask the root through these callbacks.
import type { Theme } from "../shell/theme";

export type TabId = "dashboard" | "account" | "income" | "investment" | "expense" | "mapper" | "vault" | "taxes";

/** A quick action asked of a screen, "tab:action"; `at` tells two requests of the same action apart. */
export interface PendingAction {
  id: string;
  at: number;
}

export interface ScreenProps {
  /** The effective theme, "light" or "dark". */
  theme: Theme;
  /** One of the six accent ids. */
  accent: string;
  /** "INR", "EUR" or "USD". */
  currency: string;
  /** The current profile's name; empty when there is none (load nothing then). */
  profile: string;
  /** The quick action waiting for this screen, if any. */
  pendingAction: PendingAction | null;
  /** The screen calls this once it has performed the pending action. */
  onActionDone: () => void;
  /** Opens another tab (clears any pending action). */
  navigate: (tab: TabId) => void;
}
