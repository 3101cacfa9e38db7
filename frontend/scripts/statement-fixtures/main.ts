// Writes the statement fixtures and their truths into src/import/fixtures/statements/.
//   cd frontend && npx tsx scripts/statement-fixtures/main.ts
// Deterministic: every random choice comes from a fixed seed, so a run rewrites the same bytes.
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { axisTwoLineHeader, hdfcSavings, iciciSerial, sbiNewestFirst } from "./banks";
import { hdfcCard, sbiCard } from "./cards";
import { federalCsv, yesXlsx } from "./exports";
import { pnbLarge } from "./large";
import { kotakSuffix, paytmSigned } from "./signed";
import type { Doc } from "./truth";

const out = join(dirname(fileURLToPath(import.meta.url)), "../../src/import/fixtures/statements");

async function main() {
  const makers: (() => Doc | Promise<Doc>)[] = [
    hdfcSavings,
    sbiNewestFirst,
    iciciSerial,
    axisTwoLineHeader,
    kotakSuffix,
    paytmSigned,
    sbiCard,
    hdfcCard,
    federalCsv,
    yesXlsx,
    pnbLarge,
  ];
  mkdirSync(out, { recursive: true });
  const names: string[] = [];
  for (const make of makers) {
    const doc = await make();
    writeFileSync(join(out, doc.file), doc.bytes);
    const stem = doc.file.replace(/\.[^.]+$/, "");
    writeFileSync(join(out, `${stem}.truth.json`), `${JSON.stringify(doc.truth, null, 2)}\n`);
    names.push(doc.file);
    console.log(`${doc.file}: ${doc.truth.transactions.length} transactions`);
  }
  writeFileSync(join(out, "manifest.json"), `${JSON.stringify(names, null, 2)}\n`);
}

await main();
