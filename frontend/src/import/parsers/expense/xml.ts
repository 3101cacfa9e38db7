// A small XML reader for expense files. The page has no XML parser under Node and browsers
// differ in what theirs expands, so this one reads elements, attributes, text, CDATA, comments
// and processing instructions itself. A DOCTYPE is skipped whole: nothing it declares is ever
// expanded, and only the five predefined entities and character references are understood,
// so neither an entity bomb nor an external entity can do anything but fail to parse.

export interface XmlElement {
  name: string;
  /** In document order; a name occurs at most once. */
  attributes: [string, string][];
  children: XmlNode[];
}

export type XmlNode = XmlElement | string;

export class XmlError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "XmlError";
  }
}

const PREDEFINED: Readonly<Record<string, string>> = { lt: "<", gt: ">", amp: "&", apos: "'", quot: '"' };
const NAME = /[A-Za-z_:\u00C0-\uFFFF][\w.\-:\u00B7\u00C0-\uFFFF]*/y;
const SPACE = /[ \t\r\n]*/y;

function isSpace(ch: string | undefined): boolean {
  return ch === " " || ch === "\t" || ch === "\n" || ch === "\r";
}

function characterReference(body: string, at: number): string {
  const hex = /^#x([0-9a-fA-F]+)$/.exec(body);
  const dec = /^#([0-9]+)$/.exec(body);
  const code = hex ? Number.parseInt(hex[1]!, 16) : dec ? Number.parseInt(dec[1]!, 10) : NaN;
  const allowed =
    code === 0x9 ||
    code === 0xa ||
    code === 0xd ||
    (code >= 0x20 && code <= 0xd7ff) ||
    (code >= 0xe000 && code <= 0xfffd) ||
    (code >= 0x10000 && code <= 0x10ffff);
  if (!allowed) throw new XmlError(`bad character reference at ${at}`);
  return String.fromCodePoint(code);
}

/** Replaces references in text or an attribute value; any entity but the five is an error. */
function decode(raw: string, offset: number): string {
  if (!raw.includes("&")) return raw;
  let out = "";
  let from = 0;
  for (let amp = raw.indexOf("&"); amp >= 0; amp = raw.indexOf("&", from)) {
    const semi = raw.indexOf(";", amp);
    if (semi < 0) throw new XmlError(`unterminated reference at ${offset + amp}`);
    const body = raw.slice(amp + 1, semi);
    out += raw.slice(from, amp);
    if (body.startsWith("#")) out += characterReference(body, offset + amp);
    else if (Object.prototype.hasOwnProperty.call(PREDEFINED, body)) out += PREDEFINED[body];
    else throw new XmlError(`undeclared entity &${body}; at ${offset + amp}`);
    from = semi + 1;
  }
  return out + raw.slice(from);
}

class Scanner {
  at = 0;
  constructor(readonly text: string) {}

  startsWith(token: string): boolean {
    return this.text.startsWith(token, this.at);
  }

  fail(what: string): never {
    throw new XmlError(`${what} at ${this.at}`);
  }

  skipSpace(): void {
    SPACE.lastIndex = this.at;
    SPACE.exec(this.text);
    this.at = SPACE.lastIndex;
  }

  name(): string {
    NAME.lastIndex = this.at;
    const match = NAME.exec(this.text);
    if (!match) this.fail("name expected");
    this.at = NAME.lastIndex;
    return match[0];
  }

  /** Moves past the next `token`, giving the text before it. */
  until(token: string, what: string): string {
    const end = this.text.indexOf(token, this.at);
    if (end < 0) this.fail(`unterminated ${what}`);
    const body = this.text.slice(this.at, end);
    this.at = end + token.length;
    return body;
  }

  comment(): void {
    this.at += 4;
    const body = this.until("-->", "comment");
    if (body.includes("--")) this.fail("double hyphen in comment");
  }

  instruction(): void {
    this.at += 2;
    this.name();
    this.until("?>", "processing instruction");
  }

  /** Skips a DOCTYPE with its internal subset; quoted text and comments may hold > and ]. */
  doctype(): void {
    this.at += 9;
    let inSubset = false;
    while (this.at < this.text.length) {
      const ch = this.text[this.at]!;
      if (ch === '"' || ch === "'") {
        this.at++;
        this.until(ch, "quoted text in DOCTYPE");
      } else if (inSubset && this.startsWith("<!--")) {
        this.comment();
      } else if (inSubset && this.startsWith("<?")) {
        this.instruction();
      } else if (ch === "[" && !inSubset) {
        inSubset = true;
        this.at++;
      } else if (ch === "]" && inSubset) {
        inSubset = false;
        this.at++;
      } else if (ch === ">" && !inSubset) {
        this.at++;
        return;
      } else {
        this.at++;
      }
    }
    this.fail("unterminated DOCTYPE");
  }

  /** Whitespace, comments and processing instructions between the top-level parts. */
  misc(): void {
    for (;;) {
      this.skipSpace();
      if (this.startsWith("<!--")) this.comment();
      else if (this.startsWith("<?")) this.instruction();
      else return;
    }
  }

  attributes(): { list: [string, string][]; selfClosing: boolean } {
    const list: [string, string][] = [];
    const seen = new Set<string>();
    for (;;) {
      const before = this.at;
      this.skipSpace();
      if (this.startsWith("/>")) {
        this.at += 2;
        return { list, selfClosing: true };
      }
      if (this.startsWith(">")) {
        this.at += 1;
        return { list, selfClosing: false };
      }
      if (this.at === before) this.fail("space expected before attribute");
      const name = this.name();
      if (seen.has(name)) this.fail(`repeated attribute ${name}`);
      seen.add(name);
      this.skipSpace();
      if (!this.startsWith("=")) this.fail("= expected");
      this.at++;
      this.skipSpace();
      const quote = this.text[this.at];
      if (quote !== '"' && quote !== "'") this.fail("quoted value expected");
      this.at++;
      const start = this.at;
      const raw = this.until(quote, "attribute value");
      if (raw.includes("<")) this.fail("< in attribute value");
      list.push([name, decode(raw, start).replace(/[\t\n\r]/g, " ")]);
    }
  }
}

/** Reads a whole document and gives its root element; anything not well formed throws. */
export function parseXml(source: string): XmlElement {
  const s = new Scanner(source.replace(/\r\n?/g, "\n"));
  const text = s.text;
  if (s.startsWith("<?xml") && isSpace(text[s.at + 5])) s.until("?>", "XML declaration");
  s.misc();
  if (s.startsWith("<!DOCTYPE")) {
    s.doctype();
    s.misc();
  }
  if (!s.startsWith("<") || s.startsWith("</") || s.startsWith("<!")) s.fail("root element expected");

  // An explicit stack rather than recursion: a deeply nested file cannot exhaust the call stack.
  const stack: XmlElement[] = [];
  let root: XmlElement | undefined;
  do {
    if (s.startsWith("</")) {
      s.at += 2;
      const name = s.name();
      s.skipSpace();
      if (!s.startsWith(">")) s.fail("> expected");
      s.at++;
      const open = stack.pop();
      if (!open || open.name !== name) s.fail(`</${name}> does not close <${open?.name ?? ""}>`);
    } else if (s.startsWith("<!--")) {
      s.comment();
    } else if (s.startsWith("<![CDATA[")) {
      s.at += 9;
      stack[stack.length - 1]!.children.push(s.until("]]>", "CDATA section"));
    } else if (s.startsWith("<?")) {
      s.instruction();
    } else if (s.startsWith("<!")) {
      s.fail("declaration inside an element");
    } else if (s.startsWith("<")) {
      s.at++;
      const name = s.name();
      const { list, selfClosing } = s.attributes();
      const element: XmlElement = { name, attributes: list, children: [] };
      const parent = stack[stack.length - 1];
      if (parent) parent.children.push(element);
      else root = element;
      if (!selfClosing) stack.push(element);
    } else {
      const start = s.at;
      const next = text.indexOf("<", start);
      const raw = text.slice(start, next < 0 ? text.length : next);
      if (raw.includes("]]>")) s.fail("]]> in text");
      s.at = start + raw.length;
      stack[stack.length - 1]!.children.push(decode(raw, start));
    }
  } while (stack.length > 0 && s.at < text.length);
  if (stack.length > 0) s.fail(`<${stack[stack.length - 1]!.name}> is not closed`);

  s.misc();
  if (s.at < text.length) s.fail("content after the root element");
  return root!;
}

/** All text inside the element, in document order. */
export function textContent(element: XmlElement): string {
  let out = "";
  const pending: XmlNode[] = [element];
  while (pending.length > 0) {
    const node = pending.pop()!;
    if (typeof node === "string") out += node;
    else for (let i = node.children.length - 1; i >= 0; i--) pending.push(node.children[i]!);
  }
  return out;
}

/** Every element of that name in document order, the root included. */
export function elementsNamed(root: XmlElement, name: string): XmlElement[] {
  const found: XmlElement[] = [];
  const pending: XmlElement[] = [root];
  while (pending.length > 0) {
    const element = pending.pop()!;
    if (element.name === name) found.push(element);
    for (let i = element.children.length - 1; i >= 0; i--) {
      const child = element.children[i]!;
      if (typeof child !== "string") pending.push(child);
    }
  }
  return found;
}
