// A tax payment challan receipt: label and value pairs, one or two to a line.
import type { TextLine } from "../../document";
import { findDateIn } from "../../dates";
import { taxAmount } from "./text";
import { type TaxFigure, yearField } from "./types";

// Every label a receipt prints, so a value stops where the next pair on its line begins.
const LABELS = [
  "itns no",
  "tan/pan",
  "pan",
  "tan",
  "name",
  "assessment year",
  "financial year",
  "major head",
  "minor head",
  "type of payment",
  "amount \\(in rs\\.?\\)",
  "amount \\(in words\\)",
  "amount",
  "cin",
  "mode of payment",
  "bank name",
  "bank reference number",
  "date of deposit",
  "bsr code",
  "challan no",
  "challan serial no",
  "tender date",
  "payment realisation date",
];
const NEXT_LABEL = new RegExp(String.raw`\s(?:${LABELS.join("|")})\.?(?:\s*:|\s{2,}|$)`, "i");

/** The value after "label :" on the first line that has one, up to the next label of the line. */
function valueAfter(lines: readonly TextLine[], label: RegExp): string | undefined {
  for (const line of lines) {
    // Cells apart on the page are two spaces apart in the line's text; a colon printed as a cell
    // of its own, or left out between two cells, reads the same.
    const text = line.cells.map((cell) => cell.text).join("  ");
    const found = label.exec(text);
    if (!found) continue;
    let rest = text.slice(found.index + found[0].length);
    const colon = /^\s*:\s*/.exec(rest);
    if (colon) rest = rest.slice(colon[0].length);
    else if (/^\s{2,}/.test(rest)) rest = rest.trimStart();
    else continue;
    const next = NEXT_LABEL.exec(rest);
    if (next) rest = rest.slice(0, next.index);
    const value = rest.trim();
    if (value !== "") return value;
  }
  return undefined;
}

const word = (pattern: string) => new RegExp(String.raw`(?:^|\s)${pattern}`, "i");

export interface ChallanRead {
  figures: TaxFigure[];
  challanKey?: string;
}

export function readChallan(lines: readonly TextLine[]): ChallanRead {
  // Newer receipts name the minor head "Type of Payment".
  const minorHead =
    valueAfter(lines, word(String.raw`minor head`)) ??
    valueAfter(lines, word(String.raw`type of payment(?:\s*\(minor head\))?`));
  // Receipts that print no "(in Rs.)" label their amount plainly; the amount in words is never it.
  const amountText =
    valueAfter(lines, word(String.raw`amount \(in rs\.?\)`)) ??
    valueAfter(lines, word(String.raw`(?:total )?amount(?:\s*\((?:in )?(?:rs\.?|inr|₹)\))?(?!\s*\(in words)`));
  const cin = valueAfter(lines, word(String.raw`cin\b`))?.split(/\s+/)[0];
  const depositText = valueAfter(lines, word(String.raw`date of deposit`));
  const bsr = valueAfter(lines, word(String.raw`bsr code`))?.split(/\s+/)[0];
  const number = valueAfter(lines, word(String.raw`challan (?:serial )?no\.?`))?.split(/\s+/)[0];
  const deposited = depositText === undefined ? undefined : findDateIn(depositText);
  const amount = amountText === undefined ? 0 : taxAmount(amountText);

  const figures: TaxFigure[] = [];
  if (amount > 0) {
    if (minorHead && /advance tax/i.test(minorHead)) {
      figures.push({
        id: "advance",
        label: "Advance tax paid (this challan)",
        amount,
        target: yearField("advancePaid"),
        add: true,
      });
    } else {
      figures.push({
        id: "paid",
        label: `${minorHead ?? "Tax"} paid (this challan)`,
        amount,
        note: "Only advance tax counts toward the advance-tax schedule.",
      });
    }
  }
  const key = cin ?? ([bsr, number, deposited].filter((part) => part !== undefined).join("-") || undefined);
  return key === undefined ? { figures } : { figures, challanKey: key };
}
