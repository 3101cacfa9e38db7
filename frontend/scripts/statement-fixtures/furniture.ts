// Blocks that statements print on their pages: customer and branch blocks, footers.
import type { FreeCell, TableLayout } from "./table";

type Block = { cells: FreeCell[]; gap: number };

/** Lines of a two-column block (left and right halves), `gap` apart. */
export function block(
  left: readonly string[],
  right: readonly string[],
  leftX: number,
  rightX: number,
  gap: number,
  size?: number,
): Block[] {
  return Array.from({ length: Math.max(left.length, right.length) }, (_, i) => ({
    gap,
    cells: [
      ...(left[i] ? [{ x: leftX, text: left[i]!, ...(size ? { size } : {}) }] : []),
      ...(right[i] ? [{ x: rightX, text: right[i]!, ...(size ? { size } : {}) }] : []),
    ],
  }));
}

export const line = (gap: number, ...cells: FreeCell[]): Block => ({ gap, cells });

/** "Page n of N" and fixed notes at the foot of every page. */
export function pageFooter(
  notes: readonly string[],
  x: number,
  pageX: number,
  form: (page: number, pages: number) => string,
): TableLayout["footer"] {
  return (page, pages) => [
    { y: 40, cells: [{ x: pageX, text: form(page, pages), align: "right" }] },
    ...notes.map((text, i) => ({ y: 28 - i * 10, cells: [{ x, text, size: 6 }] })),
  ];
}
