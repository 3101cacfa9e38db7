import { describe, expect, it } from "vitest";
import { XmlError, elementsNamed, parseXml, textContent, type XmlElement } from "./xml";

const child = (element: XmlElement, name: string) =>
  element.children.find((node): node is XmlElement => typeof node !== "string" && node.name === name);

const LAUGHS = `<?xml version="1.0"?>
<!DOCTYPE lolz [
 <!ENTITY lol "lol">
 <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
 <!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
 <!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;">
 <!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;">
 <!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;">
 <!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;">
 <!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">
]>
<expenses><expense><description>BODY</description></expense></expenses>`;

const EXTERNAL = `<?xml version="1.0"?>
<!DOCTYPE expenses [ <!ENTITY secret SYSTEM "file:///etc/passwd"> ]>
<expenses><expense><description>BODY</description></expense></expenses>`;

describe("parseXml", () => {
  it("reads elements, attributes, text, CDATA and references, skipping comments, instructions and the DOCTYPE", () => {
    const root = parseXml(`<?xml version="1.0" encoding="UTF-8"?>
<!-- exported -->
<!DOCTYPE list [ <!ENTITY x "a > b ] c"> <!-- ]> --> <?pi ]>?> ]>
<list version='2' note="fish &amp; chips &#8377;&#x1F600;">
  <?render fast?>
  <item a="1"/><item>tea &lt;hot&gt; &quot;x&quot; &apos;y&apos;</item>
  <item><![CDATA[<raw> & ]] stays]]> and <b>bold</b> end</item>
</list>
<!-- after -->`);
    expect(root.name).toBe("list");
    expect(root.attributes).toEqual([
      ["version", "2"],
      ["note", "fish & chips ₹😀"],
    ]);
    const items = elementsNamed(root, "item");
    expect(items.map((item) => item.attributes)).toEqual([[["a", "1"]], [], []]);
    expect(items.map(textContent)).toEqual(["", `tea <hot> "x" 'y'`, "<raw> & ]] stays and bold end"]);
    expect(textContent(child(items[2]!, "b")!)).toBe("bold");
  });

  it.each([
    ["mis-nested tags", "<a><b></a></b>"],
    ["an unclosed element", "<a><b></b>"],
    ["a stray end tag", "<a></a></b>"],
    ["two root elements", "<a/><b/>"],
    ["text after the root", "<a/>trailing"],
    ["text before the root", "lead<a/>"],
    ["no element at all", "<!-- nothing -->"],
    ["an empty file", ""],
    ["an entity the file declares", `<!DOCTYPE a [<!ENTITY e "x">]><a>&e;</a>`],
    ["an HTML entity", "<a>&nbsp;</a>"],
    ["a bare ampersand", "<a>fish & chips</a>"],
    ["a character reference to NUL", "<a>&#0;</a>"],
    ["a reference to a lone surrogate", "<a>&#xD800;</a>"],
    ["a < inside an attribute", `<a b="<"/>`],
    ["a repeated attribute", `<a b="1" b="2"/>`],
    ["an unquoted attribute", "<a b=1/>"],
    ["attributes without space between", `<a b="1"c="2"/>`],
    ["]]> in text", "<a>x ]]> y</a>"],
    ["a DOCTYPE inside the root", `<a><!DOCTYPE b></a>`],
    ["an unterminated comment", "<a><!-- x</a>"],
    ["an unterminated CDATA section", "<a><![CDATA[x</a>"],
  ])("refuses %s", (_, text) => {
    expect(() => parseXml(text)).toThrow(XmlError);
  });

  it("never expands declared entities: the billion laughs file fails on its first reference", () => {
    expect(() => parseXml(LAUGHS.replace("BODY", "&lol9;"))).toThrow(/undeclared entity &lol9;/);
    // Declared but unused, the entities are skipped with the DOCTYPE and nothing grows.
    expect(textContent(parseXml(LAUGHS))).toBe("BODY");
  });

  it("never resolves an external entity", () => {
    expect(() => parseXml(EXTERNAL.replace("BODY", "&secret;"))).toThrow(/undeclared entity &secret;/);
    expect(textContent(parseXml(EXTERNAL))).toBe("BODY");
  });

  it("reads deeply nested elements without running out of stack", () => {
    const depth = 100_000;
    const root = parseXml(`${"<n>".repeat(depth)}deep${"</n>".repeat(depth)}`);
    expect(textContent(root)).toBe("deep");
    expect(elementsNamed(root, "n")).toHaveLength(depth);
  });
});
