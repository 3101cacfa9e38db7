import { describe, expect, it } from "vitest";
import { showMoreText, shownCount, shownToReach, spacerHeights } from "./virtualRows";

describe("spacerHeights", () => {
  it.each<[string, { start: number; end: number }[], number, { top: number; bottom: number }]>([
    ["no rows in view", [], 4800, { top: 0, bottom: 0 }],
    [
      "rows at the top",
      [
        { start: 0, end: 48 },
        { start: 48, end: 96 },
      ],
      4800,
      { top: 0, bottom: 4704 },
    ],
    [
      "rows in the middle",
      [
        { start: 480, end: 528 },
        { start: 528, end: 576 },
      ],
      4800,
      { top: 480, bottom: 4224 },
    ],
    ["rows at the end", [{ start: 4752, end: 4800 }], 4800, { top: 4752, bottom: 0 }],
  ])("%s", (_name, items, total, expected) => {
    expect(spacerHeights(items, total)).toEqual(expected);
  });
});

describe("paging", () => {
  it.each<[number, number | null, number]>([
    [100, null, 100],
    [100, 25, 25],
    [10, 25, 10],
    [0, 25, 0],
  ])("%d rows with %j reached show %d", (total, shown, expected) => {
    expect(shownCount(total, shown)).toBe(expected);
  });

  it.each<[number, number, number]>([
    // Within reach already: nothing changes.
    [10, 25, 25],
    // The next row: one more page.
    [25, 25, 50],
    // Far ahead (End key): far enough for that row, at least a page more.
    [90, 25, 91],
  ])("reaching row %d from %d shown", (index, shown, expected) => {
    expect(shownToReach(index, shown, 25)).toBe(expected);
  });

  it("says how many rows are left", () => {
    expect(showMoreText(75)).toBe("Show more (75 left)");
  });
});
