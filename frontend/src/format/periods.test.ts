import { describe, expect, it } from "vitest";
import {
  type CustomPeriod,
  customYears,
  financialYearLabel,
  financialYearOfIso,
  financialYearStart,
  inDateRange,
  inMonthRange,
  MONTH_PERIODS,
  monthCount,
  monthKey,
  monthNumber,
  monthOfIso,
  NO_CUSTOM,
  type PeriodId,
  periodDates,
  periodMonths,
  YEAR_PERIODS,
} from "./periods";

const day = (iso: string) =>
  new Date(Number(iso.slice(0, 4)), Number(iso.slice(5, 7)) - 1, Number(iso.slice(8, 10)), 15, 30);
const keys = (range: { first: number | null; last: number | null }) => [
  range.first === null ? null : monthKey(range.first),
  range.last === null ? null : monthKey(range.last),
];

describe("the presets", () => {
  it("are the ones the screens offer, in order", () => {
    expect(MONTH_PERIODS).toEqual(["All", "1M", "3M", "12M", "Current FY", "Previous FY", "Custom"]);
    expect(YEAR_PERIODS).toEqual(["All", "1Y", "3Y", "5Y", "Current FY", "Previous FY", "Custom"]);
  });
});

describe("periodMonths: whole calendar months", () => {
  it.each<[PeriodId, string, [string | null, string | null]]>([
    ["All", "2025-06-15", [null, null]],
    ["1M", "2025-06-15", ["2025-06", "2025-06"]],
    ["3M", "2025-02-01", ["2024-12", "2025-02"]],
    ["3M", "2026-02-03", ["2025-12", "2026-02"]],
    ["12M", "2025-06-15", ["2024-07", "2025-06"]],
    ["1Y", "2025-06-15", ["2024-07", "2025-06"]],
    ["5Y", "2025-06-15", ["2020-07", "2025-06"]],
    // April opens the financial year; January to March belong to the one begun the April before.
    ["Current FY", "2025-04-01", ["2025-04", "2026-03"]],
    ["Current FY", "2025-03-31", ["2024-04", "2025-03"]],
    ["Current FY", "2026-02-03", ["2025-04", "2026-03"]],
    ["Previous FY", "2025-12-31", ["2024-04", "2025-03"]],
    ["Previous FY", "2026-01-10", ["2024-04", "2025-03"]],
  ])("%s on %s", (period, today, expected) => {
    expect(keys(periodMonths(period, NO_CUSTOM, day(today)))).toEqual(expected);
  });

  it.each<[Partial<CustomPeriod>, [string | null, string | null]]>([
    [{ fromYear: "2024", fromMonth: "3", toYear: "2024", toMonth: "5" }, ["2024-03", "2024-05"]],
    [{ fromYear: "2023", fromMonth: "11", toYear: "2024", toMonth: "2" }, ["2023-11", "2024-02"]],
    // An empty month means the whole year at that end.
    [{ fromYear: "2023", toYear: "2024" }, ["2023-01", "2024-12"]],
    // An empty year leaves that end open, whatever the month says.
    [{ fromMonth: "4", toYear: "2024", toMonth: "2" }, [null, "2024-02"]],
    [{ fromYear: "", fromMonth: "5", toYear: "2024", toMonth: "" }, [null, "2024-12"]],
    [{ fromYear: "2024", fromMonth: "11" }, ["2024-11", null]],
    [{ fromMonth: "4", toMonth: "6" }, [null, null]],
    [{}, [null, null]],
    // A month the pickers never offer counts as none.
    [{ fromYear: "2024", fromMonth: "13", toYear: "2024", toMonth: "0" }, ["2024-01", "2024-12"]],
  ])("custom %o", (custom, expected) => {
    expect(keys(periodMonths("Custom", { ...NO_CUSTOM, ...custom }, day("2025-06-15")))).toEqual(expected);
  });
});

describe("periodDates: calendar days", () => {
  it.each<[string, PeriodId, string, string | null, string | null]>([
    ["all is open both ways", "All", "2025-06-10", null, null],
    ["1M from the same day a month back", "1M", "2025-06-10", "2025-05-10", "2025-06-10"],
    ["3M across a year end", "3M", "2025-02-14", "2024-11-14", "2025-02-14"],
    ["12M", "12M", "2025-06-10", "2024-06-10", "2025-06-10"],
    ["3Y", "3Y", "2025-06-10", "2022-06-10", "2025-06-10"],
    ["1M from 31 March ends in February's last day", "1M", "2025-03-31", "2025-02-28", "2025-03-31"],
    ["3M from 31 May in a leap year", "3M", "2024-05-31", "2024-02-29", "2024-05-31"],
    ["1Y from 29 February", "1Y", "2024-02-29", "2023-02-28", "2024-02-29"],
    ["Current FY on 15 March is last April's", "Current FY", "2025-03-15", "2024-04-01", "2025-03-31"],
    ["Current FY on 1 April starts that day", "Current FY", "2025-04-01", "2025-04-01", "2026-03-31"],
    ["Previous FY on 15 March", "Previous FY", "2025-03-15", "2023-04-01", "2024-03-31"],
    ["Previous FY on 1 April", "Previous FY", "2025-04-01", "2024-04-01", "2025-03-31"],
  ])("%s", (_name, period, today, first, last) => {
    expect(periodDates(period, NO_CUSTOM, day(today))).toEqual({ first, last });
  });

  it.each<[string, Partial<CustomPeriod>, string | null, string | null]>([
    ["no years at all is no filter", { fromMonth: "3", toMonth: "5" }, null, null],
    ["only an end year of 2024 covers everything to its last day", { toYear: "2024" }, null, "2024-12-31"],
    ["a start year alone starts in January", { fromYear: "2023" }, "2023-01-01", null],
    [
      "months given on both sides",
      { fromMonth: "4", fromYear: "2023", toMonth: "2", toYear: "2024" },
      "2023-04-01",
      "2024-02-29",
    ],
    ["an end in a 30-day month", { fromYear: "2024", toMonth: "9", toYear: "2024" }, "2024-01-01", "2024-09-30"],
  ])("custom: %s", (_name, custom, first, last) => {
    expect(periodDates("Custom", { ...NO_CUSTOM, ...custom }, day("2025-06-10"))).toEqual({ first, last });
  });
});

describe("inMonthRange", () => {
  const march = monthNumber(2025, 2);
  it.each<[string, number | null, { first: number | null; last: number | null }, boolean]>([
    ["the last month of a bounded range", march, { first: march, last: march }, true],
    ["the month after it", march + 1, { first: march, last: march }, false],
    ["before an open-ended range", march - 1, { first: march, last: null }, false],
    // A line without a readable month shows only when the range has no bounds at all.
    ["an unreadable month in an open range", null, { first: null, last: null }, true],
    ["an unreadable month in a bounded range", null, { first: null, last: march }, false],
    ["NaN in a bounded range", Number.NaN, { first: march, last: null }, false],
  ])("%s", (_name, month, range, expected) => {
    expect(inMonthRange(month, range)).toBe(expected);
  });
});

describe("inDateRange", () => {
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
    expect(inDateRange(date, range)).toBe(expected);
  });

  it("an open side lets everything through on that side", () => {
    expect(inDateRange("1990-01-01", { first: null, last: "2024-12-31" })).toBe(true);
    expect(inDateRange("2025-01-01", { first: null, last: "2024-12-31" })).toBe(false);
  });
});

describe("month keys", () => {
  it.each<[string, string | null]>([
    ["2025-01-31", "2025-01"],
    ["2025-12", "2025-12"],
    [" 2025-03-05 ", "2025-03"],
    ["2025-1-3", null],
    ["2025-13-01", null],
    ["2025-00", null],
    ["garbage", null],
  ])("%j", (text, expected) => {
    const month = monthOfIso(text);
    expect(month === null ? null : monthKey(month)).toBe(expected);
  });

  it("round-trip every month of a span of years", () => {
    for (let month = monthNumber(1999, 0); month <= monthNumber(2031, 11); month++) {
      expect(monthOfIso(monthKey(month))).toBe(month);
    }
  });

  it("count the months of a bounded range only", () => {
    expect(monthCount({ first: monthNumber(2024, 3), last: monthNumber(2025, 2) })).toBe(12);
    expect(monthCount({ first: null, last: monthNumber(2025, 2) })).toBeNull();
  });
});

describe("financial years", () => {
  it.each<[string, number]>([
    ["2025-04-01", 2025],
    ["2025-03-31", 2024],
    ["2026-01-15", 2025],
    ["2025-12-31", 2025],
  ])("%s belongs to the year starting %d", (iso, start) => {
    expect(financialYearStart(day(iso))).toBe(start);
    expect(financialYearOfIso(iso)).toBe(start);
    expect(financialYearOfIso(iso.slice(0, 7))).toBe(start);
  });

  it("an unreadable date has none", () => {
    expect(financialYearOfIso("31/03/2025")).toBeNull();
  });

  it.each<[number, string]>([
    [2025, "FY 2025-26"],
    [1999, "FY 1999-00"],
    [2009, "FY 2009-10"],
  ])("%d is shown as %s", (start, label) => {
    expect(financialYearLabel(start)).toBe(label);
  });
});

describe("customYears", () => {
  it.each([
    { earliest: undefined, years: [2025, 2024, 2023, 2022, 2021, 2020, 2019] },
    { earliest: "2021-04-01", years: [2025, 2024, 2023, 2022, 2021, 2020, 2019] },
    // Records older than six years back stay reachable.
    { earliest: "2017-11-30", years: [2025, 2024, 2023, 2022, 2021, 2020, 2019, 2018, 2017] },
    { earliest: "", years: [2025, 2024, 2023, 2022, 2021, 2020, 2019] },
    { earliest: "garbage", years: [2025, 2024, 2023, 2022, 2021, 2020, 2019] },
  ])("from $earliest: $years", ({ earliest, years }) => {
    expect(customYears(day("2025-06-15"), earliest)).toEqual(years);
  });
});
