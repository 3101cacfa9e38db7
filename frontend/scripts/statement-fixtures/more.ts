// Writes the second set of statement fixtures (layouts the first set does not show) and their
// truths into src/import/fixtures/statements/, listed in manifest-more.json.
//   cd frontend && npx tsx scripts/statement-fixtures/more.ts
// Deterministic, like main.ts: every random choice comes from a fixed seed.
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { overdraft, transferUpi, wholeRupees, zeroFilled } from "./more-banks";
import { cardAddOn } from "./more-card";
import { centredRemarks, longReference } from "./more-centred";
import { capitalsCsv, spacedXlsx } from "./more-sheets";
import type { Doc } from "./truth";

const out = join(dirname(fileURLToPath(import.meta.url)), "../../src/import/fixtures/statements");

async function main() {
  const makers: (() => Doc | Promise<Doc>)[] = [
    centredRemarks,
    longReference,
    wholeRupees,
    zeroFilled,
    transferUpi,
    overdraft,
    cardAddOn,
    spacedXlsx,
    capitalsCsv,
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
  writeFileSync(join(out, "manifest-more.json"), `${JSON.stringify(names, null, 2)}\n`);
}

await main();
