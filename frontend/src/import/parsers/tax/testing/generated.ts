// Test-only: the generated tax documents as the page's readers would see them.
import { type Composed, PAGE_HEIGHT, generateTaxDocuments } from "../../../../../scripts/tax-fixtures/generate";
import { textWidth } from "../../../../../scripts/statement-fixtures/pdf";
import type { TextLine } from "../../../document";
import { buildLines } from "../../../textLines";

export type { Composed };
export { generateTaxDocuments };

/** The document's lines, grouped by the same line builder the PDF reader uses. */
export function composedLines(document: Composed): TextLine[] {
  return document.pages.flatMap((items, i) =>
    buildLines(
      items.map((item) => ({
        str: item.text,
        x: item.x,
        y: PAGE_HEIGHT - item.top,
        w: textWidth(item.text, item.size),
        h: item.size,
      })),
      i + 1,
    ),
  );
}

// The PDF writer needs Node's zlib and crypto, which the page's type settings know nothing of,
// so it is reached by name at run time.
const PDF_WRITER = "../../../../../scripts/tax-fixtures/pdf";

export async function composedPdf(document: Composed): Promise<Uint8Array> {
  const { documentPdf } = (await import(/* @vite-ignore */ PDF_WRITER)) as {
    documentPdf(document: Composed): Uint8Array;
  };
  return documentPdf(document);
}
