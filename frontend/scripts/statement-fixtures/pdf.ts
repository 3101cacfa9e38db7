// A small text-only PDF writer: Helvetica (a standard Type 1 font, not embedded), text placed at
// exact coordinates, any number of pages, a proper cross-reference table. The font carries an
// explicit /Widths array so any reader measures every text item exactly as layout() does here.

/** Helvetica advance widths (thousandths of the font size) for the codes 32–126. */
export const HELVETICA: readonly number[] = [
  278,
  278,
  355,
  556,
  556,
  889,
  667,
  191,
  333,
  333,
  389,
  584,
  278,
  333,
  278,
  278, // space … /
  556,
  556,
  556,
  556,
  556,
  556,
  556,
  556,
  556,
  556,
  278,
  278,
  584,
  584,
  584,
  556, // 0 … ?
  1015,
  667,
  667,
  722,
  722,
  667,
  611,
  778,
  722,
  278,
  500,
  667,
  556,
  833,
  722,
  778, // @ … O
  667,
  778,
  722,
  667,
  611,
  722,
  667,
  944,
  667,
  667,
  611,
  278,
  278,
  278,
  469,
  556, // P … _
  333,
  556,
  556,
  500,
  556,
  556,
  278,
  556,
  556,
  222,
  222,
  500,
  222,
  833,
  556,
  556, // ` … o
  556,
  556,
  333,
  500,
  278,
  556,
  500,
  722,
  500,
  500,
  500,
  334,
  260,
  334,
  584, // p … ~
];

export const PAGE_WIDTH = 595;
export const PAGE_HEIGHT = 842;

export function textWidth(text: string, size: number): number {
  let units = 0;
  for (const ch of text) {
    const code = ch.charCodeAt(0);
    if (code < 32 || code > 126) throw new Error(`only printable ASCII fits this font: ${JSON.stringify(text)}`);
    units += HELVETICA[code - 32]!;
  }
  return (units * size) / 1000;
}

/** One text item: its baseline origin (y grows upward, as in PDF) and font size. */
export interface PdfText {
  x: number;
  y: number;
  size: number;
  text: string;
}

const escape = (text: string) => text.replace(/[\\()]/g, (ch) => `\\${ch}`);
const num = (value: number) => (Math.round(value * 100) / 100).toString();

function pageContent(items: readonly PdfText[]): string {
  return items
    .map((item) => `BT /F1 ${num(item.size)} Tf ${num(item.x)} ${num(item.y)} Td (${escape(item.text)}) Tj ET`)
    .join("\n");
}

/** The whole file for pages of text items, page 1 first. */
export function writePdf(pages: readonly (readonly PdfText[])[]): Uint8Array {
  const objects: string[] = [];
  const add = (body: string) => objects.push(body);
  // 1 catalog, 2 page tree, 3 font; then per page its page object and its content stream.
  const pageIds = pages.map((_, i) => 4 + i * 2);
  add("<< /Type /Catalog /Pages 2 0 R >>");
  add(`<< /Type /Pages /Kids [${pageIds.map((id) => `${id} 0 R`).join(" ")}] /Count ${pages.length} >>`);
  add(
    `<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 126 /Widths [${HELVETICA.join(" ")}] >>`,
  );
  pages.forEach((items, i) => {
    const content = pageContent(items);
    add(
      `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${PAGE_WIDTH} ${PAGE_HEIGHT}] /Resources << /Font << /F1 3 0 R >> >> /Contents ${pageIds[i]! + 1} 0 R >>`,
    );
    add(`<< /Length ${content.length} >>\nstream\n${content}\nendstream`);
  });

  let out = "%PDF-1.4\n";
  const offsets: number[] = [];
  objects.forEach((body, i) => {
    offsets.push(out.length);
    out += `${i + 1} 0 obj\n${body}\nendobj\n`;
  });
  const xref = out.length;
  out += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) out += `${offset.toString().padStart(10, "0")} 00000 n \n`;
  out += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  // Everything above is ASCII, so string offsets are byte offsets.
  return new TextEncoder().encode(out);
}
