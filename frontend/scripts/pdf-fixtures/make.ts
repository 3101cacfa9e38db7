// Writes the PDF reader's fixtures into src/import/fixtures/pdf/. The results are kept in the
// repository; run this again only to change one of them:
//
//   cd frontend && npx tsx scripts/pdf-fixtures/make.ts
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { statementPdf } from "./statement";
import {
  type Encryption,
  PdfWriter,
  type TextRun,
  addCatalog,
  addPages,
  helvetica,
  ref,
  textContent,
  unicodeText,
} from "./writer";

const out = join(import.meta.dirname, "../../src/import/fixtures/pdf");
mkdirSync(out, { recursive: true });
const save = (name: string, bytes: Uint8Array) => {
  writeFileSync(join(out, name), bytes);
  console.log(`${name}: ${bytes.length} bytes`);
};

/** The three lines of a small statement, as runs on an upright page of the given height. */
function statementRuns(height: number): TextRun[] {
  const rows = [
    ["Date", "Narration", "Amount"],
    ["15/03/2024", "Coffee at the corner", "1,234.50"],
    ["16/03/2024", "Rent", "15,000.00"],
  ];
  return rows.flatMap((row, i) => row.map((text, j) => ({ text, x: [50, 150, 400][j]!, y: height - 80 - i * 20 })));
}

// ---- a one-page statement, upright ----
function onePage(runs: TextRun[], encryption?: Encryption) {
  const writer = new PdfWriter();
  const font = helvetica(writer);
  const { tree } = addPages(writer, [{ content: textContent(runs), fonts: { F1: font } }]);
  return writer.build({ root: addCatalog(writer, tree), ...(encryption ? { encryption } : {}) });
}

// ---- turned pages: the same statement shown upright on pages turned a quarter, half and
// three quarters, with the text drawn turned back; and one printed sideways without /Rotate ----
function turnedRuns(quarter: 0 | 1 | 2 | 3): { runs: TextRun[]; size: [number, number] } {
  const [w, h] = [842, 595]; // landscape as it shows
  const place = (x: number, y: number): [number, number] => {
    switch (quarter) {
      case 0:
        return [x, y];
      case 1:
        return [h - y, x];
      case 2:
        return [w - x, h - y];
      case 3:
        return [y, w - x];
    }
  };
  const runs = statementRuns(h).map((run) => {
    const [x, y] = place(run.x, run.y);
    return { ...run, x, y, angle: quarter * 90 };
  });
  return { runs, size: quarter % 2 === 0 ? [w, h] : [h, w] };
}

function turnedPages(): Uint8Array {
  const writer = new PdfWriter();
  const font = helvetica(writer);
  const pages = ([0, 1, 2, 3] as const).map((quarter) => {
    const { runs, size } = turnedRuns(quarter);
    return { content: textContent(runs), fonts: { F1: font }, size, rotate: quarter * 90 };
  });
  // Printed sideways: a quarter turn in the text and none on the page.
  const sideways = turnedRuns(1);
  pages.push({ content: textContent(sideways.runs), fonts: { F1: font }, size: sideways.size, rotate: 0 });
  // Upright, with a note printed up the left margin, level with the narration row.
  const margin: TextRun = { text: "Generated on 01/04/2024", x: 30, y: 505, angle: 90, size: 7 };
  pages.push({
    content: textContent([...statementRuns(595), margin]),
    fonts: { F1: font },
    size: [842, 595],
    rotate: 0,
  });
  const { tree } = addPages(writer, pages);
  return writer.build({ root: addCatalog(writer, tree) });
}

// ---- Chinese text in a font the file does not carry, coded through a predefined CMap ----
const ucs2 = (text: string) => `<${Buffer.from(text, "utf16le").swap16().toString("hex")}>`;

function cjk(): Uint8Array {
  const writer = new PdfWriter();
  const latin = helvetica(writer);
  const descriptor = writer.add(
    "<< /Type /FontDescriptor /FontName /STSong-Light /Flags 6 /FontBBox [-25 -254 1000 880] /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 880 /StemV 93 >>",
  );
  const cid = writer.add(
    `<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 4 >> /FontDescriptor ${ref(descriptor)} /DW 1000 >>`,
  );
  const song = writer.add(
    `<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UCS2-H /DescendantFonts [${ref(cid)}] >>`,
  );
  const han = (text: string, x: number, y: number): TextRun => ({ text, raw: ucs2(text), x, y, font: "/F2", size: 12 });
  const runs: TextRun[] = [
    han("中国工商银行", 50, 760),
    han("账户对账单", 50, 740),
    han("日期", 50, 700),
    han("摘要", 150, 700),
    han("金额", 400, 700),
    { text: "15/03/2024", x: 50, y: 680 },
    han("工资", 150, 680),
    { text: "12,500.00", x: 400, y: 680 },
  ];
  const { tree } = addPages(writer, [{ content: textContent(runs), fonts: { F1: latin, F2: song } }]);
  return writer.build({ root: addCatalog(writer, tree) });
}

// ---- form fields and annotations: typed values and a free-text box read as page text ----
function forms(): Uint8Array {
  const writer = new PdfWriter();
  const font = helvetica(writer);
  const pageNum = writer.reserve();
  const widget = (entries: string) =>
    writer.add(`<< /Type /Annot /Subtype /Widget /F 4 /P ${ref(pageNum)} /DA (/Helv 10 Tf 0 g) ${entries} >>`);
  // A field with its own appearance, as a viewer saves it after typing.
  const appearance = writer.stream(
    `/Type /XObject /Subtype /Form /BBox [0 0 200 16] /Resources << /Font << /Helv ${ref(font)} >> >>`,
    "/Tx BMC BT /Helv 10 Tf 2 4 Td (ABCDE1234F) Tj ET EMC",
  );
  const fields = [
    widget(`/FT /Tx /T (name) /V ${unicodeText("Asha Kumar · Bengaluru")} /Rect [120 695 320 711]`),
    widget(`/FT /Tx /T (pan) /V (ABCDE1234F) /Rect [120 675 320 691] /AP << /N ${ref(appearance)} >>`),
    widget(`/FT /Ch /Ff 131072 /T (kind) /V (SAV) /Opt [[(SAV) (Savings)] [(CUR) (Current)]] /Rect [120 655 320 671]`),
    widget(`/FT /Tx /Ff 4096 /T (address) /V (12 MG Road\\nBengaluru 560001) /Rect [120 600 320 651]`),
    // Neither of these shows its value: a hidden field and a password field.
    widget(`/FT /Tx /T (hidden) /V (do not read) /F 6 /Rect [350 695 500 711]`),
    widget(`/FT /Tx /Ff 8192 /T (pin) /V (4321) /Rect [350 675 500 691]`),
  ];
  const freeText = writer.add(
    `<< /Type /Annot /Subtype /FreeText /F 4 /Rect [50 540 400 560] /Contents (Paid by cheque 000123) /DA (/Helv 10 Tf 0 g) >>`,
  );
  // A comment behind an icon is not page text.
  const note = writer.add(`<< /Type /Annot /Subtype /Text /F 4 /Rect [500 540 520 560] /Contents (internal remark) >>`);
  const tree = writer.reserve();
  const content = writer.stream(
    "",
    textContent([
      { text: "Account opening form", x: 50, y: 760, size: 14 },
      { text: "Name:", x: 50, y: 700 },
      { text: "PAN:", x: 50, y: 680 },
      { text: "Account type:", x: 50, y: 660 },
      { text: "Address:", x: 50, y: 640 },
    ]),
  );
  writer.set(
    pageNum,
    `<< /Type /Page /Parent ${ref(tree)} /MediaBox [0 0 595 842] /Resources << /Font << /F1 ${ref(font)} >> >> /Contents ${ref(content)} /Annots [${[...fields, freeText, note].map(ref).join(" ")}] >>`,
  );
  writer.set(tree, `<< /Type /Pages /Kids [${ref(pageNum)}] /Count 1 >>`);
  const acroForm = `/AcroForm << /Fields [${fields.map(ref).join(" ")}] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv ${ref(font)} >> >> >>`;
  return writer.build({ root: addCatalog(writer, tree, acroForm) });
}

// ---- locked with passwords outside ASCII, written as each revision of the handler hashes
// them: "Crème brûlée №5" for AES-256 as UTF-8 after SASLprep (whose NFKC turns № into No),
// and "€uro–Kasse" for RC4 in PDFDocEncoding (where € is A0 and the en dash 85) ----
const AES_PASSWORD_BYTES = Buffer.from("Crème brûlée No5", "utf8");
const RC4_PASSWORD_BYTES = Buffer.concat([
  Buffer.from([0xa0]),
  Buffer.from("uro"),
  Buffer.from([0x85]),
  Buffer.from("Kasse"),
]);

function locked(revision: 3 | 5 | 6): Uint8Array {
  const userPassword = new Uint8Array(revision === 3 ? RC4_PASSWORD_BYTES : AES_PASSWORD_BYTES);
  return onePage(statementRuns(842), { revision, userPassword });
}

// ---- broken files: a statement cut short, and bytes that are no PDF at all ----
function truncated(): Uint8Array {
  const whole = statementPdf(3, 10);
  return whole.subarray(0, Math.floor(whole.length * 0.6));
}

const garbage = () =>
  new TextEncoder().encode(
    "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R ) >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n",
  );

save("turned.pdf", turnedPages());
save("cjk.pdf", cjk());
save("forms.pdf", forms());
save("locked-aes256-r6.pdf", locked(6));
save("locked-aes256-r5.pdf", locked(5));
save("locked-rc4.pdf", locked(3));
save("truncated.pdf", truncated());
save("garbage.pdf", garbage());
