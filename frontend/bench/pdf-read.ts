// How fast the PDF reader turns a long statement into lines, under Node:
//
//   npm --prefix frontend run bench -- [--pages N] [--runs N] [--out FILE.pdf]
//
// Writes a text statement of N pages (200 by default; kept as FILE.pdf when asked), reads it
// RUNS times (3) with the page's own reader and prints pages per second of each run; the first
// run also loads pdf.js. When `pdftotext` (poppler-utils) is on the PATH, the same file is
// also read with `pdftotext -layout` for comparison. bench/pdf-read-page.ts does the same in
// the page.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { statementPdf } from "../scripts/pdf-fixtures/statement";
import { readPdfLines } from "../src/import/pdf";

function option(name: string, fallback: number): number {
  const at = process.argv.indexOf(`--${name}`);
  if (at < 0) return fallback;
  const value = Number(process.argv[at + 1]);
  if (!Number.isInteger(value) || value < 1) throw new Error(`--${name} takes a whole number`);
  return value;
}

const pages = option("pages", 200);
const runs = option("runs", 3);
const bytes = statementPdf(pages);
const outAt = process.argv.indexOf("--out");
const folder = mkdtempSync(join(tmpdir(), "coffrely-pdf-bench-"));
const file = outAt >= 0 ? process.argv[outAt + 1]! : join(folder, "statement.pdf");
writeFileSync(file, bytes);
console.log(`statement: ${pages} pages, ${(bytes.length / 1024).toFixed(0)} KiB`);

const rates: number[] = [];
for (let run = 1; run <= runs; run++) {
  const started = performance.now();
  const cpu = process.cpuUsage();
  const lines = await readPdfLines(bytes);
  const seconds = (performance.now() - started) / 1000;
  // Processor time too: on a busy machine it says more than the clock does.
  const used = process.cpuUsage(cpu);
  const cpuSeconds = (used.user + used.system) / 1e6;
  rates.push(pages / seconds);
  console.log(
    `readPdfLines run ${run}: ${lines.length} lines in ${seconds.toFixed(2)} s (${cpuSeconds.toFixed(2)} s of processor), ${(pages / seconds).toFixed(0)} pages/s`,
  );
}
const sorted = [...rates].sort((a, b) => a - b);
const median = sorted[Math.floor(sorted.length / 2)]!;
console.log(`readPdfLines: best ${sorted[sorted.length - 1]!.toFixed(0)} pages/s, median ${median.toFixed(0)} pages/s`);

const started = performance.now();
const poppler = spawnSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8", maxBuffer: 1 << 28 });
if (poppler.error) {
  console.log("pdftotext: not installed (Debian package poppler-utils); no comparison");
} else {
  const seconds = (performance.now() - started) / 1000;
  console.log(`pdftotext -layout: ${seconds.toFixed(2)} s, ${(pages / seconds).toFixed(0)} pages/s`);
}
rmSync(folder, { recursive: true, force: true });
