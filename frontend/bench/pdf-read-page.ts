// How fast the PDF reader runs in the page: the same statement as pdf-read.ts, read by the
// page's own code in Debian's Chromium, served by the Vite dev server (so with pdf.js's modern
// build and its worker, as the built page has them).
//
//   cd frontend && npx tsx bench/pdf-read-page.ts [--pages N] [--runs N] [--legacy]
//
// --legacy serves pdf.js's legacy build instead, for comparison.
import { createServer as createNetServer } from "node:net";
import { chromium } from "@playwright/test";
import { createServer } from "vite";
import { statementPdf } from "../scripts/pdf-fixtures/statement";

function option(name: string, fallback: number): number {
  const at = process.argv.indexOf(`--${name}`);
  if (at < 0) return fallback;
  const value = Number(process.argv[at + 1]);
  if (!Number.isInteger(value) || value < 1) throw new Error(`--${name} takes a whole number`);
  return value;
}

const pages = option("pages", 200);
const runs = option("runs", 3);
const legacy = process.argv.includes("--legacy");
// The "test" mode leaves the loader as Node has it: the legacy build.
// A free port of our own: the dev server's default may be taken by a developer's.
const port = await new Promise<number>((resolve) => {
  const probe = createNetServer().listen(0, "127.0.0.1", () => {
    const { port } = probe.address() as { port: number };
    probe.close(() => resolve(port));
  });
});
// No dependency pre-bundling and no hot reload: either would reload the page mid-run.
const server = await createServer({
  mode: legacy ? "test" : "development",
  logLevel: "error",
  server: { host: "127.0.0.1", port, strictPort: true, hmr: false },
  optimizeDeps: { noDiscovery: true, include: [] },
});
await server.listen();
const origin = server.resolvedUrls!.local[0]!;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu"],
});
try {
  const page = await browser.newPage();
  // Any page of the server's origin will do to import the reader from; this one runs nothing.
  await page.goto(`${origin}@vite/env`, { timeout: 120_000 });
  const base64 = Buffer.from(statementPdf(pages)).toString("base64");
  console.log(`statement: ${pages} pages; pdf.js ${legacy ? "legacy" : "modern"} build in ${await browser.version()}`);
  const seconds = await page.evaluate(
    async ({ base64, runs }) => {
      const { readPdfLines } = (await import("/src/import/pdf.ts" as string)) as typeof import("../src/import/pdf");
      const bytes = Uint8Array.from(atob(base64), (char) => char.charCodeAt(0));
      const times: number[] = [];
      for (let run = 0; run < runs; run++) {
        const started = performance.now();
        await readPdfLines(bytes);
        times.push((performance.now() - started) / 1000);
      }
      return times;
    },
    { base64, runs },
  );
  seconds.forEach((time, run) =>
    console.log(`readPdfLines run ${run + 1}: ${time.toFixed(2)} s, ${(pages / time).toFixed(0)} pages/s`),
  );
  console.log(`readPdfLines: best ${(pages / Math.min(...seconds)).toFixed(0)} pages/s`);
} finally {
  await browser.close();
  await server.close();
}
