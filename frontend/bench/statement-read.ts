// How fast a long statement is read end to end, under Node:
//
//   npm --prefix frontend run bench:statement -- [--rows N] [--runs N] [--out FILE.pdf]
//
// Generates a bank statement of about N rows (3,600 by default, some 165 pages) in one of the
// generated layouts, writes it as a PDF, then reads it RUNS times (3) with the page's PDF reader
// and parses it with the statement reader, printing each step's time. When `pdftotext`
// (poppler-utils) is on the PATH, the same file is read with `pdftotext -layout` for comparison.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { compareReading } from "../scripts/statement-fixtures/random/compare";
import { longStatement } from "../scripts/statement-fixtures/random/compose";
import { writePdf } from "../scripts/statement-fixtures/pdf";
import { parseStatement } from "../src/import/parsers/statement";
import { readPdfLines } from "../src/import/pdf";

function option(name: string, fallback: number): number {
  const at = process.argv.indexOf(`--${name}`);
  if (at < 0) return fallback;
  const value = Number(process.argv[at + 1]);
  if (!Number.isInteger(value) || value < 1) throw new Error(`--${name} takes a whole number`);
  return value;
}

const rows = option("rows", 3600);
const runs = option("runs", 3);
const statement = longStatement(2, rows);
const bytes = writePdf(statement.pages);
const outAt = process.argv.indexOf("--out");
const folder = mkdtempSync(join(tmpdir(), "coffrely-statement-bench-"));
const file = outAt >= 0 ? process.argv[outAt + 1]! : join(folder, "statement.pdf");
writeFileSync(file, bytes);
const pages = statement.pages.length;
console.log(
  `statement: ${statement.truth.transactions.length} rows on ${pages} pages, ${(bytes.length / 1024).toFixed(0)} KiB (${statement.features})`,
);

const totals: number[] = [];
for (let run = 1; run <= runs; run++) {
  const started = performance.now();
  const lines = await readPdfLines(bytes);
  const read = performance.now();
  const parse = parseStatement({ type: "pdf", lines });
  const done = performance.now();
  totals.push((done - started) / 1000);
  const { rowsRight } = compareReading(parse, statement.truth);
  const right = `${rowsRight} of ${statement.truth.transactions.length} rows read exactly`;
  console.log(
    `run ${run}: readPdfLines ${((read - started) / 1000).toFixed(2)} s + parseStatement ${((done - read) / 1000).toFixed(2)} s = ${((done - started) / 1000).toFixed(2)} s (${right})`,
  );
}
const sorted = [...totals].sort((a, b) => a - b);
console.log(
  `statement read and parsed: best ${sorted[0]!.toFixed(2)} s, median ${sorted[Math.floor(sorted.length / 2)]!.toFixed(2)} s`,
);

const started = performance.now();
const poppler = spawnSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8", maxBuffer: 1 << 28 });
if (poppler.error) console.log("pdftotext: not installed (Debian package poppler-utils); no comparison");
else console.log(`pdftotext -layout: ${((performance.now() - started) / 1000).toFixed(2)} s`);
rmSync(folder, { recursive: true, force: true });
