// Writes the investment statement and deposit advice fixtures, each with its truth, into
// src/import/fixtures/investments/.
//   cd frontend && npx tsx scripts/investment-fixtures/main.ts
// Deterministic: every layout feature is drawn from one fixed seed per document.
import { mkdirSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { seeded } from "../statement-fixtures/data";
import { depositAdvice } from "./advice";
import { type FileType, pickStyle, writeGrid } from "./grid";
import { type Composed, holdingStatement } from "./holdings";
import { type PairTruth, fundPair } from "./pairs";
import { pnlStatement } from "./pnl";
import { transactionStatement } from "./transactions";

const out = join(dirname(fileURLToPath(import.meta.url)), "../../src/import/fixtures/investments");

type Maker = "holdings" | "transactions" | "tax-pnl" | "stock-pnl";
const COUNTS: [Maker, number][] = [
  ["holdings", 45],
  ["transactions", 45],
  ["tax-pnl", 25],
  ["stock-pnl", 20],
];
const ADVICES = 40;
const FILES: FileType[] = ["xlsx", "xls", "csv"];

async function main() {
  mkdirSync(out, { recursive: true });
  for (const name of readdirSync(out)) if (/^(?:inv|fd|pair)-/.test(name)) rmSync(join(out, name));
  const manifest: string[] = [];
  let seed = 7000;
  for (const [maker, count] of COUNTS) {
    for (let i = 0; i < count; i++) {
      const rng = seeded(++seed);
      const file = FILES[i % FILES.length]!;
      const name = `inv-${String(manifest.length + 1).padStart(3, "0")}-${maker}.${file}`;
      const style = pickStyle(rng, file);
      let doc: Composed;
      if (maker === "holdings") doc = holdingStatement(rng, style, name);
      else if (maker === "transactions") doc = transactionStatement(rng, style, name);
      else doc = pnlStatement(rng, style, name, maker === "tax-pnl" ? "tax_pnl" : "stock_pnl");
      writeFileSync(join(out, name), await writeGrid(doc.sheets, style));
      writeFileSync(
        join(out, name.replace(/\.[^.]+$/, ".truth.json")),
        `${JSON.stringify({ format: doc.format, parse: doc.truth }, null, 1)}\n`,
      );
      manifest.push(name);
    }
  }
  for (let i = 0; i < ADVICES; i++) {
    const rng = seeded(9000 + i);
    const name = `fd-${String(i + 1).padStart(3, "0")}-advice.pdf`;
    const doc = depositAdvice(rng);
    writeFileSync(join(out, name), doc.bytes);
    writeFileSync(
      join(out, name.replace(/\.pdf$/, ".truth.json")),
      `${JSON.stringify({ format: "builtin:fd-advice-generic", advice: doc.truth }, null, 1)}\n`,
    );
    manifest.push(name);
  }
  writeFileSync(join(out, "manifest.json"), `${JSON.stringify(manifest, null, 1)}\n`);

  // Pairs of a transaction and a holding statement of the same funds, imported together.
  const pairs: PairTruth[] = [];
  for (let i = 0; i < 6; i++) {
    const rng = seeded(9500 + i);
    const txnStyle = pickStyle(rng, FILES[i % 2]!);
    const holdStyle = pickStyle(rng, FILES[(i + 1) % 3]!);
    const n = String(i + 1).padStart(2, "0");
    const names = {
      transactions: `pair-${n}-transactions.${txnStyle.file}`,
      holdings: `pair-${n}-holdings.${holdStyle.file}`,
    };
    const pair = fundPair(rng, holdStyle, names);
    writeFileSync(join(out, names.transactions), await writeGrid(pair.transactions, txnStyle));
    writeFileSync(join(out, names.holdings), await writeGrid(pair.holdings, holdStyle));
    pairs.push(pair.truth);
  }
  writeFileSync(join(out, "pairs.json"), `${JSON.stringify(pairs, null, 1)}\n`);
  console.log(`${manifest.length} documents and ${pairs.length} pairs`);
}

await main();
