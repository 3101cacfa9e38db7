// Single values of a taught format: found next to, right of or below a printed label, or by
// the user's regular expression (run in the sandbox).
import type { TextCell } from "../document";
import { type FormatLine, squash } from "./formatLines";
import { runRegexLocator } from "./regexSandbox";
import type { LabelLocator, Locator } from "./definition";

export interface LabelPlace {
  /** Position in the line text just after the label. */
  end: number;
  /** Index of the cell holding the label's last character. */
  cell: number;
}

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

export function findLabel(line: FormatLine, label: string): LabelPlace | undefined {
  const wanted = squash(label);
  if (wanted === "") return undefined;
  let end: number;
  const at = line.text.toLowerCase().indexOf(wanted);
  if (at >= 0) {
    end = at + wanted.length;
  } else if (squash(line.text).includes(wanted)) {
    // The line prints the label with extra spaces inside it.
    const spaced = new RegExp(wanted.split(" ").map(escapeRegExp).join("\\s+"), "i").exec(line.text);
    if (!spaced) return undefined;
    end = spaced.index + spaced[0].length;
  } else {
    return undefined;
  }
  let cell = 0;
  let start = 0;
  for (let k = 0; k < line.cells.length; k++) {
    if (start <= end - 1) cell = k;
    start += line.cells[k]!.text.length + 2;
  }
  return { end, cell };
}

const LEADING_SEPARATORS = /^[\s:：\-–=]+/;

function overlap(a: TextCell, b: TextCell): number {
  return Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
}

function widest(cells: readonly TextCell[], label: TextCell): { cell: TextCell; overlap: number } | undefined {
  let best: { cell: TextCell; overlap: number } | undefined;
  for (const cell of cells) {
    const amount = overlap(cell, label);
    if (!best || amount > best.overlap) best = { cell, overlap: amount };
  }
  return best;
}

export function locateByLabel(lines: readonly FormatLine[], locator: LabelLocator, isPdf: boolean): string {
  let remaining = locator.occurrence ?? 0;
  let index = -1;
  let place: LabelPlace | undefined;
  for (let i = 0; i < lines.length; i++) {
    const found = findLabel(lines[i]!, locator.label);
    if (!found) continue;
    if (remaining-- === 0) {
      index = i;
      place = found;
      break;
    }
  }
  if (!place) return "";
  const line = lines[index]!;

  switch (locator.how) {
    case "after": {
      const rest = line.text.slice(place.end).replace(LEADING_SEPARATORS, "");
      return (locator.toEnd ? rest : (rest.split(/\s{2,}/)[0] ?? "")).trim();
    }
    case "right": {
      const next = line.cells[place.cell + 1];
      return next ? next.text.replace(LEADING_SEPARATORS, "").trim() : "";
    }
    case "below": {
      const labelCell = line.cells[place.cell];
      if (!labelCell) return "";
      for (let k = 1; k <= 3; k++) {
        const below = lines[index + k];
        if (!below || below.page !== line.page) break;
        const best = widest(below.cells, labelCell);
        if (best && best.overlap > 0) return best.cell.text.trim();
        // A PDF value printed just off the label's column still belongs to it; a sheet row
        // with nothing in the label's column is another row's business.
        if (isPdf) return best ? best.cell.text.trim() : "";
      }
      return "";
    }
  }
}

export interface LocatedValue {
  value: string;
  /** Why a value could not be looked for, for the designer to show. */
  problem?: string;
}

/** The value a locator finds ("" when none). */
export async function locateValue(
  lines: readonly FormatLine[],
  locator: Locator,
  isPdf: boolean,
  fieldKey = "",
): Promise<LocatedValue> {
  if (locator.how !== "regex") return { value: locateByLabel(lines, locator, isPdf) };
  const text = lines.map((line) => line.text).join("\n");
  const outcome = await runRegexLocator(text, locator.pattern, locator.flags, locator.occurrence ?? 0);
  if ("value" in outcome) return { value: outcome.value };
  const name = fieldKey ? `"${fieldKey}"` : "this field";
  return {
    value: "",
    problem:
      outcome.stopped === "time"
        ? `The pattern for ${name} took too long on this document and was stopped, so it found nothing. Try a simpler pattern.`
        : `The pattern for ${name} could not be run here, so it found nothing.`,
  };
}
