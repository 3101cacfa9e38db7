// Writes a set of generated payslips as real PDF files, with their truths, into
// src/import/fixtures/payslips/; the last is a locked copy of the first.
//   cd frontend && npx tsx scripts/payslip-fixtures/main.ts
// Deterministic: every random choice comes from a fixed seed, so a run rewrites the same bytes.
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { seeded } from "../statement-fixtures/data";
import { textWidth, type PdfText } from "../statement-fixtures/pdf";
import { addCatalog, addPages, type Encryption, PdfWriter, textContent } from "../pdf-fixtures/writer";
import { composePayslip } from "./compose";

const out = join(dirname(fileURLToPath(import.meta.url)), "../../src/import/fixtures/payslips");
const COUNT = 24;
const SEED = 61125;
export const LOCKED_PASSWORD = "salary-Jul25";

// Helvetica with its widths written out, so every reader measures the text as the layout did.
const WIDTHS = Array.from({ length: 95 }, (_, i) => Math.round(textWidth(String.fromCharCode(32 + i), 1000)));

function pdfOf(pages: readonly (readonly PdfText[])[], encryption?: Encryption): Uint8Array {
  const writer = new PdfWriter();
  const font = writer.add(
    `<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 126 /Widths [${WIDTHS.join(" ")}] >>`,
  );
  const { tree } = addPages(
    writer,
    pages.map((items) => ({
      content: textContent(items.map((item) => ({ text: item.text, x: item.x, y: item.y, size: item.size }))),
      fonts: { F1: font },
    })),
  );
  return writer.build({ root: addCatalog(writer, tree), ...(encryption ? { encryption } : {}) });
}

mkdirSync(out, { recursive: true });
const rng = seeded(SEED);
const manifest: { file: string; password?: string }[] = [];
let first: ReturnType<typeof composePayslip> | undefined;
for (let i = 1; i <= COUNT; i++) {
  const slip = composePayslip(rng);
  first ??= slip;
  const file = `slip-${String(i).padStart(2, "0")}.pdf`;
  writeFileSync(join(out, file), pdfOf(slip.pages));
  writeFileSync(join(out, file.replace(/\.pdf$/, ".truth.json")), `${JSON.stringify(slip.truth, null, 2)}\n`);
  manifest.push({ file });
}
const locked = "slip-locked.pdf";
writeFileSync(
  join(out, locked),
  pdfOf(first!.pages, { revision: 6, userPassword: new TextEncoder().encode(LOCKED_PASSWORD) }),
);
writeFileSync(join(out, locked.replace(/\.pdf$/, ".truth.json")), `${JSON.stringify(first!.truth, null, 2)}\n`);
manifest.push({ file: locked, password: LOCKED_PASSWORD });
writeFileSync(join(out, "manifest.json"), `${JSON.stringify(manifest, null, 2)}\n`);
console.log(`${manifest.length} payslips written to ${out}`);
