// A small PDF writer for test documents: numbered objects, streams (optionally deflated), a
// classic cross-reference table and, when asked, the standard security handler. It writes
// exactly what it is given; the fixture script decides what goes on each page.
import { deflateSync } from "node:zlib";
import { type Encryption, encryptStream, encryptionSetup } from "./security";

export type { Encryption } from "./security";

const latin1 = (text: string) => Buffer.from(text, "latin1");

/** A literal string with the characters PDF reserves escaped; only Latin-1 characters. */
export function literal(text: string): string {
  for (const char of text) {
    if (char.codePointAt(0)! > 0xff) throw new Error(`not a Latin-1 text: ${text}`);
  }
  return `(${text
    .replace(/[\\()]/g, (c) => `\\${c}`)
    .replace(/\r/g, "\\r")
    .replace(/\n/g, "\\n")})`;
}

/** A hexadecimal string of the given bytes. */
export function hex(bytes: Uint8Array): string {
  return `<${Buffer.from(bytes).toString("hex")}>`;
}

/** A text string as UTF-16BE with its byte-order mark, for any Unicode text. */
export function unicodeText(text: string): string {
  const body = Buffer.from(text, "utf16le").swap16();
  return hex(Buffer.concat([Buffer.from([0xfe, 0xff]), body]));
}

export const ref = (num: number) => `${num} 0 R`;

interface StreamObject {
  dict: string;
  data: Uint8Array;
}

export interface BuildOptions {
  /** Object number of the catalog. */
  root: number;
  encryption?: Encryption;
  /** First element of the file identifier; 16 fixed bytes keep rebuilt fixtures identical. */
  id?: Uint8Array;
}

export class PdfWriter {
  private readonly objects: (string | StreamObject | undefined)[] = [];

  /** Reserves an object number to fill later (pages point at their parent and back). */
  reserve(): number {
    this.objects.push(undefined);
    return this.objects.length;
  }

  set(num: number, body: string): void {
    this.objects[num - 1] = body;
  }

  add(body: string): number {
    const num = this.reserve();
    this.set(num, body);
    return num;
  }

  /** A stream object; `dict` holds the entries other than /Length and /Filter. */
  stream(dict: string, data: Uint8Array | string, options: { deflate?: boolean } = {}): number {
    const raw = typeof data === "string" ? latin1(data) : data;
    const deflate = options.deflate ?? true;
    const num = this.reserve();
    this.objects[num - 1] = {
      dict: deflate ? `${dict} /Filter /FlateDecode` : dict,
      data: deflate ? new Uint8Array(deflateSync(raw)) : raw,
    };
    return num;
  }

  build(options: BuildOptions): Uint8Array {
    const id = options.id ?? new Uint8Array(16).fill(7);
    const security = options.encryption ? encryptionSetup(options.encryption, id) : undefined;
    const parts: Buffer[] = [latin1("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")];
    let length = parts[0]!.length;
    const push = (part: Buffer) => {
      parts.push(part);
      length += part.length;
    };
    const offsets: number[] = [];
    const objects = [...this.objects];
    let encryptRef = "";
    if (security) {
      objects.push(security.dictionary);
      encryptRef = ` /Encrypt ${ref(objects.length)}`;
    }
    objects.forEach((object, index) => {
      if (object === undefined) throw new Error(`object ${index + 1} was reserved but never written`);
      offsets.push(length);
      const num = index + 1;
      if (typeof object === "string") {
        push(latin1(`${num} 0 obj\n${object}\nendobj\n`));
        return;
      }
      const data = security ? encryptStream(security, num, object.data) : object.data;
      push(latin1(`${num} 0 obj\n<< ${object.dict} /Length ${data.length} >>\nstream\n`));
      push(Buffer.from(data));
      push(latin1("\nendstream\nendobj\n"));
    });
    const xref = length;
    const size = objects.length + 1;
    const rows = offsets.map((offset) => `${String(offset).padStart(10, "0")} 00000 n \n`).join("");
    const idText = `[${hex(id)} ${hex(id)}]`;
    push(
      latin1(
        `xref\n0 ${size}\n0000000000 65535 f \n${rows}trailer\n<< /Size ${size} /Root ${ref(options.root)} /ID ${idText}${encryptRef} >>\nstartxref\n${xref}\n%%EOF\n`,
      ),
    );
    return new Uint8Array(Buffer.concat(parts));
  }
}

/** One text run for a page's content stream. */
export interface TextRun {
  text: string;
  x: number;
  y: number;
  /** Font resource name on the page, /F1 by default. */
  font?: string;
  size?: number;
  /** Degrees counter-clockwise; the run turns about its own origin. */
  angle?: number;
  /** The string operand as written, for fonts whose codes are not Latin-1 text. */
  raw?: string;
}

const round = (value: number) => Number(value.toFixed(4));

/** The content stream that shows the runs, each in its own text object. */
export function textContent(runs: readonly TextRun[]): string {
  return runs
    .map((run) => {
      const radians = ((run.angle ?? 0) * Math.PI) / 180;
      const cos = round(Math.cos(radians));
      const sin = round(Math.sin(radians));
      const operand = run.raw ?? literal(run.text);
      return `BT ${run.font ?? "/F1"} ${run.size ?? 10} Tf ${cos} ${sin} ${-sin} ${cos} ${run.x} ${run.y} Tm ${operand} Tj ET`;
    })
    .join("\n");
}

/** The standard Helvetica, as the /F1 most pages use. */
export function helvetica(writer: PdfWriter): number {
  return writer.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
}

export interface PageSpec {
  content: string;
  /** Resource name → font object number. */
  fonts: Record<string, number>;
  size?: [number, number];
  rotate?: number;
  /** Object numbers of the page's annotations. */
  annots?: number[];
}

/** A page tree of the given pages, returning the object numbers of the tree and of each page. */
export function addPages(writer: PdfWriter, pages: readonly PageSpec[]): { tree: number; pages: number[] } {
  const tree = writer.reserve();
  const nums = pages.map((page) => {
    const content = writer.stream("", page.content);
    const [width, height] = page.size ?? [595, 842];
    const fonts = Object.entries(page.fonts)
      .map(([name, num]) => `/${name.replace(/^\//, "")} ${ref(num)}`)
      .join(" ");
    const extra = [
      page.rotate ? `/Rotate ${page.rotate}` : "",
      page.annots?.length ? `/Annots [${page.annots.map(ref).join(" ")}]` : "",
    ].join(" ");
    return writer.add(
      `<< /Type /Page /Parent ${ref(tree)} /MediaBox [0 0 ${width} ${height}] /Resources << /Font << ${fonts} >> >> /Contents ${ref(content)} ${extra} >>`,
    );
  });
  writer.set(tree, `<< /Type /Pages /Kids [${nums.map(ref).join(" ")}] /Count ${nums.length} >>`);
  return { tree, pages: nums };
}

/** The catalog over a page tree, with extra entries such as an /AcroForm. */
export function addCatalog(writer: PdfWriter, tree: number, extra = ""): number {
  return writer.add(`<< /Type /Catalog /Pages ${ref(tree)} ${extra} >>`);
}
