// Which tax document a PDF is, from the phrases each kind prints near its top.
import type { TextLine } from "../../document";
import { headText } from "./text";
import type { TaxDocKind } from "./types";

const HEAD_LINES = 40;

export function taxDocumentKind(lines: readonly TextLine[]): TaxDocKind | undefined {
  const head = headText(lines, HEAD_LINES);
  const all = headText(lines);
  // The ITR-V of returns verified on paper prints the same figures as the acknowledgement.
  if (head.includes("income tax return acknowledgement") || head.includes("income tax return verification form"))
    return "itr-ack";
  if (
    /form no\. ?16\b/.test(head) ||
    (head.includes("part b") && all.includes("annexure") && all.includes("section 192")) ||
    // Employers' own Part B often prints "FORM 16" without "No.", always with the section it certifies under.
    (/\bform\s?16\b/.test(head) && /certificate under section 203/.test(head))
  ) {
    return "form16";
  }
  // Older bank counterfoils print "ITNS 280" without "No.".
  if (head.includes("challan receipt") || /\bitns no/.test(head) || /\bitns\s*28[0-3]\b/.test(head)) return "challan";
  if (head.includes("income tax computation statement")) return "computation";
  if (head.includes("indian income tax return") && all.includes("part b")) return "itr";
  if (head.includes("taxpayer information summary")) return "tis";
  if (head.includes("annual information statement")) return "ais";
  if (all.includes("taxpayer information summary")) return "tis";
  if (all.includes("annual information statement") || /\btds\/tcs information\b/.test(all)) return "ais";
  return undefined;
}
