// Text that sits on a page outside its content: the values typed into form fields and the
// text of free-text annotations (what "fill and sign" tools add). Viewers show both where the
// field or box is, so they become text runs there, read like the page's own text.
import type { PlacedText } from "./orient";

/** The part of pdf.js's annotation data read here. */
export interface AnnotationData {
  annotationType: number;
  rect?: readonly number[];
  hidden?: boolean;
  /** Degrees counter-clockwise the annotation's appearance is turned on the page. */
  rotation?: number;
  fieldType?: string;
  fieldValue?: unknown;
  password?: boolean;
  multiLine?: boolean;
  options?: readonly { exportValue?: unknown; displayValue?: unknown }[];
  contentsObj?: { str?: string };
  textContent?: readonly string[];
  defaultAppearanceData?: { fontSize?: number };
}

// pdf.js's numbers for the kinds read here.
const FREE_TEXT = 3;
const WIDGET = 20;

const DEFAULT_SIZE = 10;
// Roughly Helvetica's mean advance per character and a line's height, in font sizes.
const ADVANCE = 0.5;
const LEADING = 1.15;
const PADDING = 2;

/** The lines of text an annotation shows (blank ones keep their place), none when it shows none. */
export function annotationText(data: AnnotationData): string[] {
  if (data.hidden) return [];
  let text = "";
  if (data.annotationType === WIDGET) {
    if (data.password) return [];
    if (data.fieldType === "Tx" && typeof data.fieldValue === "string") text = data.fieldValue;
    if (data.fieldType === "Ch") {
      const chosen = Array.isArray(data.fieldValue) ? data.fieldValue : [data.fieldValue];
      text = chosen
        .filter((value): value is string => typeof value === "string")
        .map((value) => {
          const option = data.options?.find((candidate) => candidate.exportValue === value);
          return typeof option?.displayValue === "string" ? option.displayValue : value;
        })
        .join(", ");
    }
  } else if (data.annotationType === FREE_TEXT) {
    text = data.textContent?.join("\n") ?? data.contentsObj?.str ?? "";
  }
  const lines = text.split(/\r\n?|\n/).map((line) => line.trimEnd());
  return lines.some((line) => line.trim() !== "") ? lines : [];
}

const rotate = (angle: number, x: number, y: number): [number, number] => {
  const radians = (angle * Math.PI) / 180;
  const cos = Math.round(Math.cos(radians) * 1e9) / 1e9;
  const sin = Math.round(Math.sin(radians) * 1e9) / 1e9;
  return [x * cos - y * sin, x * sin + y * cos];
};

/**
 * The annotation's text as runs inside its rectangle: from its left edge, one line in the
 * middle of a one-line box, several lines from the top otherwise, turned with the annotation.
 */
export function annotationRuns(data: AnnotationData): PlacedText[] {
  const lines = annotationText(data);
  const rect = data.rect;
  if (lines.length === 0 || !rect || rect.length < 4) return [];
  const angle = ((((data.rotation ?? 0) % 360) + 360) % 360) as number;
  const size = data.defaultAppearanceData?.fontSize || DEFAULT_SIZE;
  // The rectangle in the text's own frame (turned back by the annotation's angle).
  const corners = [rotate(-angle, rect[0]!, rect[1]!), rotate(-angle, rect[2]!, rect[3]!)];
  const left = Math.min(corners[0]![0], corners[1]![0]);
  const right = Math.max(corners[0]![0], corners[1]![0]);
  const bottom = Math.min(corners[0]![1], corners[1]![1]);
  const top = Math.max(corners[0]![1], corners[1]![1]);
  const oneLine = lines.length === 1 && !data.multiLine && data.annotationType === WIDGET;
  const firstBaseline = oneLine
    ? bottom + Math.max(0, (top - bottom - size) / 2) + size * 0.2
    : top - PADDING - size * 0.8;
  const [a, b] = rotate(angle, size, 0);
  const [c, d] = rotate(angle, 0, size);
  return lines.flatMap((line, index) => {
    if (line.trim() === "") return [];
    const [x, y] = rotate(angle, left + PADDING, firstBaseline - index * size * LEADING);
    const w = Math.min(line.length * size * ADVANCE, Math.max(right - left - PADDING, 0));
    return [{ str: line, transform: [a, b, c, d, x, y], w, h: size }];
  });
}
