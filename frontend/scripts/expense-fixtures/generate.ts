// Writes the expense import fixtures and their ground truth into src/import/fixtures/expenses/.
// The output is committed; run this again only to change a fixture. Deterministic: the same
// files come out on every run.
//
//   npx tsx scripts/expense-fixtures/generate.ts            the fixtures
//   npx tsx scripts/expense-fixtures/generate.ts --large OUT.xlsx [ROWS]
//                                                           a large plain table (20,000 rows)
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Truth } from "./common";
import { largeWorkbook, monthlyWorkbook } from "./monthly";
import { bankTsv, paymentsCsv, recordsJson, recordsXml } from "./records";

const OUT = join(dirname(fileURLToPath(import.meta.url)), "../../src/import/fixtures/expenses");

function write(name: string, content: string | Uint8Array, truth?: Truth): void {
  writeFileSync(join(OUT, name), content);
  if (truth) writeFileSync(join(OUT, `${name}.truth.json`), `${JSON.stringify(truth, null, 2)}\n`);
}

async function main(args: string[]): Promise<void> {
  if (args[0] === "--large") {
    const [, out, rows = "20000"] = args;
    if (!out || !/^\d+$/.test(rows)) throw new Error("usage: generate.ts --large OUT.xlsx [ROWS]");
    writeFileSync(out, await largeWorkbook(Number(rows)));
    return;
  }
  mkdirSync(OUT, { recursive: true });
  const monthly = await monthlyWorkbook("expensenote-monthly.xlsx");
  write(monthly.truth.file, monthly.bytes, monthly.truth);
  const texts = [
    ["payments.csv", paymentsCsv],
    ["bank.tsv", bankTsv],
    ["backup.json", recordsJson],
    ["backup.xml", recordsXml],
  ] as const;
  for (const [name, make] of texts) {
    const { text, truth } = make(name);
    write(name, text, truth);
  }
}

main(process.argv.slice(2)).catch((err: unknown) => {
  process.stderr.write(`${err instanceof Error ? err.message : String(err)}\n`);
  process.exitCode = 1;
});
