// Narrations wrapped the two ways statements do it: at word ends within a column width, or cut
// at a fixed width in the middle of a long token. Every wrap is checked to join back into the
// narration by the importer's joining rule, so the truth never depends on a lossy layout.
import { textWidth } from "./pdf";

export const collapse = (text: string) => text.replace(/\s+/g, " ").trim();

const REF_LABEL = /^(transaction id|txn id|reference number|ref\.? ?no|utr(?: no)?)\b/i;
const GLUE = /[A-Za-z0-9@.]/;

/** Printed pieces back into one text: a piece continues a long token without a space. */
export function joinParts(parts: readonly string[]): string {
  let text = "";
  let previous = "";
  for (const raw of parts) {
    const part = collapse(raw);
    if (part === "" || REF_LABEL.test(part)) continue;
    const glued = previous.length >= 35 && GLUE.test(text.slice(-1)) && GLUE.test(part[0]!);
    text = text === "" ? part : glued ? text + part : `${text} ${part}`;
    previous = part;
  }
  return collapse(text);
}

// A printed narration line must not read as the end of the table, a new dated row or an amount.
const STOP =
  /statement summary|^\s*(grand\s+)?total\b|opening bal|closing bal|generated (on|by)|end of statement|computer generated|^\*|page \d+ of \d+/i;
const DATED =
  /^(\d{4}-\d{2}-\d{2}|\d{1,2}[-/.]\d{1,2}[-/.]\d{2,4}|\d{1,2}(st|nd|rd|th)?[ -/]?(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec))/i;
const AMOUNT = /^[-+(]?\s*(rs\.?\s*)?\d[\d,]*(\.\d{1,2})?\)?\s*(cr|dr)?$/i;
const misleading = (line: string) =>
  STOP.test(line) || DATED.test(line) || (AMOUNT.test(line) && /\.\d|\d,\d{2}/.test(line));

function byWords(text: string, width: number, size: number): string[] {
  const lines: string[] = [];
  let line = "";
  for (const word of collapse(text).split(" ")) {
    const next = line === "" ? word : `${line} ${word}`;
    if (line !== "" && textWidth(next, size) > width) {
      lines.push(line);
      line = word;
    } else line = next;
  }
  if (line !== "") lines.push(line);
  return lines;
}

/** Fixed-width cuts, moved back to a spot inside a token so the pieces glue back together. */
function byChars(text: string, width: number, size: number): string[] | undefined {
  const lines: string[] = [];
  let rest = collapse(text);
  while (rest !== "") {
    let fit = rest.length;
    while (fit > 1 && textWidth(rest.slice(0, fit), size) > width) fit--;
    if (fit === rest.length) {
      lines.push(rest);
      break;
    }
    let cut = -1;
    for (let p = fit; p > 0 && cut < 0; p--) {
      const inToken = p >= 35 && GLUE.test(rest[p - 1]!) && GLUE.test(rest[p]!);
      const atSpace = p < 35 && rest[p] === " ";
      if (inToken || atSpace) cut = p;
    }
    if (cut < 0) return undefined;
    lines.push(rest.slice(0, cut).trim());
    rest = rest.slice(cut).trim();
  }
  return lines;
}

/**
 * The narration's printed lines, or nothing when it cannot be printed in that width without
 * losing how it joins back. "chars" cuts mid-token as fixed-width printers do (the width must
 * hold 35 characters or more); "words" wraps at word ends (lines stay under 35 characters).
 */
export function wrap(text: string, width: number, size: number, mode: "words" | "chars"): string[] | undefined {
  const lines = mode === "chars" ? byChars(text, width, size) : byWords(text, width, size);
  if (!lines || lines.some((line) => textWidth(line, size) > width || misleading(line))) return undefined;
  return joinParts(lines) === collapse(text) ? lines : undefined;
}
