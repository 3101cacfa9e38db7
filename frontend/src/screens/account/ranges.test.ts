import { describe, expect, it } from "vitest";
import { type CustomRange, NO_CUSTOM, type RangeId, dateRange, inRange } from "./ranges";

const on = (y: number, m: number, d: number) => new Date(y, m - 1, d, 15, 30);

describe("dateRange", () => {
  it.each<[string, RangeId, Date, string | null, string | null]>([
    ["all is open both ways", "all", on(2025, 6, 10), null, null],
    ["1M from the same day a month back", "1m", on(2025, 6, 10), "2025-05-10", "2025-06-10"],
    ["3M across a year end", "3m", on(2025, 2, 14), "2024-11-14", "2025-02-14"],
    ["12M", "12m", on(2025, 6, 10), "2024-06-10", "2025-06-10"],
    ["1M from 31 March ends in February's last day", "1m", on(2025, 3, 31), "2025-02-28", "2025-03-31"],
    ["3M from 31 May in a leap year", "3m", on(2024, 5, 31), "2024-02-29", "2024-05-31"],
    ["Current FY on 15 March is last April's", "currentfy", on(2025, 3, 15), "2024-04-01", "2025-03-31"],
    ["Current FY on 1 April starts that day", "currentfy", on(2025, 4, 1), "2025-04-01", "2026-03-31"],
    ["Previous FY on 15 March", "previousfy", on(2025, 3, 15), "2023-04-01", "2024-03-31"],
    ["Previous FY on 1 April", "previousfy", on(2025, 4, 1), "2024-04-01", "2025-03-31"],
  ])("%s", (_name, id, today, first, last) => {
    expect(dateRange(id, NO_CUSTOM, today)).toEqual({ first, last });
  });

  it.each<[string, Partial<CustomRange>, string | null, string | null]>([
    ["no years at all is no filter", { startMonth: "03", endMonth: "05" }, null, null],
    ["only an end year of 2024 covers everything to its last day", { endYear: "2024" }, null, "2024-12-31"],
    ["a start year alone starts in January", { startYear: "2023" }, "2023-01-01", null],
    ["months given on both sides", { startMonth: "04", startYear: "2023", endMonth: "02", endYear: "2024" }, "2023-04-01", "2024-02-29"],
    ["an end in a 30-day month", { startYear: "2024", endMonth: "09", endYear: "2024" }, "2024-01-01", "2024-09-30"],
  ])("custom: %s", (_name, custom, first, last) => {
    expect(dateRange("custom", { ...NO_CUSTOM, ...custom }, on(2025, 6, 10))).toEqual({ first, last });
  });
});

describe("inRange", () => {
  const range = { first: "2024-04-01", last: "2025-03-31" };
  it.each<[string, boolean]>([
    ["2024-04-01", true],
    ["2025-03-31", true],
    ["2024-03-31", false],
    ["2025-04-01", false],
    [" 2024-12-01 ", true],
    // Unreadable dates are never hidden by a range.
    ["31/12/2030", true],
    ["2024-02-30", true],
    ["", true],
  ])("%j → %s", (date, expected) => {
    expect(inRange(date, range)).toBe(expected);
  });

  it("an open side lets everything through on that side", () => {
    expect(inRange("1990-01-01", { first: null, last: "2024-12-31" })).toBe(true);
    expect(inRange("2025-01-01", { first: null, last: "2024-12-31" })).toBe(false);
  });
});
