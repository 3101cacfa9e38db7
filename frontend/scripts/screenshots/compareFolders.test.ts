import { describe, expect, it } from "vitest";
import { compareImages, compareSets, type Image, reportLine } from "./compareFolders";

// A solid image; `marks` paints single pixels another colour.
function image(width: number, height: number, marks: Array<[number, number]> = []): Image {
  const data = new Uint8Array(width * height * 4).fill(255);
  for (const [x, y] of marks) data.set([200, 0, 0, 255], (y * width + x) * 4);
  return { width, height, data };
}

describe("compareImages", () => {
  it("counts the pixels that differ", () => {
    expect(compareImages("a.png", image(4, 4), image(4, 4))).toEqual({ name: "a.png", kind: "same" });
    expect(
      compareImages(
        "a.png",
        image(4, 4),
        image(4, 4, [
          [0, 0],
          [3, 3],
        ]),
      ),
    ).toEqual({ name: "a.png", kind: "differs", pixels: 2, share: 2 / 16 });
  });

  it("a taller image counts the rows it adds as changed", () => {
    const result = compareImages("tall.png", image(4, 2), image(4, 4));
    expect(result).toMatchObject({ kind: "resized", before: "4×2", after: "4×4", pixels: 8 });
  });
});

describe("compareSets", () => {
  it("names images found on one side only, in name order", () => {
    const before = new Map([
      ["b.png", image(2, 2)],
      ["a.png", image(2, 2)],
    ]);
    const after = new Map([
      ["a.png", image(2, 2, [[1, 1]])],
      ["c.png", image(2, 2)],
    ]);
    expect(compareSets(before, after).map(reportLine)).toEqual([
      "differs   a.png: 1 pixels (25.00%)",
      "gone      b.png",
      "new       c.png",
    ]);
  });
});
