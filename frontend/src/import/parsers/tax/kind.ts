// Which tax document a PDF is, from the phrases each kind prints near its top.
import type { TextLine } from "../../document";
import { headText } from "./text";
import type { TaxDocKind } from "./types";

const HEAD_LINES = 40;

export function taxDocumentKind(lines: readonly TextLine[]): TaxDocKind | undefined {
  const head = headText(lines, HEAD_LINES);
  const all = headText(lines);
  if (head.includes("income tax return acknowledgement")) return "itr-ack";
  if (
    /form no\. ?16\b/.test(head) ||
    (head.includes("part b") && all.includes("annexure") && all.includes("section 192")) ||
    // Employers' own Part B often prints "FORM 16" without "No.", always with the section it certifies under.
    (/\bform\s?16\b/.test(head) && /certificate under section 203/.test(head))
  ) {
    return "form16";
  }
  if (head.includes("challan receipt") || /\bitns no/.test(head)) return "challan";
  if (head.includes("income tax computation statement")) return "computation";
  if (head.includes("indian income tax return") && all.includes("part b")) return "itr";
  if (head.includes("taxpayer information summary")) return "tis";
  if (head.includes("annual information statement")) return "ais";
  if (all.includes("taxpayer information summary")) return "tis";
  if (all.includes("annual information statement") || /\btds\/tcs information\b/.test(all)) return "ais";
  return undefined;
}
