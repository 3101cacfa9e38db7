// Dates are calendar days in the user's own time zone. Everything is built from local
// year/month/day parts; "YYYY-MM-DD" is never handed to the Date parser, which would read it
// as UTC midnight and show the day before west of Greenwich.

import { MONTH_NAMES_LONG as MONTHS_LONG, MONTH_NAMES_SHORT as MONTHS_SHORT } from "./periods";

const WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
const ISO_MONTH = /^(\d{4})-(\d{2})$/;
const MS_PER_DAY = 86_400_000;

function localDate(year: number, monthIndex: number, day: number): Date {
  const date = new Date(2000, monthIndex, day);
  // The constructor maps years 0–99 to 1900–1999; setFullYear does not.
  date.setFullYear(year, monthIndex, day);
  return date;
}

/** Local midnight of the given day, or null for a text that is not a real calendar date. */
export function parseIsoDate(text: string): Date | null {
  const match = ISO_DATE.exec(text);
  if (!match) return null;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = localDate(year, month - 1, day);
  // Date rolls 30 February over into March: such a text is not a date.
  if (date.getFullYear() !== year || date.getMonth() !== month - 1 || date.getDate() !== day) return null;
  return date;
}

const pad = (value: number, width = 2) => String(value).padStart(width, "0");

export function toIsoDate(date: Date): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** "5 Mar"; a text that is not a date comes back as it was. */
export function shortDate(iso: string): string {
  const date = parseIsoDate(iso);
  return date ? `${date.getDate()} ${MONTHS_SHORT[date.getMonth()]}` : iso;
}

/** "5 Mar 2025"; a text that is not a date comes back as it was. */
export function longDate(iso: string): string {
  const date = parseIsoDate(iso);
  return date ? `${date.getDate()} ${MONTHS_SHORT[date.getMonth()]} ${date.getFullYear()}` : iso;
}

/** "Friday 5 March 2025". */
export function weekdayLongDate(date: Date): string {
  return `${WEEKDAYS[date.getDay()]} ${date.getDate()} ${MONTHS_LONG[date.getMonth()]} ${date.getFullYear()}`;
}

/** How a month's year is written after its name: "Mar 25", "Mar '25" or "Mar 2025". */
export type MonthLabelStyle = "yy" | "'yy" | "yyyy";

/** "2025-03" → "Mar 25" (or the other styles); anything else comes back as it was. */
export function monthLabel(month: string, style: MonthLabelStyle = "yy"): string {
  const match = ISO_MONTH.exec(month);
  const monthIndex = match ? Number(match[2]) - 1 : -1;
  if (!match || monthIndex < 0 || monthIndex > 11) return month;
  const year = match[1]!;
  const written = style === "yyyy" ? year : style === "'yy" ? `'${year.slice(-2)}` : year.slice(-2);
  return `${MONTHS_SHORT[monthIndex]} ${written}`;
}

/**
 * A calendar date ("2025-03-05") or an RFC 3339 stamp as a date in the user's own locale.
 * A bare date stays on its own day; a stamp shows the local day it happened on.
 */
export function localeDate(isoOrStamp: string): string {
  const text = isoOrStamp.trim();
  if (text === "") return "";
  const date = parseIsoDate(text) ?? new Date(text);
  if (Number.isNaN(date.getTime())) return isoOrStamp;
  return date.toLocaleDateString(undefined, { day: "numeric", month: "short", year: "numeric" });
}

// Counting calendar days through UTC day numbers sidesteps days of 23 or 25 hours at a
// daylight-saving change.
function dayNumber(year: number, monthIndex: number, day: number): number {
  return Date.UTC(year, monthIndex, day) / MS_PER_DAY;
}

/** Whole calendar days from today's local date to the date: negative in the past, NaN when unreadable. */
export function dayDistance(iso: string, today: Date): number {
  const date = parseIsoDate(iso);
  if (!date) return Number.NaN;
  return (
    dayNumber(date.getFullYear(), date.getMonth(), date.getDate()) -
    dayNumber(today.getFullYear(), today.getMonth(), today.getDate())
  );
}

/** "today", "tomorrow", "yesterday", "in 3 days", "3 days ago"; empty for an unreadable distance. */
export function relativeDayText(days: number): string {
  if (!Number.isFinite(days)) return "";
  if (days === 0) return "today";
  if (days === 1) return "tomorrow";
  if (days === -1) return "yesterday";
  return days > 1 ? `in ${days} days` : `${Math.abs(days)} days ago`;
}
