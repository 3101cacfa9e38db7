import { useCallback, useEffect, useState } from "react";
import { errorText } from "../format";
import type { Summary } from "../core/dashboard";
import { GetDashboardSummary } from "../core/methods";

export interface SummaryState {
  summary: Summary | null;
  error: string;
  /** No summary and no error yet. */
  loading: boolean;
  retry: () => void;
}

interface Held {
  profile: string;
  summary: Summary | null;
  error: string;
}

// The root holds one profile's summary at a time. It is asked for again on every tab change,
// so coming back to the Dashboard (or glancing at the bell) shows what the other screens just
// changed. A failed reload keeps the figures already on screen rather than blanking them.
export function useDashboardSummary(profile: string, tab: string): SummaryState {
  const [held, setHeld] = useState<Held>({ profile, summary: null, error: "" });
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    if (profile === "") return;
    // A newer request (another profile, tab or retry) makes this one's answer stale; an
    // answer for a profile no longer shown must never land on the current one.
    let superseded = false;
    GetDashboardSummary(profile).then(
      (summary) => {
        if (!superseded) setHeld({ profile, summary, error: "" });
      },
      (err: unknown) => {
        console.error("Failed to load dashboard summary:", err);
        if (superseded) return;
        const error = errorText(err) || "Unknown error";
        setHeld((prev) => ({ profile, summary: prev.profile === profile ? prev.summary : null, error }));
      },
    );
    return () => {
      superseded = true;
    };
  }, [profile, tab, attempt]);

  const retry = useCallback(() => {
    setHeld((prev) => (prev.profile === profile ? { ...prev, error: "" } : prev));
    setAttempt((n) => n + 1);
  }, [profile]);

  // What is held for another profile is discarded the moment the profile changes, before the
  // new answer arrives.
  const summary = held.profile === profile ? held.summary : null;
  const error = held.profile === profile ? held.error : "";
  return { summary, error, loading: summary === null && error === "", retry };
}
