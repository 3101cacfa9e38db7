import { describe, expect, it } from "vitest";
import { NO_FILTERS, type Filters } from "./filtering";
import { budgeted, byGroup, changeBadge, chartSeries, overBy, previousChange, topFive, totalNote } from "./figures";
import { monthOfIso, NO_CUSTOM, type PeriodId as PeriodKey, periodMonths as periodRange } from "../../format";
import { monthsInView, previousPeriod } from "./period";
import { ACCOUNTS, expense, rowsOf } from "./testRows";

const known = new Set(ACCOUNTS.map((a) => a.key));
const day = (iso: string) => new Date(Number(iso.slice(0, 4)), Number(iso.slice(5, 7)) - 1, Number(iso.slice(8, 10)));

function change(period: PeriodKey, today: string, rows: ReturnType<typeof rowsOf>, filters: Filters = NO_FILTERS) {
  const range = periodRange(period, NO_CUSTOM, day(today));
  const oldest = Math.min(...rows.map((r) => r.month));
  const view = monthsInView(range, oldest, day(today));
  const now = rows
    .filter((r) => r.month >= view.first && r.month <= view.last)
    .filter(
      (r) =>
        (filters.type === "" || r.type === filters.type) && (filters.account === "" || r.account === filters.account),
    )
    .reduce((sum, r) => sum + r.amount, 0);
  return previousChange(rows, filters, known, previousPeriod(range, view, day(today)), oldest, now);
}

describe("previousChange", () => {
  it("on the first of a month compares with the previous month's first day only", () => {
    const rows = rowsOf(
      expense("2025-03-01", "Milk", 150),
      expense("2025-02-01", "Bread", 100),
      expense("2025-02-02", "Rent", 20000),
    );
    expect(change("1M", "2025-03-01", rows)).toBeCloseTo(50);
  });

  it("counts the whole of the earlier months and only the running days of the partial one", () => {
    const rows = rowsOf(
      expense("2025-06-10", "Now", 300),
      expense("2025-01-20", "Early in the previous three months", 100),
      expense("2025-03-10", "On the partial month, before today's day", 100),
      expense("2025-03-20", "On the partial month, after today's day", 5000),
    );
    expect(change("3M", "2025-06-15", rows)).toBeCloseTo(50);
  });

  it("applies the account and type filters to the earlier total", () => {
    const rows = rowsOf(
      expense("2025-06-02", "Card now", 200, { accountId: "regalia", type: "card" }),
      expense("2025-05-02", "Card before", 400, { accountId: "regalia", type: "card" }),
      expense("2025-05-03", "Upi before", 9999),
    );
    expect(change("1M", "2025-06-15", rows, { account: "", type: "card" })).toBeCloseTo(-50);
  });

  it.each<[string, PeriodKey, ReturnType<typeof rowsOf>]>([
    ["all time has no previous period", "All", rowsOf(expense("2025-05-02", "A", 10), expense("2025-06-02", "B", 10))],
    ["nothing spent before", "1M", rowsOf(expense("2025-06-02", "A", 10), expense("2025-04-02", "Older", 10))],
    // The data starts inside the previous period, so its total would be partial.
    [
      "data does not reach back to its start",
      "3M",
      rowsOf(expense("2025-06-02", "A", 10), expense("2025-02-02", "B", 10)),
    ],
  ])("is absent when %s", (_name, period, rows) => {
    expect(change(period, "2025-06-15", rows)).toBeNull();
  });
});

describe("changeBadge", () => {
  it.each<[number, string, string]>([
    [12.345, "+12.3% than previous period", "bad"],
    [0, "+0.0% than previous period", "warn"],
    // Rounds to nothing: flat, and never "−0.0".
    [-0.04, "+0.0% than previous period", "warn"],
    [-7.25, "\u22127.3% than previous period", "good"],
  ])("%d", (value, text, tone) => {
    expect(changeBadge(value)).toEqual({ text, tone });
  });
});

describe("chartSeries", () => {
  const rows = rowsOf(
    expense("2025-06-01", "A", 100),
    expense("2025-06-01", "B", 50),
    expense("2025-06-14", "C", 30),
    expense("2025-05-31", "D", 70),
    expense("2025-04-02", "E", 10),
  );
  const series = (period: PeriodKey, today: string) => {
    const range = periodRange(period, NO_CUSTOM, day(today));
    const view = monthsInView(range, monthOfIso("2025-04-02"), day(today));
    const inView = rows.filter((r) => r.month >= view.first && r.month <= view.last);
    return chartSeries(inView, period, view, day(today));
  };

  it("draws the running month by day, up to today", () => {
    const s = series("1M", "2025-06-14");
    expect(s.title).toBe("Spending by day");
    expect(s.bars).toHaveLength(14);
    expect(s.bars[0]).toEqual({ label: "1", title: "1 Jun", amount: 150 });
    expect(s.bars[13]!.amount).toBe(30);
  });

  it("draws a finished month with all its days", () => {
    const range = { first: monthOfIso("2025-05"), last: monthOfIso("2025-05") };
    const view = monthsInView(range, monthOfIso("2025-04"), day("2025-06-14"));
    const s = chartSeries(rows, "Custom", view, day("2025-06-14"));
    expect([s.title, s.bars.length, s.bars[30]!.amount]).toEqual(["Spending by day", 31, 70]);
  });

  it.each<[PeriodKey, string[]]>([
    ["3M", ["Apr 25", "May 25", "Jun 25"]],
    // One month of data under "All" is still drawn by month.
    ["All", ["Apr 25", "May 25", "Jun 25"]],
  ])("draws %s by month", (period, labels) => {
    const s = series(period, "2025-06-14");
    expect(s.title).toBe("Spending by month");
    expect(s.bars.map((b) => b.label)).toEqual(labels);
    expect(s.bars.map((b) => b.amount)).toEqual([10, 70, 180]);
  });
});

describe("shares and budgets", () => {
  it("takes the five largest above zero, with whole percentages of the total", () => {
    const totals = new Map(
      [
        ["a", 50],
        ["b", 10],
        ["c", 0],
        ["d", 15],
        ["e", 5],
        ["f", 12],
        ["g", 8],
      ].map(([k, v]) => [k as string, { amount: v as number, count: 1 }]),
    );
    expect(topFive(totals, 100).map((s) => [s.key, s.percent])).toEqual([
      ["a", 50],
      ["d", 15],
      ["f", 12],
      ["b", 10],
      ["g", 8],
    ]);
  });

  it("counts an expense in each of its groups", () => {
    const rows = rowsOf(
      expense("2025-06-01", "A", 100, { groups: ["Goa", "Family"] }),
      expense("2025-06-02", "B", 5, { groups: ["Goa"] }),
    );
    expect(Object.fromEntries(byGroup(rows))).toEqual({
      Goa: { amount: 105, count: 2 },
      Family: { amount: 100, count: 1 },
    });
  });

  it.each<[number, number, number | null]>([
    [120, 100, 20],
    [100, 100, null],
    [500, 0, null],
  ])("spent %d against %d is over by %s", (spent, budget, over) => {
    expect(overBy(spent, budget)).toBe(over);
  });

  it.each<[number, ReturnType<typeof budgeted>, string]>([
    [1, null, "1 payment"],
    [12, { spent: 33600, budget: 40000, names: ["Groceries"] }, "12 payments · Groceries: 84% of ₹40,000 budget"],
    [
      12,
      { spent: 14000, budget: 40000, names: ["Groceries", "Dining"] },
      "12 payments · Groceries and Dining: 35% of ₹40,000 budget",
    ],
    [
      9,
      { spent: 500, budget: 1000, names: ["Groceries", "Dining", "Fuel", "Rent"] },
      "9 payments · 4 budgeted categories: 50% of ₹1,000 budget",
    ],
  ])("notes %d payments", (count, against, note) => {
    expect(totalNote(count, against, "INR")).toBe(note);
  });

  it("sets only the budgeted categories' spending against their budgets", () => {
    const spent = new Map([
      ["groceries", { amount: 3500, count: 4 }],
      ["dining", { amount: 0, count: 0 }],
      ["shopping", { amount: 12000, count: 2 }],
    ]);
    // Two months of a ₹5,000 and a ₹2,000 budget; unbudgeted shopping stays out.
    expect(budgeted(spent, { groceries: 5000, dining: 2000, fuel: 0 }, 2)).toEqual({
      spent: 3500,
      budget: 14000,
      names: ["Groceries", "Dining"],
    });
    expect(budgeted(spent, { fuel: 0 }, 2)).toBeNull();
    expect(budgeted(spent, { groceries: 5000 }, 0)).toBeNull();
  });
});
