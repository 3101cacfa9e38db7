// The part of a regular-expression locator that may run for a long time. It lives in plain
// JavaScript so that the page's sandbox worker and Node's worker thread load the very same
// code; nothing else runs user patterns.

/** The user's flags reduced to the ones that change a single search: i, m, s and u. */
export function reduceFlags(flags) {
  if (!flags) return "i";
  let kept = "";
  for (const flag of "imsu") if (flags.includes(flag)) kept += flag;
  return kept;
}

/**
 * The value of match number `occurrence` (from 0): its first capture group, else the whole
 * match, trimmed. "" when the pattern does not compile or matches fewer times.
 */
export function regexValue(text, pattern, flags, occurrence) {
  const reduced = reduceFlags(flags);
  let search;
  try {
    search = new RegExp(pattern, reduced + "g");
  } catch {
    return "";
  }
  const unicode = reduced.includes("u");
  let seen = 0;
  for (let match = search.exec(text); match !== null; match = search.exec(text)) {
    if (match[0] === "") {
      // An empty match would be found again at the same place.
      const code = text.charCodeAt(search.lastIndex);
      search.lastIndex += unicode && code >= 0xd800 && code <= 0xdbff ? 2 : 1;
    }
    if (seen === occurrence) return (match[1] ?? match[0]).trim();
    seen++;
  }
  return "";
}

/** Answers one sandbox request: { id, text, pattern, flags, occurrence } → { id, value }. */
export function answerRegexJob(job) {
  return { id: job.id, value: regexValue(job.text, job.pattern, job.flags, job.occurrence) };
}
