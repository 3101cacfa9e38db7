// The date ranges of the overview and the detailed view. A range is a pair of calendar days
// (YYYY-MM-DD, both included); a missing end leaves that side open.
import { parseIsoDate, toIsoDate } from "../../format";

export type RangeId = "all" | "1m" | "3m" | "12m" | "currentfy" | "previousfy" | "custom";

export const RANGE_OPTIONS: ReadonlyArray<{ value: RangeId; label: string }> = [
  { value: "all", label: "All" },
  { value: "1m", label: "1M" },
  { value: "3m", label: "3M" },
  { value: "12m", label: "12M" },
  { value: "currentfy", label: "Current FY" },
  { value: "previousfy", label: "Previous FY" },
  { value: "custom", label: "Custom" },
];

/** The Custom selects; each is "" when nothing is chosen. Months are "01"–"12". */
export interface CustomRange {
  startMonth: string;
  startYear: string;
  endMonth: string;
  endYear: string;
}

export const NO_CUSTOM: CustomRange = { startMonth: "", startYear: "", endMonth: "", endYear: "" };

export interface DateRange {
  first: string | null;
  last: string | null;
}

const OPEN: DateRange = { first: null, last: null };

// The same day some months back; a day the shorter month lacks becomes its last day
// (31 May less three months is 28 or 29 February, not 2 or 3 March).
function monthsBefore(today: Date, months: number): Date {
  const target = new Date(today.getFullYear(), today.getMonth() - months, 1);
  const lastDay = new Date(target.getFullYear(), target.getMonth() + 1, 0).getDate();
  target.setDate(Math.min(today.getDate(), lastDay));
  return target;
}

function financialYear(startYear: number): DateRange {
  return { first: `${startYear}-04-01`, last: `${startYear + 1}-03-31` };
}

function lastDayOf(year: number, month: number): string {
  const day = new Date(year, month, 0).getDate();
  return `${year}-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;
}

export function dateRange(id: RangeId, custom: CustomRange, now: Date): DateRange {
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  const todayText = toIsoDate(today);
  // The financial year starts on 1 April: January to March still belong to last year's.
  const fyStart = today.getMonth() >= 3 ? today.getFullYear() : today.getFullYear() - 1;
  switch (id) {
    case "1m":
      return { first: toIsoDate(monthsBefore(today, 1)), last: todayText };
    case "3m":
      return { first: toIsoDate(monthsBefore(today, 3)), last: todayText };
    case "12m":
      return { first: toIsoDate(monthsBefore(today, 12)), last: todayText };
    case "currentfy":
      return financialYear(fyStart);
    case "previousfy":
      return financialYear(fyStart - 1);
    case "custom": {
      const startYear = Number(custom.startYear);
      const endYear = Number(custom.endYear);
      return {
        first: custom.startYear ? `${startYear}-${custom.startMonth || "01"}-01` : null,
        last: custom.endYear ? lastDayOf(endYear, Number(custom.endMonth || "12")) : null,
      };
    }
    default:
      return OPEN;
  }
}

/** Whether a transaction's date lies in the range; a date that cannot be read always passes. */
export function inRange(date: string, range: DateRange): boolean {
  if (range.first === null && range.last === null) return true;
  const day = parseIsoDate(date.trim());
  if (!day) return true;
  const text = toIsoDate(day);
  return (range.first === null || text >= range.first) && (range.last === null || text <= range.last);
}
