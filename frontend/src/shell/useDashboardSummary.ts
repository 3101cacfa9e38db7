import { useCallback, useState } from "react";
import type { Summary } from "../core/dashboard";
import { GetDashboardSummary } from "../core/methods";
import { useCoreData } from "../ui";

export interface SummaryState {
  summary: Summary | null;
  error: string;
  /** No summary and no error yet. */
  loading: boolean;
  retry: () => void;
}

// The root holds one profile's summary at a time. It is asked for again on every tab change,
// so coming back to the Dashboard (or glancing at the bell) shows what the other screens just
// changed. A failed reload keeps the figures already on screen rather than blanking them, and
// what is held for another profile is never shown for this one.
export function useDashboardSummary(profile: string, tab: string): SummaryState {
  const [attempt, setAttempt] = useState(0);
  const { data, error, loading } = useCoreData(profile === "" ? null : profile, () => GetDashboardSummary(profile), {
    failureLead: "Failed to load dashboard summary:",
    reloadOn: [tab, attempt],
  });
  const retry = useCallback(() => setAttempt((n) => n + 1), []);
  // While a new answer is on its way (a retry, say) the wait shows rather than the old failure.
  const shownError = loading ? "" : error;
  return { summary: data, error: shownError, loading: data === null && shownError === "", retry };
}
