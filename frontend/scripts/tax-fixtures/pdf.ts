// A generated document as PDF bytes: Helvetica with explicit widths, locked with the standard
// security handler when the document has a password.
import { PdfWriter, addCatalog, addPages, textContent } from "../pdf-fixtures/writer";
import { HELVETICA } from "../statement-fixtures/pdf";
import { PAGE_HEIGHT } from "./sheet";
import type { Composed } from "./types";

export function documentPdf(document: Composed): Uint8Array {
  const writer = new PdfWriter();
  const font = writer.add(
    `<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 126 /Widths [${HELVETICA.join(" ")}] >>`,
  );
  const pages = document.pages.map((items) => ({
    content: textContent(
      items.map((item) => ({ text: item.text, x: item.x, y: PAGE_HEIGHT - item.top, size: item.size })),
    ),
    fonts: { F1: font },
  }));
  const { tree } = addPages(writer, pages);
  const encryption = document.password
    ? { encryption: { revision: 3 as const, userPassword: new TextEncoder().encode(document.password) } }
    : {};
  return writer.build({ root: addCatalog(writer, tree), ...encryption });
}
