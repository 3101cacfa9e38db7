// Usage: npx tsx scripts/screenshots/compare.ts BEFORE_DIR AFTER_DIR [DIFF_DIR]
// Reports, for every PNG in either folder, whether it changed and how many pixels differ;
// with DIFF_DIR, writes an image of each difference there (changed pixels in red).
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import pixelmatch from "pixelmatch";
import { PNG } from "pngjs";
import { type Comparison, compareSets, type Image, reportLine } from "./compareFolders";

function readFolder(dir: string): Map<string, Image> {
  const images = new Map<string, Image>();
  for (const name of readdirSync(dir)
    .filter((file) => file.endsWith(".png"))
    .sort()) {
    const png = PNG.sync.read(readFileSync(path.join(dir, name)));
    images.set(name, { width: png.width, height: png.height, data: png.data });
  }
  return images;
}

function writeDiff(dir: string, name: string, before: Image, after: Image) {
  if (before.width !== after.width || before.height !== after.height) return;
  const out = new PNG({ width: before.width, height: before.height });
  pixelmatch(before.data, after.data, out.data, before.width, before.height, { threshold: 0.1 });
  writeFileSync(path.join(dir, name), PNG.sync.write(out));
}

const [beforeDir, afterDir, diffDir] = process.argv.slice(2);
if (!beforeDir || !afterDir) {
  console.error("usage: compare.ts BEFORE_DIR AFTER_DIR [DIFF_DIR]");
  process.exit(2);
}
const before = readFolder(beforeDir);
const after = readFolder(afterDir);
const results: Comparison[] = compareSets(before, after);
if (diffDir) mkdirSync(diffDir, { recursive: true });
for (const result of results) {
  console.log(reportLine(result));
  if (diffDir && result.kind === "differs")
    writeDiff(diffDir, result.name, before.get(result.name)!, after.get(result.name)!);
}
const changed = results.filter((result) => result.kind !== "same").length;
console.log(`${results.length} images, ${changed} changed`);
