// Dates the way Indian statements print them: numeric dates are always day first.

const MONTHS: Readonly<Record<string, number>> = Object.freeze(
  Object.assign(Object.create(null) as Record<string, number>, {
    jan: 1,
    feb: 2,
    mar: 3,
    apr: 4,
    may: 5,
    jun: 6,
    jul: 7,
    aug: 8,
    sep: 9,
    sept: 9,
    oct: 10,
    nov: 11,
    dec: 12,
    january: 1,
    february: 2,
    march: 3,
    april: 4,
    june: 6,
    july: 7,
    august: 8,
    september: 9,
    october: 10,
    november: 11,
    december: 12,
  }),
);

const FORM_A = /^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T].*)?$/;
const FORM_B = /^(\d{1,2})[-/. ](\d{1,2})[-/. ](\d{4}|\d{2})(?: .*)?$/;
const FORM_C = /^(\d{1,2})(?:st|nd|rd|th)?[-/. ]?([a-z]{3,9})[-/. ]?(\d{4}|\d{2})(?: .*)?$/i;
const FORM_D = /^([a-z]{3,9})[ -](\d{1,2})[ -](\d{4})$/i;

function monthNumber(word: string): number | undefined {
  return MONTHS[word.toLowerCase()];
}

function fullYear(text: string): number {
  const year = Number(text);
  return text.length === 2 ? 2000 + year : year;
}

function isoDate(year: number, month: number, day: number): string | undefined {
  if (month < 1 || month > 12 || day < 1 || day > 31) return undefined;
  const probe = new Date(Date.UTC(year, month - 1, day));
  // Date.UTC maps years 0-99 to 1900-1999; setting the year again keeps it literal.
  probe.setUTCFullYear(year);
  if (probe.getUTCMonth() !== month - 1 || probe.getUTCDate() !== day) return undefined;
  return `${String(year).padStart(4, "0")}-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;
}

function dateOfValue(value: Date): string | undefined {
  if (Number.isNaN(value.getTime())) return undefined;
  const year = value.getUTCFullYear();
  if (year < 0 || year > 9999) return undefined;
  return isoDate(year, value.getUTCMonth() + 1, value.getUTCDate());
}

/** YYYY-MM-DD of a date text or a date-time value, or undefined. */
export function parseDate(value: string | Date | null | undefined): string | undefined {
  if (value === null || value === undefined) return undefined;
  if (value instanceof Date) return dateOfValue(value);
  if (typeof value !== "string") return undefined;
  const text = value.trim().replace(/,/g, " ").replace(/\s+/g, " ");
  if (text === "") return undefined;

  let match = FORM_A.exec(text);
  if (match) return isoDate(Number(match[1]), Number(match[2]), Number(match[3]));
  match = FORM_B.exec(text);
  if (match) return isoDate(fullYear(match[3]!), Number(match[2]), Number(match[1]));
  match = FORM_C.exec(text);
  if (match) {
    const month = monthNumber(match[2]!);
    return month === undefined ? undefined : isoDate(fullYear(match[3]!), month, Number(match[1]));
  }
  match = FORM_D.exec(text);
  if (match) {
    const month = monthNumber(match[1]!);
    return month === undefined ? undefined : isoDate(Number(match[3]), month, Number(match[2]));
  }
  return undefined;
}

// Search forms for dates inside free text, tried in this order.
const SEARCH_ISO = String.raw`\b\d{4}-\d{2}-\d{2}\b`;
const SEARCH_NUMERIC = String.raw`\d{1,2}[-/.]\d{1,2}[-/.](?:\d{4}|\d{2})`;
const SEARCH_DAY_WORD = String.raw`\d{1,2}(?:st|nd|rd|th)?[-/ ]?[a-z]{3,9}[-/ ,]+(?:\d{4}|\d{2})`;
const SEARCH_WORD_DAY = String.raw`[a-z]{3,9} \d{1,2},? \d{4}`;

const FIND_FORMS = [SEARCH_ISO, SEARCH_NUMERIC, SEARCH_DAY_WORD, SEARCH_WORD_DAY].map(
  (source) => new RegExp(source, "i"),
);
const ALL_DATES = new RegExp([SEARCH_ISO, SEARCH_NUMERIC, SEARCH_DAY_WORD].join("|"), "gi");

/** The first date found in the text, as YYYY-MM-DD. */
export function findDateIn(text: string): string | undefined {
  for (const form of FIND_FORMS) {
    const match = form.exec(text);
    if (!match) continue;
    const date = parseDate(match[0]);
    if (date) return date;
  }
  return undefined;
}

/** Every date in the text, left to right. */
export function allDatesIn(text: string): string[] {
  const dates: string[] = [];
  for (const match of text.matchAll(ALL_DATES)) {
    const date = parseDate(match[0]);
    if (date) dates.push(date);
  }
  return dates;
}
