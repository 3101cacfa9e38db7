import { describe, expect, it } from "vitest";
import { NO_CUSTOM, inRange, monthNumber, monthOfDate, periodRange, type CustomPeriod, type PeriodId } from "./period";

const m = (year: number, month: number) => monthNumber(year, month - 1);

describe("periodRange", () => {
  const may = new Date(2025, 4, 20);
  const february = new Date(2026, 1, 3);
  it.each<{ period: PeriodId; today: Date; first: number | null; last: number | null }>([
    { period: "All", today: may, first: null, last: null },
    { period: "1M", today: may, first: m(2025, 5), last: m(2025, 5) },
    { period: "3M", today: february, first: m(2025, 12), last: m(2026, 2) },
    { period: "12M", today: may, first: m(2024, 6), last: m(2025, 5) },
    { period: "Current FY", today: may, first: m(2025, 4), last: m(2026, 3) },
    { period: "Current FY", today: february, first: m(2025, 4), last: m(2026, 3) },
    { period: "Previous FY", today: february, first: m(2024, 4), last: m(2025, 3) },
  ])("$period on $today", ({ period, today, first, last }) => {
    expect(periodRange(period, NO_CUSTOM, today)).toEqual({ first, last });
  });

  it.each<{ custom: CustomPeriod; first: number | null; last: number | null }>([
    { custom: NO_CUSTOM, first: null, last: null },
    { custom: { fromYear: "2024", fromMonth: "", toYear: "", toMonth: "" }, first: m(2024, 1), last: null },
    { custom: { fromYear: "", fromMonth: "5", toYear: "2024", toMonth: "" }, first: null, last: m(2024, 12) },
    { custom: { fromYear: "2023", fromMonth: "11", toYear: "2024", toMonth: "2" }, first: m(2023, 11), last: m(2024, 2) },
  ])("custom $custom", ({ custom, first, last }) => {
    expect(periodRange("Custom", custom, new Date(2025, 0, 1))).toEqual({ first, last });
  });
});

describe("inRange", () => {
  it.each([
    { date: "2025-03-31", range: { first: m(2025, 3), last: m(2025, 3) }, want: true },
    { date: "2025-04-01", range: { first: m(2025, 3), last: m(2025, 3) }, want: false },
    { date: "2025-02-28", range: { first: m(2025, 3), last: null }, want: false },
    { date: "garbled", range: { first: null, last: null }, want: true },
    { date: "garbled", range: { first: null, last: m(2030, 1) }, want: false },
  ])("$date", ({ date, range, want }) => {
    expect(inRange(monthOfDate(date), range)).toBe(want);
  });
});
