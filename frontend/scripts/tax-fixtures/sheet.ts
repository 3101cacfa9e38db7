// Laying out a tax document: text placed on pages from the top down, left or right aligned, in
// the one font the fixture PDFs carry, and the number spellings the producers use.
import { textWidth } from "../statement-fixtures/pdf";
import type { Rng } from "../statement-fixtures/data";

export { seeded, type Rng } from "../statement-fixtures/data";

/** One text item; `top` grows down from the top of the page. */
export interface Placed {
  x: number;
  top: number;
  size: number;
  text: string;
}

export const PAGE_HEIGHT = 842;
const BOTTOM = 780;

export class Layout {
  readonly pages: Placed[][] = [[]];
  top = 50;
  size = 8;

  get page(): Placed[] {
    return this.pages[this.pages.length - 1]!;
  }

  text(x: number, text: string, size = this.size): void {
    if (text !== "") this.page.push({ x, top: this.top, size, text });
  }

  /** Text ending at `right`, as amount columns print. */
  right(right: number, text: string, size = this.size): void {
    this.text(right - textWidth(text, size), text, size);
  }

  down(by: number): void {
    this.top += by;
  }

  /** A new page, with the producer's furniture at its top. */
  newPage(furniture?: (layout: Layout) => void): void {
    this.pages.push([]);
    this.top = 50;
    furniture?.(this);
  }

  /** Breaks the page when fewer than `room` units are left. */
  room(room: number, furniture?: (layout: Layout) => void): void {
    if (this.top + room > BOTTOM) this.newPage(furniture);
  }
}

/** Words of `text` in lines at most `width` wide. */
export function wrap(text: string, width: number, size: number): string[] {
  const lines: string[] = [];
  let line = "";
  for (const word of text.split(" ")) {
    const next = line === "" ? word : `${line} ${word}`;
    if (line !== "" && textWidth(next, size) > width) {
      lines.push(line);
      line = word;
    } else {
      line = next;
    }
  }
  if (line !== "") lines.push(line);
  return lines;
}

export function width(text: string, size: number): number {
  return textWidth(text, size);
}

// ---- numbers ----

function indianGroups(whole: string): string {
  if (whole.length <= 3) return whole;
  const last = whole.slice(-3);
  const rest = whole.slice(0, -3).replace(/\B(?=(\d{2})+(?!\d))/g, ",");
  return `${rest},${last}`;
}

export type MoneyStyle = "indian2" | "indian0" | "western2" | "plain2" | "plain0";

export function money(value: number, style: MoneyStyle): string {
  const negative = value < 0;
  const fixed = Math.abs(value).toFixed(style.endsWith("0") ? 0 : 2);
  const [whole, paise] = fixed.split(".") as [string, string | undefined];
  const grouped = style.startsWith("indian")
    ? indianGroups(whole)
    : style.startsWith("western")
      ? whole.replace(/\B(?=(\d{3})+(?!\d))/g, ",")
      : whole;
  return `${negative ? "-" : ""}${grouped}${paise === undefined ? "" : `.${paise}`}`;
}

export const MONEY_STYLES: readonly MoneyStyle[] = ["indian2", "indian0", "western2", "plain2", "plain0"];

/** Whole rupees, or rupees and paise when the style prints paise. */
export function amountFor(rng: Rng, lo: number, hi: number, style: MoneyStyle): number {
  const rupees = rng.int(lo, hi);
  return style.endsWith("2") && rng.next() < 0.3 ? rupees + rng.int(1, 99) / 100 : rupees;
}

export const cents = (value: number) => Math.round(value * 100) / 100;

// ---- identities ----

const LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const letters = (rng: Rng, count: number) => Array.from({ length: count }, () => rng.pick([...LETTERS])).join("");

export const pan = (rng: Rng) => `${letters(rng, 3)}P${letters(rng, 1)}${rng.digits(4)}${letters(rng, 1)}`;
export const tan = (rng: Rng) => `${letters(rng, 4)}${rng.digits(5)}${letters(rng, 1)}`;
export const receipt = (rng: Rng) => letters(rng, 8);

export const PEOPLE = [
  "ASHA KULKARNI",
  "RAVI MENON",
  "PRIYA NAIR",
  "ARJUN SINGH",
  "MEERA IYER",
  "KARAN MEHTA",
  "FATIMA SHAIKH",
  "DEV PATEL",
];
export const EMPLOYERS = [
  "LOTUS SOFTWARE PRIVATE LIMITED",
  "GANGA TEXTILES LTD",
  "NORTHWIND ANALYTICS INDIA PVT LTD",
  "SAHYADRI ENGINEERING WORKS",
  "BLUE HERON LOGISTICS LIMITED",
  "KAVERI FOODS PRIVATE LIMITED",
];
export const BANKS = [
  "STATE BANK OF INDIA",
  "HDFC BANK LIMITED",
  "ICICI BANK LIMITED",
  "AXIS BANK LIMITED",
  "CANARA BANK",
  "KOTAK MAHINDRA BANK LIMITED",
];

export const yearRange = (start: number, style: "short" | "long" = "short") =>
  `${start}-${style === "short" ? String((start + 1) % 100).padStart(2, "0") : start + 1}`;

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

/** A date as forms print it, and as YYYY-MM-DD. */
export function printedDate(rng: Rng, year: number, month: number, day: number): { printed: string; iso: string } {
  const dd = String(day).padStart(2, "0");
  const mm = String(month).padStart(2, "0");
  const iso = `${year}-${mm}-${dd}`;
  const printed = rng.pick([
    `${dd}-${MONTHS[month - 1]}-${year}`,
    `${dd}/${mm}/${year}`,
    `${dd} ${MONTHS[month - 1]} ${year}`,
    `${dd}-${mm}-${year}`,
  ]);
  return { printed, iso };
}
