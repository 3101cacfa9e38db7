import { afterAll, describe, expect, it, vi } from "vitest";
import {
  dayDistance,
  localeDate,
  longDate,
  monthLabel,
  type MonthLabelStyle,
  parseIsoDate,
  relativeDayText,
  shortDate,
  toIsoDate,
  weekdayLongDate,
} from "./dates";

// A zone with daylight saving, so that days of 23 and 25 hours are really exercised. Set
// before the case tables below build their dates.
vi.stubEnv("TZ", "Europe/London");
afterAll(() => {
  vi.unstubAllEnvs();
});

describe("parseIsoDate and toIsoDate", () => {
  it.each(["2025-03-05", "2024-02-29", "2025-12-31", "0099-01-01", "2025-03-30", "2025-10-26"])(
    "%s is local midnight and round-trips",
    (text) => {
      const date = parseIsoDate(text);
      expect(date).not.toBeNull();
      expect([date!.getHours(), date!.getMinutes()]).toEqual([0, 0]);
      expect(toIsoDate(date!)).toBe(text);
    },
  );

  it.each([
    "2025-02-30",
    "2025-02-29",
    "2025-13-01",
    "2025-00-10",
    "2025-3-5",
    "05/03/2025",
    "",
    "2025-03-05T10:00:00Z",
  ])("%j is not a date", (text) => {
    expect(parseIsoDate(text)).toBeNull();
  });
});

describe("display forms", () => {
  it.each([
    ["2025-03-05", "5 Mar", "5 Mar 2025"],
    ["2024-12-31", "31 Dec", "31 Dec 2024"],
    ["2025-01-01", "1 Jan", "1 Jan 2025"],
    ["2025-02-30", "2025-02-30", "2025-02-30"],
    ["soon", "soon", "soon"],
    ["", "", ""],
  ])("%j → %j / %j", (iso, short, long) => {
    expect(shortDate(iso)).toBe(short);
    expect(longDate(iso)).toBe(long);
  });

  it.each([
    [new Date(2025, 2, 5), "Wednesday 5 March 2025"],
    [new Date(2025, 8, 1, 23, 59), "Monday 1 September 2025"],
    [new Date(2024, 1, 29), "Thursday 29 February 2024"],
  ])("%s → %s", (date, expected) => {
    expect(weekdayLongDate(date)).toBe(expected);
  });

  it.each([
    ["2025-03", "Mar 25"],
    ["2009-12", "Dec 09"],
    ["2025-13", "2025-13"],
    ["March", "March"],
  ])("month %s → %s", (month, expected) => {
    expect(monthLabel(month)).toBe(expected);
  });

  it.each<[MonthLabelStyle, string]>([
    ["yy", "Mar 25"],
    ["'yy", "Mar '25"],
    ["yyyy", "Mar 2025"],
  ])("writes the year as %s", (style, expected) => {
    expect(monthLabel("2025-03", style)).toBe(expected);
    expect(monthLabel("2025-13", style)).toBe("2025-13");
  });
});

describe("localeDate", () => {
  const local = (date: Date) => date.toLocaleDateString(undefined, { day: "numeric", month: "short", year: "numeric" });

  it.each([
    ["2025-03-05", new Date(2025, 2, 5)],
    // 23:30 UTC in British summer time is already the next day here.
    ["2025-06-30T23:30:00Z", new Date(2025, 6, 1)],
    ["2025-01-15T10:00:00+05:30", new Date(2025, 0, 15)],
  ])("%s shows the local day", (text, day) => {
    expect(localeDate(text)).toBe(local(day));
  });

  it.each([
    ["", ""],
    ["   ", ""],
    ["never", "never"],
  ])("%j → %j", (text, expected) => {
    expect(localeDate(text)).toBe(expected);
  });
});

describe("dayDistance", () => {
  it.each([
    // Across the spring change (30 March 2025 has 23 hours) and the autumn one (26 October, 25 hours).
    ["2025-03-31", new Date(2025, 2, 29, 23, 30), 2],
    ["2025-03-29", new Date(2025, 2, 31, 0, 15), -2],
    ["2025-10-27", new Date(2025, 9, 25, 0, 0), 2],
    ["2025-10-25", new Date(2025, 9, 27, 23, 59), -2],
    ["2025-03-05", new Date(2025, 2, 5, 23, 59), 0],
    ["2025-03-06", new Date(2025, 2, 5, 23, 59), 1],
    ["2026-03-05", new Date(2025, 2, 5, 12), 365],
    ["2024-03-05", new Date(2025, 2, 5, 12), -365],
  ])("%s from %s is %d", (iso, today, expected) => {
    expect(dayDistance(iso, today)).toBe(expected);
  });

  it("is NaN for a text that is not a date", () => {
    expect(dayDistance("2025-02-30", new Date(2025, 1, 1))).toBeNaN();
  });
});

describe("relativeDayText", () => {
  it.each([
    [0, "today"],
    [1, "tomorrow"],
    [-1, "yesterday"],
    [2, "in 2 days"],
    [14, "in 14 days"],
    [-2, "2 days ago"],
    [-30, "30 days ago"],
    [Number.NaN, ""],
  ])("%d → %j", (days, expected) => {
    expect(relativeDayText(days)).toBe(expected);
  });
});
