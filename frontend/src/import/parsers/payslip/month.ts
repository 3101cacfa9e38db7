// The pay month in a text: "July 2025", "Jul'25", "07/2025", or the month of a pay period.
import { allDatesIn, findDateIn } from "../../dates";

const MONTHS: Readonly<Record<string, number>> = {
  jan: 1,
  january: 1,
  feb: 2,
  february: 2,
  mar: 3,
  march: 3,
  apr: 4,
  april: 4,
  may: 5,
  jun: 6,
  june: 6,
  jul: 7,
  july: 7,
  aug: 8,
  august: 8,
  sep: 9,
  sept: 9,
  september: 9,
  oct: 10,
  october: 10,
  nov: 11,
  november: 11,
  dec: 12,
  december: 12,
};

const NAMED =
  /\b(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sept?(?:ember)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)[\s,'’./-]*\b((?:19|20)\d{2}|\d{2}(?![\s,]*\d{4}))\b/i;
const NUMBERED = /(?<![\d/-])(0?[1-9]|1[0-2])\s*[/-]\s*((?:19|20)\d{2})\b/;
// "2025-07" as a month on its own.
const ISO_MONTH = /\b((?:19|20)\d{2})-(0[1-9]|1[0-2])\b(?!-\d)/;
const FULL_NUMERIC_DATE = /\d[/-]\d{1,2}[/-]/;

export interface PayMonth {
  month: number;
  year: number;
}

const fullYear = (text: string) => (text.length === 2 ? 2000 + Number(text) : Number(text));

function monthOfDate(date: string): PayMonth {
  return { year: Number(date.slice(0, 4)), month: Number(date.slice(5, 7)) };
}

export function payMonthIn(text: string): PayMonth | undefined {
  const dates = allDatesIn(text);
  // A pay period ("26-Jun-2025 to 25-Jul-2025") is paid for the month it ends in.
  if (dates.length >= 2) return monthOfDate(dates[dates.length - 1]!);
  const named = NAMED.exec(text);
  if (named) return { month: MONTHS[named[1]!.toLowerCase()]!, year: fullYear(named[2]!) };
  if (!FULL_NUMERIC_DATE.test(text)) {
    const numbered = NUMBERED.exec(text);
    if (numbered) return { month: Number(numbered[1]), year: Number(numbered[2]) };
    const iso = ISO_MONTH.exec(text);
    if (iso) return { month: Number(iso[2]), year: Number(iso[1]) };
  }
  if (dates.length > 0) return monthOfDate(dates[dates.length - 1]!);
  // "Jul 31, 2025", which the list of dates leaves to the single search.
  const single = findDateIn(text);
  return single ? monthOfDate(single) : undefined;
}
