import { describe, expect, it } from "vitest";
import {
  type CustomPeriod as CustomMonths,
  monthKey,
  monthOfIso,
  NO_CUSTOM,
  type PeriodId as PeriodKey,
  periodMonths as periodRange,
} from "../../format";
import { monthsInView, previousPeriod } from "./period";

// The presets' own ranges and month keys are tested with the shared period vocabulary.
const m = (key: string) => monthOfIso(key)!;
const day = (iso: string) => new Date(Number(iso.slice(0, 4)), Number(iso.slice(5, 7)) - 1, Number(iso.slice(8, 10)));

describe("monthsInView", () => {
  const today = day("2025-06-15");
  it.each<[string, [string | null, string | null], string | null, [string, string, number]]>([
    ["a running month", ["2025-06", "2025-06"], "2020-01", ["2025-06", "2025-06", 1]],
    ["a period reaching past today stops at this month", ["2025-04", "2026-03"], "2020-01", ["2025-04", "2025-06", 3]],
    ["data younger than the period starts the view", ["2024-07", "2025-06"], "2025-02", ["2025-02", "2025-06", 5]],
    ["all time starts at the oldest expense", [null, null], "2023-11", ["2023-11", "2025-06", 20]],
    ["no expenses at all: this month", [null, null], null, ["2025-06", "2025-06", 1]],
    // Expenses dated in the future do not pull the start later than this month.
    ["only future data", [null, null], "2025-09", ["2025-06", "2025-06", 1]],
    [
      "a period wholly in the future has no month in view",
      ["2025-09", "2025-12"],
      "2020-01",
      ["2025-09", "2025-06", 0],
    ],
    ["a custom period with an open end", ["2025-05", null], "2020-01", ["2025-05", "2025-06", 2]],
  ])("%s", (_name, [first, last], oldest, [wantFirst, wantLast, count]) => {
    const range = { first: first === null ? null : m(first), last: last === null ? null : m(last) };
    const view = monthsInView(range, oldest === null ? null : m(oldest), today);
    expect([monthKey(view.first), monthKey(view.last), view.count]).toEqual([wantFirst, wantLast, count]);
  });
});

describe("previousPeriod", () => {
  const prev = (period: PeriodKey, today: string, custom: CustomMonths = NO_CUSTOM) => {
    const range = periodRange(period, custom, day(today));
    const p = previousPeriod(range, monthsInView(range, m("2000-01"), day(today)), day(today));
    return (
      p && {
        first: monthKey(p.first),
        last: monthKey(p.last),
        partial: p.partialMonth === null ? null : monthKey(p.partialMonth),
        day: p.partialDay,
      }
    );
  };

  it.each<[PeriodKey, string, object | null]>([
    // The running month against the same days of the one before.
    ["1M", "2025-03-01", { first: "2025-02", last: "2025-02", partial: "2025-02", day: 1 }],
    ["3M", "2025-06-15", { first: "2025-01", last: "2025-03", partial: "2025-03", day: 15 }],
    ["12M", "2025-06-15", { first: "2023-07", last: "2024-06", partial: "2024-06", day: 15 }],
    // Ten weeks of this year against the same ten weeks of the last, not the whole of it.
    ["Current FY", "2025-06-15", { first: "2024-04", last: "2024-06", partial: "2024-06", day: 15 }],
    ["All", "2025-06-15", null],
  ])("%s on %s", (period, today, expected) => {
    expect(prev(period, today)).toEqual(expected);
  });

  it("needs both ends of a custom period and a month in view", () => {
    expect(prev("Custom", "2025-06-15", { ...NO_CUSTOM, fromYear: "2024" })).toBeNull();
    expect(
      prev("Custom", "2025-06-15", { fromYear: "2025", fromMonth: "9", toYear: "2025", toMonth: "10" }),
    ).toBeNull();
    // A span that has ended compares whole months.
    expect(prev("Custom", "2025-06-15", { fromYear: "2024", fromMonth: "1", toYear: "2024", toMonth: "3" })).toEqual({
      first: "2023-10",
      last: "2023-12",
      partial: null,
      day: 15,
    });
  });
});
