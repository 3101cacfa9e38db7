// Preview mode: the page opened with ?mock=true runs on built-in sample records and never
// reaches the core. It is read once; the address does not change while the page lives.
let cached: boolean | undefined;

export function isSampleMode(): boolean {
  if (cached === undefined) {
    cached = typeof window !== "undefined" && new URLSearchParams(window.location.search).get("mock") === "true";
  }
  return cached;
}
