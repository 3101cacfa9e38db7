// Dates and amounts spelt the way a layout prints them, and narrations wrapped to its width.
import { money } from "../data";
import { textWidth } from "../pdf";
import type { BankLayout, CardLayout, DateForm } from "./features";

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
const MONTH_NAMES = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];

/** The printed date, one string a line (wrapped forms give two). */
export function printDate(iso: string, form: DateForm): string[] {
  const [y, m, d] = iso.split("-").map(Number) as [number, number, number];
  const dd = String(d).padStart(2, "0");
  const mm = String(m).padStart(2, "0");
  const yy = String(y).slice(2);
  const mon = MONTHS[m - 1]!;
  switch (form) {
    case "dd/mm/yyyy":
      return [`${dd}/${mm}/${y}`];
    case "dd-mm-yyyy":
      return [`${dd}-${mm}-${y}`];
    case "dd/mm/yy":
      return [`${dd}/${mm}/${yy}`];
    case "dd.mm.yyyy":
      return [`${dd}.${mm}.${y}`];
    case "d Mon yyyy":
      return [`${d} ${mon} ${y}`];
    case "dd-Mon-yyyy":
      return [`${dd}-${mon}-${y}`];
    case "dd Mon yy":
      return [`${dd} ${mon} ${yy}`];
    case "dd-MON-yy":
      return [`${dd}-${mon.toUpperCase()}-${yy}`];
    case "yyyy-mm-dd":
      return [iso];
    case "dd / mm / yyyy":
      return [`${dd} / ${mm} / ${y}`];
    case "dd Mon":
      return [`${dd} ${mon}`];
    case "Mon dd":
      return [`${mon} ${dd}`];
    case "Month dd":
      return [`${MONTH_NAMES[m - 1]} ${d}`];
    case "wrap:dd Mon|yyyy":
      return [`${dd} ${mon}`, String(y)];
    case "wrap:dd/mm/|yyyy":
      return [`${dd}/${mm}/`, String(y)];
    case "wrap:dd/mm/yyy|y":
      return [`${dd}/${mm}/${String(y).slice(0, 3)}`, String(y).slice(3)];
  }
}

/** Dates with no year on the row: the reader needs the period to place them. */
export const yearless = (form: DateForm) => form === "dd Mon" || form === "Mon dd" || form === "Month dd";

/** A period or header date: always with its year. */
export function printFullDate(iso: string, form: DateForm): string {
  if (yearless(form) || form.startsWith("wrap:")) return printDate(iso, "dd/mm/yyyy")[0]!;
  return printDate(iso, form)[0]!;
}

/** The amount as the layout prints it, without a direction. */
export function printAmount(value: number, layout: Pick<BankLayout | CardLayout, "wholeRupees" | "grouping">): string {
  const whole = Number.isInteger(Math.round(value * 100) / 100);
  let text = money(value, layout.grouping);
  if (layout.wholeRupees && whole) text = text.replace(/\.00$/, "");
  if (layout.wholeRupees && value < 1) text = text.replace(/^0\./, ".");
  return text;
}

/** Words up to `width` characters a line; a word longer than that gets a line of its own. */
export function wrapWords(text: string, width: number): string[] {
  // A column is set wide enough for the longest word: a word never runs past its edge.
  width = Math.max(width, ...text.split(/\s+/).map((word) => word.length));
  const lines: string[] = [];
  let line = "";
  for (const word of text.split(/\s+/).filter(Boolean)) {
    if (line !== "" && line.length + 1 + word.length > width) {
      lines.push(line);
      line = word;
    } else line = line === "" ? word : `${line} ${word}`;
  }
  if (line !== "") lines.push(line);
  return lines;
}

/** Cut where the column is full, mid-token, as some core-banking systems print narrations. */
export function cutToWidth(text: string, width: number, size: number): string[] {
  const lines: string[] = [];
  let rest = text;
  while (rest !== "") {
    let fit = 1;
    while (fit < rest.length && textWidth(rest.slice(0, fit + 1), size) <= width) fit++;
    lines.push(rest.slice(0, fit));
    rest = rest.slice(fit);
  }
  return lines;
}
