import { describe, expect, it } from "vitest";
import { type RecencyChoice, initialCount, isRecent, orderByLastUse, popupPlacement, recencyList } from "./recency";

const NOW = new Date(2025, 5, 15, 14, 30); // 15 June 2025, afternoon

const choice = (value: string, lastUsed?: string, pinned = false): RecencyChoice => ({
  value,
  label: value.toUpperCase(),
  ...(lastUsed ? { lastUsed } : {}),
  ...(pinned ? { pinned } : {}),
});

const values = (list: { value: string }[]) => list.map((entry) => entry.value);

describe("isRecent", () => {
  it.each([
    ["2025-06-15", true],
    ["2025-06-20", true],
    ["2024-06-15", true], // the same date a year ago still counts
    ["2024-06-14", false],
    ["2024-06-15T00:00:00", true],
    ["2024-06-14T23:59:00", false],
    ["", false],
    ["not a date", false],
    [undefined, false],
  ])("%j → %s", (lastUsed, recent) => {
    expect(isRecent({ value: "x", label: "X", lastUsed }, NOW)).toBe(recent);
  });
});

describe("orderByLastUse", () => {
  it("puts the newest first, mixes dates with stamps, and keeps never-used ones last in their order", () => {
    const ordered = orderByLastUse([
      choice("never-a"),
      choice("old", "2023-01-01"),
      choice("stamp", "2025-06-10T08:00:00Z"),
      choice("never-b"),
      choice("newest", "2025-06-14"),
      choice("tie-1", "2025-01-01"),
      choice("tie-2", "2025-01-01"),
    ]);
    expect(values(ordered)).toEqual(["newest", "stamp", "tie-1", "tie-2", "old", "never-a", "never-b"]);
  });
});

describe("initialCount", () => {
  const recent = (n: number) => Array.from({ length: n }, (_, i) => choice(`r${i}`, `2025-0${(i % 5) + 1}-01`));
  const old = (n: number) => Array.from({ length: n }, (_, i) => choice(`o${i}`, `2020-01-0${i + 1}`));

  it.each([
    ["no choices at all", [], 5],
    ["only old choices", old(8), 5],
    ["two recent among old", [...recent(2), ...old(6)], 2],
    ["seven recent", recent(7), 5],
    ["recent ones that are pinned do not count", [choice("p", "2025-06-01", true), ...old(3)], 5],
    ["one recent, one recent pinned", [choice("a", "2025-06-01"), choice("p", "2025-06-02", true), ...old(3)], 1],
  ])("%s → %d", (_, list, expected) => {
    expect(initialCount(list as RecencyChoice[], NOW)).toBe(expected);
  });
});

describe("recencyList", () => {
  const choices = [
    choice("old-1", "2023-05-01"),
    choice("misc", "2025-06-01", true),
    choice("recent-2", "2025-03-01"),
    choice("never"),
    choice("recent-1", "2025-06-10"),
    choice("old-2", "2022-01-01"),
    choice("old-3", "2021-01-01"),
    choice("old-4", "2020-01-01"),
    choice("old-5", "2019-01-01"),
    choice("old-6", "2018-01-01"),
    choice("pinned-old", "2010-01-01", true),
  ];

  it("starts k at the two recent unpinned choices", () => {
    expect(initialCount(choices, NOW)).toBe(2);
  });

  it.each([
    // k starts at the two recent ones; each "More" adds five; pinned ones always close the list.
    [2, ["recent-1", "recent-2", "misc", "pinned-old"], 7],
    [7, ["recent-1", "recent-2", "old-1", "old-2", "old-3", "old-4", "old-5", "misc", "pinned-old"], 2],
    [
      12,
      ["recent-1", "recent-2", "old-1", "old-2", "old-3", "old-4", "old-5", "old-6", "never", "misc", "pinned-old"],
      0,
    ],
  ])("with k = %d", (k, expected, hidden) => {
    const list = recencyList(choices, k);
    expect(values(list.entries)).toEqual(expected);
    expect(list.hidden).toBe(hidden);
  });

  it("starts with the empty entry when one is offered, carrying labels along", () => {
    const list = recencyList([choice("a", "2025-06-01"), choice("b", "2025-06-02")], 5, "No group");
    expect(list.entries).toEqual([
      { value: "", label: "No group" },
      { value: "b", label: "B" },
      { value: "a", label: "A" },
    ]);
    expect(list.hidden).toBe(0);
  });

  it("shows the first five of an all-old list, newest first", () => {
    const all = Array.from({ length: 8 }, (_, i) => choice(`o${i}`, `2020-0${i + 1}-01`));
    const list = recencyList(all, initialCount(all, NOW));
    expect(values(list.entries)).toEqual(["o7", "o6", "o5", "o4", "o3"]);
    expect(list.hidden).toBe(3);
  });

  it("lists only the empty entry for no choices", () => {
    expect(recencyList([], 5, "None")).toEqual({ entries: [{ value: "", label: "None" }], hidden: 0 });
    expect(recencyList([], 5)).toEqual({ entries: [], hidden: 0 });
  });
});

describe("popupPlacement", () => {
  const viewport = { width: 1000, height: 800 };
  const at = (top: number, left = 100, width = 300) => ({ top, bottom: top + 36, left, width });

  it.each([
    ["plenty of room below", at(100), viewport, "below"],
    ["under 360 below, more above", at(600), viewport, "above"],
    ["under 360 either way, more below", at(200), { width: 1000, height: 500 }, "below"],
    ["under 360 either way, more above", at(260), { width: 1000, height: 500 }, "above"],
    ["under 360 below, over 360 above", at(400), { width: 1000, height: 700 }, "above"],
    ["360 or more below, even with more above", at(580), { width: 1000, height: 1000 }, "below"],
  ])("%s", (_, anchor, size, side) => {
    expect(popupPlacement(anchor, size).side).toBe(side);
  });

  it("stays below when the room below equals the room above, both under 360", () => {
    expect(popupPlacement({ top: 300, bottom: 336, left: 0, width: 100 }, { width: 800, height: 636 }).side).toBe(
      "below",
    );
  });

  it("is at least 240 px wide and at most 360 px high, kept inside the window", () => {
    const below = popupPlacement(at(100, 900, 120), viewport);
    expect(below).toMatchObject({ side: "below", offset: 140, width: 240, maxHeight: 360, left: 752 });
    const above = popupPlacement(at(600), viewport);
    expect(above).toMatchObject({ side: "above", offset: 204, width: 300, left: 100 });
    expect(above.maxHeight).toBe(360);
    const cramped = popupPlacement(at(700), viewport);
    expect(cramped.side).toBe("above");
    expect(cramped.maxHeight).toBeLessThanOrEqual(360);
  });
});
