// Compares two folders of screenshots image by image: for each name, whether it is in both,
// whether the sizes agree, and how many pixels differ. Pure over decoded images, so the
// rules are tested without files.
import pixelmatch from "pixelmatch";

export interface Image {
  width: number;
  height: number;
  /** RGBA, four bytes a pixel. */
  data: Uint8Array;
}

export type Comparison =
  | { name: string; kind: "same" }
  | { name: string; kind: "differs"; pixels: number; share: number }
  | { name: string; kind: "resized"; before: string; after: string; pixels: number; share: number }
  | { name: string; kind: "only-before" | "only-after" };

// Antialiasing and subpixel text are not what a reader of the report is looking for.
const THRESHOLD = 0.1;

/** Both images drawn on a canvas as large as the larger of the two, the rest transparent. */
function onCanvas(image: Image, width: number, height: number): Uint8Array {
  if (image.width === width && image.height === height) return image.data;
  const out = new Uint8Array(width * height * 4);
  for (let y = 0; y < image.height; y++) {
    out.set(image.data.subarray(y * image.width * 4, (y + 1) * image.width * 4), y * width * 4);
  }
  return out;
}

export function compareImages(name: string, before: Image, after: Image): Comparison {
  const width = Math.max(before.width, after.width);
  const height = Math.max(before.height, after.height);
  const pixels = pixelmatch(onCanvas(before, width, height), onCanvas(after, width, height), undefined, width, height, {
    threshold: THRESHOLD,
  });
  const share = pixels / (width * height);
  if (before.width !== after.width || before.height !== after.height) {
    return {
      name,
      kind: "resized",
      before: `${before.width}×${before.height}`,
      after: `${after.width}×${after.height}`,
      pixels,
      share,
    };
  }
  return pixels === 0 ? { name, kind: "same" } : { name, kind: "differs", pixels, share };
}

export function compareSets(before: ReadonlyMap<string, Image>, after: ReadonlyMap<string, Image>): Comparison[] {
  const names = [...new Set([...before.keys(), ...after.keys()])].sort();
  return names.map((name): Comparison => {
    const old = before.get(name);
    const now = after.get(name);
    if (!now) return { name, kind: "only-before" };
    if (!old) return { name, kind: "only-after" };
    return compareImages(name, old, now);
  });
}

export function reportLine(comparison: Comparison): string {
  const percent = (share: number) => `${(share * 100).toFixed(2)}%`;
  switch (comparison.kind) {
    case "same":
      return `same      ${comparison.name}`;
    case "differs":
      return `differs   ${comparison.name}: ${comparison.pixels} pixels (${percent(comparison.share)})`;
    case "resized":
      return `resized   ${comparison.name}: ${comparison.before} → ${comparison.after}, ${comparison.pixels} pixels (${percent(comparison.share)})`;
    case "only-before":
      return `gone      ${comparison.name}`;
    case "only-after":
      return `new       ${comparison.name}`;
  }
}
