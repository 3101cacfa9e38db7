import { describe, expect, it } from "vitest";
import type { IncomeEntry, IncomeStream } from "../../core/income";
import { NO_CUSTOM } from "../../format";
import { buckets, changeBadge, summarise } from "./figures";
import { NO_FILTERS } from "./model";

const today = new Date(2025, 5, 15); // June 2025
const streams = [
  { id: "s1", name: "Salary" },
  { id: "s2", name: "Rent" },
] as IncomeStream[];
const entry = (monthYear: string, amount: number, fields: Partial<IncomeEntry> = {}): IncomeEntry => ({
  id: `${monthYear}-${amount}`,
  name: "",
  incomeStreamId: "s1",
  monthYear,
  day: "",
  sourceType: "account",
  taxStatus: "taxed",
  bankAccount: "",
  amount,
  taxAmount: 0,
  deductions: 0,
  directories: [],
  breakdown: "",
  lastUpdated: "",
  ...fields,
});

describe("comparison badges", () => {
  it.each([
    [150, 100, "", { text: "+50.0%", tone: "good" }],
    [100, 100, " than last 3 months", { text: "+0.0% than last 3 months", tone: "warn" }],
    [80, 120, "", { text: "-33.3%", tone: "bad" }],
    [80, 0, "", null],
  ])("%d against %d", (now, before, suffix, badge) => {
    expect(changeBadge(now, before, suffix)).toEqual(badge);
  });

  it("compares a bounded period with as many months just before it, under the same filters", () => {
    const entries = [
      entry("06/25", 300, { deductions: 30, taxAmount: 60 }),
      entry("04/25", 100),
      entry("03/25", 200, { deductions: 30 }),
      entry("12/24", 999), // before the earlier span
      entry("03/25", 700, { incomeStreamId: "s2", sourceType: "cash" }),
    ];
    const three = summarise(entries, streams, { ...NO_FILTERS, source: "Account" }, "3M", NO_CUSTOM, today);
    expect(three.cards.map((card) => [card.key, card.value, card.badge?.text ?? null])).toEqual([
      ["received", 400, "+100.0% than last 3 months"],
      ["deductions", 30, "+0.0% than last 3 months"],
      ["tax", 60, null],
    ]);
    expect(three.cards.map((card) => card.share)).toEqual([
      "81.6% share of total income",
      "7.5% share of total income",
      "15.0% share of total income",
    ]);
    const one = summarise(entries, streams, NO_FILTERS, "1M", NO_CUSTOM, today);
    expect(one.cards[0]!.badge).toBeNull();
  });

  it("compares the newest month with the one before it for All, and years past 23 months", () => {
    const monthly = summarise(
      [entry("06/25", 300), entry("02/25", 200), entry("01/24", 50)],
      streams,
      NO_FILTERS,
      "All",
      NO_CUSTOM,
      today,
    );
    expect(monthly.cards[0]!.badge?.text).toBe("+50.0%");
    // 30 distinct months from January 2023 to June 2025.
    const spread = Array.from({ length: 30 }, (_, i) => {
      const month = i % 12;
      const year = 23 + Math.floor(i / 12);
      return entry(`${String(month + 1).padStart(2, "0")}/${year}`, year === 25 ? 200 : 100);
    });
    const yearly = summarise(spread, streams, NO_FILTERS, "All", NO_CUSTOM, today);
    expect(yearly.distribution.map((bar) => [bar.label, bar.received])).toEqual([
      ["2023", 1200],
      ["2024", 1200],
      ["2025", 1200],
    ]);
    expect(yearly.cards[0]!.badge?.text).toBe("+0.0%");
  });
});

describe("charts", () => {
  it("labels month buckets and fills the months of a bounded period", () => {
    const list = buckets([entry("05/25", 1)], { first: 2025 * 12 + 2, last: 2025 * 12 + 5 });
    expect(list.map((bucket) => [bucket.label, bucket.entries.length])).toEqual([
      ["Mar '25", 0],
      ["Apr '25", 0],
      ["May '25", 1],
      ["Jun '25", 0],
    ]);
  });

  it("shares out the received by stream, leaving out streams with nothing", () => {
    const summary = summarise(
      [entry("06/25", 300), entry("05/25", 100, { incomeStreamId: "s2" }), entry("05/25", 0, { incomeStreamId: "s3" })],
      [...streams, { id: "s3", name: "Idle" } as IncomeStream],
      NO_FILTERS,
      "12M",
      NO_CUSTOM,
      today,
    );
    expect(summary.diversity.map((row) => [row.group.name, row.received, row.percent])).toEqual([
      ["Salary", 300, 75],
      ["Rent", 100, 25],
    ]);
  });
});
