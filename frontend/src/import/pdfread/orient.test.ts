import { describe, expect, it } from "vitest";
import { orientedLines, quarterOf, type PlacedText } from "./orient";

const at = (str: string, x: number, y: number, degrees = 0, w = 40): PlacedText => {
  const radians = (degrees * Math.PI) / 180;
  const [cos, sin] = [Math.cos(radians) * 10, Math.sin(radians) * 10];
  return { str, transform: [cos, sin, -sin, cos, x, y], w, h: 10 };
};

describe("quarterOf", () => {
  it.each([
    { degrees: 0, quarter: 0 },
    { degrees: 10, quarter: 0 },
    { degrees: 80, quarter: 1 },
    { degrees: 180, quarter: 2 },
    { degrees: -90, quarter: 3 },
    { degrees: 265, quarter: 3 },
  ])("a baseline at $degrees° runs in quarter $quarter", ({ degrees, quarter }) => {
    expect(quarterOf(at("x", 0, 0, degrees).transform)).toBe(quarter);
  });
});

describe("orientedLines", () => {
  const box = [0, 0, 595, 842] as const;

  it("keeps upright text in its own page coordinates", () => {
    const lines = orientedLines([at("Date", 50, 700), at("Amount", 400, 700), at("15/03/2024", 50, 680)], 1, box);
    expect(lines.map((line) => [line.y, line.cells.map((cell) => [cell.text, cell.x])])).toEqual([
      [
        0,
        [
          ["Date", 50],
          ["Amount", 400],
        ],
      ],
      [20, [["15/03/2024", 50]]],
    ]);
  });

  it("keeps a stamp set at a slant across a row out of that row", () => {
    const lines = orientedLines(
      [at("15/03/2024", 50, 700), at("Coffee", 150, 700), at("PAID", 120, 690, 50, 30), at("120.00", 400, 700)],
      1,
      box,
    );
    expect(lines.map((line) => line.text)).toEqual(["15/03/2024  Coffee  120.00", "PAID"]);
  });
});
