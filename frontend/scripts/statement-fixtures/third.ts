// Writes the third set of statement fixtures (layouts neither earlier set shows) and their
// truths into src/import/fixtures/statements/, listed in manifest-third.json.
//   cd frontend && npx tsx scripts/statement-fixtures/third.ts
// Deterministic, like main.ts: every random choice comes from a fixed seed.
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { balanceFirst, dateInNarration, passbook, splitAcrossPages, trailingSign } from "./third-banks";
import { cardEmi, debitCreditCsv, numericNoYear } from "./third-more";
import type { Doc } from "./truth";

const out = join(dirname(fileURLToPath(import.meta.url)), "../../src/import/fixtures/statements");

function main() {
  const makers: (() => Doc)[] = [
    trailingSign,
    dateInNarration,
    balanceFirst,
    passbook,
    splitAcrossPages,
    cardEmi,
    debitCreditCsv,
    numericNoYear,
  ];
  mkdirSync(out, { recursive: true });
  const names: string[] = [];
  for (const make of makers) {
    const doc = make();
    writeFileSync(join(out, doc.file), doc.bytes);
    const stem = doc.file.replace(/\.[^.]+$/, "");
    writeFileSync(join(out, `${stem}.truth.json`), `${JSON.stringify(doc.truth, null, 2)}\n`);
    names.push(doc.file);
    console.log(`${doc.file}: ${doc.truth.transactions.length} transactions`);
  }
  writeFileSync(join(out, "manifest-third.json"), `${JSON.stringify(names, null, 2)}\n`);
}

main();
