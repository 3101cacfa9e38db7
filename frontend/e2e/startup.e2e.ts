// How soon a new user's browser shows the page, and how the page's files travel: compressed
// once, and revalidated rather than fetched again on a later visit. The time is printed for the
// record, never compared with a bound: the benchmarks own speed.
import type { Page } from "@playwright/test";
import { expect, test } from "./coffrely";

// Runs before any page script: notes the moment the profile's name first shows, counted from
// the navigation's start (performance.now() is zero there).
async function watchForProfileName(page: Page, name: string): Promise<void> {
  await page.addInitScript((wanted) => {
    const marks = window as unknown as { profileShownAt?: number };
    const observer = new MutationObserver(() => {
      const shown = document.querySelector('[data-testid="current-profile"]');
      if (shown?.textContent === wanted) {
        marks.profileShownAt = performance.now();
        observer.disconnect();
      }
    });
    observer.observe(document, { childList: true, subtree: true, characterData: true });
  }, name);
}

async function profileShownAt(page: Page): Promise<number> {
  await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  return page.evaluate(() => (window as unknown as { profileShownAt?: number }).profileShownAt ?? Number.NaN);
}

function record(label: string, ms: number): void {
  const text = `${ms.toFixed(0)} ms`;
  test.info().annotations.push({ type: label, description: text });
  console.log(`${label}: ${text}`);
}

test.describe("start-up in local web mode", () => {
  test("shows Guest to a new browser, then revalidates the page's files on the next visit", async ({
    coffrely,
    page,
  }) => {
    await watchForProfileName(page, "Guest");
    const firstLoad: { url: string; status: number; encoding: string | undefined; etag: string | undefined }[] = [];
    page.on("response", (response) => {
      const headers = response.headers();
      firstLoad.push({
        url: response.url(),
        status: response.status(),
        encoding: headers["content-encoding"],
        etag: headers["etag"],
      });
    });

    await page.goto(coffrely.address);
    const firstShown = await profileShownAt(page);
    expect(firstShown).toBeGreaterThan(0);
    record("first visit: navigation start to Guest shown", firstShown);

    // The page's own script is the bulk of the first download.
    const script = firstLoad.find((r) => new URL(r.url).pathname === "/assets/index.js");
    expect(script).toMatchObject({ status: 200, encoding: expect.stringMatching(/^(br|gzip)$/) });
    expect(script?.etag).toMatch(/^"[^"]+"$/);

    // A second visit asks again (the files' names carry no version) and is told nothing changed.
    firstLoad.length = 0;
    await page.goto(coffrely.origin);
    const secondShown = await profileShownAt(page);
    record("second visit: navigation start to Guest shown", secondShown);
    const again = firstLoad.find((r) => new URL(r.url).pathname === "/assets/index.js");
    expect(again?.status).toBe(304);
  });

  test("answers a cheap call on a connection it keeps open", async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    const rounds = await page.evaluate(async () => {
      const app = (window as unknown as { go: { app: { App: Record<string, (...a: unknown[]) => Promise<unknown>> } } })
        .go.app.App;
      const times: number[] = [];
      const answers = new Set<unknown>();
      for (let i = 0; i < 50; i++) {
        const start = performance.now();
        answers.add(await app.Greet!("x"));
        times.push(performance.now() - start);
      }
      return { times, answers: [...answers] };
    });
    expect(rounds.answers).toHaveLength(1);
    const sorted = [...rounds.times].sort((a, b) => a - b);
    record("Greet round trip from the page, median of 50", sorted[Math.floor(sorted.length / 2)]!);
  });
});
