import { useEffect, useMemo, useState } from "react";
import type { SearchHit } from "../../core/dashboard";
import { Search } from "../../core/methods";
import type { SearchAnswer } from "./filter";
import { hitItems } from "./items";

// Every search makes the core reread the whole profile, so it waits for a pause in typing.
export const SEARCH_DELAY_MS = 120;

/**
 * The core's latest answer, kept with the trimmed text it answers. The caller shows it only
 * while that text is still what is typed, so a slow answer to an older text never shows.
 */
export function usePaletteSearch(profile: string, text: string, currency: string): SearchAnswer | null {
  const [answer, setAnswer] = useState<{ query: string; hits: SearchHit[] } | null>(null);
  const query = text.trim();

  useEffect(() => {
    if (query === "" || profile === "") return;
    // A newer text abandons this call, whether it is still waiting for the pause or already
    // on its way to the core.
    let abandoned = false;
    const timer = setTimeout(() => {
      Search(profile, query).then(
        (hits) => {
          if (!abandoned) setAnswer({ query, hits });
        },
        (err: unknown) => {
          // The list keeps saying "Searching…" until the text changes; there is nothing better to show.
          console.error("Search failed:", err);
        },
      );
    }, SEARCH_DELAY_MS);
    return () => {
      abandoned = true;
      clearTimeout(timer);
    };
  }, [profile, query]);

  return useMemo(
    () => (answer ? { query: answer.query, items: hitItems(answer.hits, currency) } : null),
    [answer, currency],
  );
}
