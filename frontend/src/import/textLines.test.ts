import { describe, expect, it } from "vitest";
import { buildLines, type TextItem } from "./textLines";

const item = (str: string, x: number, y: number, w: number): TextItem => ({ str, x, y, w, h: 10 });

describe("buildLines", () => {
  it.each([
    { gap: 0.5, cells: ["1,000"] },
    { gap: 1, cells: ["1,000"] },
    { gap: -2, cells: ["1,000"] },
    { gap: 5, cells: ["1, 000"] },
    { gap: 7.9, cells: ["1, 000"] },
    { gap: 8, cells: ["1,", "000"] },
    { gap: 20, cells: ["1,", "000"] },
  ])("items $gap units apart give $cells", ({ gap, cells }) => {
    const [line] = buildLines([item("1,", 100, 700, 10), item("000", 110 + gap, 700, 15)], 1);
    expect(line!.cells.map((cell) => cell.text)).toEqual(cells);
  });

  it.each([
    { shift: 3, lines: 1 },
    { shift: -3, lines: 1 },
    { shift: 3.5, lines: 2 },
  ])("baselines $shift units apart make $lines line(s)", ({ shift, lines }) => {
    expect(buildLines([item("Date", 50, 700, 20), item("Amount", 300, 700 + shift, 30)], 1)).toHaveLength(lines);
  });

  it("keeps a right-aligned amount set a little higher on its row and measures y from the leftmost item", () => {
    const lines = buildLines(
      [
        item("Opening", 50, 760, 40),
        item("500.00", 400, 702.5, 30),
        item("15/03/2024", 50, 700, 50),
        item("Coffee", 120, 700, 30),
      ],
      2,
    );
    expect(lines).toHaveLength(2);
    expect(lines[1]).toEqual({
      page: 2,
      y: 60,
      text: "15/03/2024  Coffee  500.00",
      cells: [
        { x: 50, w: 50, text: "15/03/2024" },
        { x: 120, w: 30, text: "Coffee" },
        { x: 400, w: 30, text: "500.00" },
      ],
    });
    expect(lines[0]!.y).toBe(0);
  });

  it("widens a cell over the items it takes in and collapses their whitespace", () => {
    const [line] = buildLines([item("UPI  /", 10, 500, 20), item(" 12 ", 32, 500, 10), item("   ", 60, 500, 5)], 1);
    expect(line!.cells).toEqual([{ x: 10, w: 32, text: "UPI / 12" }]);
  });

  it("orders lines top first whatever the item order and gives nothing for a page without text", () => {
    const lines = buildLines([item("low", 10, 100, 10), item("high", 10, 600, 10), item("mid", 10, 300, 10)], 1);
    expect(lines.map((line) => [line.text, line.y])).toEqual([
      ["high", 0],
      ["mid", 300],
      ["low", 500],
    ]);
    expect(buildLines([item("  ", 10, 10, 5)], 1)).toEqual([]);
  });
});
