// The financial year a tax document is for.
import type { TextLine } from "../../document";

// "2025-26", "2025 - 2026", "2025–26": a range whose second part is the next year.
const RANGE = /\b(20\d{2})\s*[-\u2010-\u2015]\s*(\d{2,4})\b/g;
const LOOK_AHEAD = 400;

/** The first year of a range that names consecutive years, e.g. 2025 for "2025-26". */
export function yearOfRange(text: string): number | undefined {
  for (const match of text.matchAll(RANGE)) {
    const first = Number(match[1]);
    const second = match[2]!;
    if (second.length === 3) continue;
    if (Number(second) % 100 === (first + 1) % 100 && (second.length === 2 || Number(second) === first + 1))
      return first;
  }
  return undefined;
}

function firstRangeAfter(text: string, heading: RegExp): number | undefined {
  for (const match of text.matchAll(heading)) {
    const start = match.index + match[0].length;
    const year = yearOfRange(text.slice(start, start + LOOK_AHEAD));
    if (year !== undefined) return year;
  }
  return undefined;
}

// Printed in full, or as FY / F.Y. (and AY / A.Y.), which employers' statements and challans use.
const FINANCIAL_YEAR = /financial\s+year|\bf\.?\s?y\.?(?=[\s:(-]|\d)/gi;
const ASSESSMENT_YEAR = /assessment(?:\s+year|[^\n]*\n[^\n]*\byear\b)|\ba\.?\s?y\.?(?=[\s:(-]|\d)/gi;

// "From 01-Apr-2025 To 31-Mar-2026": a period that is exactly one financial year.
const WHOLE_YEAR = /\b0?1[-/. ](?:0?4|apr)[-/. ](20\d{2})\b[^\n]{0,40}?\b31[-/. ](?:0?3|mar)[-/. ](20\d{2})\b/i;

/** The start year of the financial year the document states, or undefined. */
export function financialYearIn(lines: readonly TextLine[]): number | undefined {
  const text = lines.map((line) => line.text).join("\n");
  const financial = firstRangeAfter(text, FINANCIAL_YEAR);
  if (financial !== undefined) return financial;
  const assessment = firstRangeAfter(text, ASSESSMENT_YEAR);
  if (assessment !== undefined) return assessment - 1;
  // Some employers' certificates give only the period of employment.
  const period = WHOLE_YEAR.exec(text);
  return period && Number(period[2]) === Number(period[1]) + 1 ? Number(period[1]) : undefined;
}
