// Writes the generated tax documents as PDFs with their truths, for reading them by hand:
//
//   cd frontend && npx tsx scripts/tax-fixtures/main.ts [OUT-DIR]
//   npm --prefix frontend run inspect -- OUT-DIR/form16-01-ab.pdf --target tax_document
//
// The tests compose the same documents in memory; nothing here is kept in the repository.
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { generateTaxDocuments } from "./generate";
import { documentPdf } from "./pdf";

const out = resolve(process.argv[2] ?? join(import.meta.dirname, "../../../build/tax-fixtures"));
mkdirSync(out, { recursive: true });
const documents = generateTaxDocuments();
for (const document of documents) {
  writeFileSync(join(out, `${document.name}.pdf`), documentPdf(document));
  writeFileSync(
    join(out, `${document.name}.truth.json`),
    `${JSON.stringify({ password: document.password, truth: document.truth }, null, 2)}\n`,
  );
}
console.log(`${documents.length} tax documents written to ${out}`);
