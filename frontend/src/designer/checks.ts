// The designer's verdicts on the definition: may it be saved, does the sample match it, and how
// the rows it read are counted.
import type { FormatSpec } from "../import/formats/definition";
import { RECOGNITION_THRESHOLD } from "../import/registry";

export const NO_READER_BODY = "No reader is registered for this kind of document yet, so it can't be taught.";

export interface SaveCheck {
  hasReader: boolean;
  name: string;
  spec: Pick<FormatSpec, "detect" | "table">;
  score: number;
}

const hasDetection = (spec: SaveCheck["spec"]) => spec.detect.phrases.length > 0 || spec.table !== undefined;

/** Why the format cannot be saved yet, or "" when it can. */
export function saveBlocker({ hasReader, name, spec, score }: SaveCheck): string {
  if (!hasReader) return "This kind of document has no reader yet.";
  if (name.trim() === "") return "Name the format.";
  if (!hasDetection(spec)) return "Add a detection phrase or pick the table header.";
  if (score < RECOGNITION_THRESHOLD) return "The detection settings don't match this sample.";
  return "";
}

export function matchText(spec: SaveCheck["spec"], score: number): string {
  if (score >= RECOGNITION_THRESHOLD) return "This sample matches the format.";
  if (!hasDetection(spec)) return "Add a phrase or pick the table header so files can be recognised.";
  return "This sample doesn't match: a phrase or the header isn't in it.";
}

export function rowsReadText(count: number): string {
  if (count === 1) return "1 row read.";
  return count > 10 ? `${count} rows read, first 10 shown.` : `${count} rows read.`;
}
