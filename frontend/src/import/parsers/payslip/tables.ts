// The first pass: the earnings and deductions tables, one below the other or side by side.
import { isAmountText } from "../../amounts";
import type { TextCell, TextLine } from "../../document";
import { lineValues, readLine, splitMergedCells, type LineValues } from "./cells";
import { type Column, columnsOnly, headingOf, isBareSidesLine, isLabelHeading, sideWord } from "./headings";
import { isBareTotal, isGrossLabel, isSummaryLabel, isTotalDeductionsLabel } from "./labels";

const NET_AT_START = /^\s*(?:net\s*(?:pay(?:able)?|salary|amount|take[\s-]*home)|take[\s-]*home)\b/i;

export type Side = "earnings" | "deductions";

export interface TableFigure {
  amount: number;
  ytd?: number;
}

export interface TableLine extends LineValues {
  side: Side;
}

export interface Tables {
  lines: TableLine[];
  gross?: TableFigure;
  totalDeductions?: TableFigure;
}

interface Layout {
  /** Cells left of it are the earnings table's, the rest the deductions table's. */
  split?: number;
  earnings: Column[];
  deductions: Column[];
  /** Earnings and Deductions as two columns of one table: each line is read for both. */
  shared?: boolean;
  side: Side;
  headingText: string;
}

const centre = (cell: TextCell) => cell.x + cell.w / 2;

function layoutOf(cells: readonly TextCell[], previous: Layout | undefined): Layout | undefined {
  const text = cells.map((cell) => cell.text).join("  ");
  const heading = headingOf(cells);
  if (heading) {
    const { columns, labels } = heading;
    if (labels.length >= 2 && columns.length >= 2) {
      const second = labels[1]!;
      // Just left of the second table's label heading; when that heading is centred over its
      // labels, half-way from the first table's last heading keeps labels that start further
      // left on their own side.
      const lastLeft = Math.max(...columns.filter((column) => column.centre < second.x).map((column) => column.right));
      const split = Number.isFinite(lastLeft) && lastLeft < second.x - 4 ? (lastLeft + second.x) / 2 : second.x - 2;
      return {
        split,
        earnings: columns.filter((column) => column.centre < split),
        deductions: columns.filter((column) => column.centre >= split),
        side: "earnings",
        headingText: text,
      };
    }
    // The same heading printed again on the next page keeps the table it belongs to.
    const side: Side =
      previous && previous.split === undefined && previous.headingText === text
        ? previous.side
        : /deduct/i.test(labels[0]!.text)
          ? "deductions"
          : "earnings";
    return { earnings: columns, deductions: columns, side, headingText: text };
  }
  // "Description  Earnings  Deductions": one table with a column for each side.
  const labelCells = cells.filter((cell) => isLabelHeading(cell.text));
  if (labelCells.length === cells.length && cells.length === 3 && !sideWord(cells[0]!.text)) {
    const earning = cells[1]!;
    const deduction = cells[2]!;
    if (/^earnings?$/i.test(sideWord(earning.text) ?? "") && /^deductions?$/i.test(sideWord(deduction.text) ?? "")) {
      const column = (cell: TextCell): Column => ({
        kind: "amount",
        centre: centre(cell),
        left: cell.x,
        right: cell.x + cell.w,
      });
      return {
        earnings: [column(earning)],
        deductions: [column(deduction)],
        shared: true,
        side: "earnings",
        headingText: text,
      };
    }
  }
  return undefined;
}

/** A table heading, or the words that name a table with no column headings. */
function startsTable(cells: readonly TextCell[]): boolean {
  return (
    layoutOf(cells, undefined) !== undefined ||
    isBareSidesLine(cells) ||
    (cells.length === 1 && sideWord(cells[0]!.text) !== undefined)
  );
}

/**
 * Lines of later pages that repeat the first page's header block (the lines above its first
 * table heading): a slip printed over two pages carries the employee's details on each.
 */
function repeatedHeader(lines: readonly TextLine[]): Set<number> {
  const skipped = new Set<number>();
  const first = lines.findIndex((line) => startsTable(splitMergedCells(line.cells)));
  if (first < 0) return skipped;
  const page = lines[first]!.page;
  const opening = new Set(
    lines
      .slice(0, first)
      .filter((line) => line.page === page)
      .map((line) => line.text),
  );
  lines.forEach((line, i) => {
    if (line.page > page && opening.has(line.text)) skipped.add(i);
  });
  return skipped;
}

/** Reads the tables of the whole document. */
export function readTables(lines: readonly TextLine[]): Tables {
  const tables: Tables = { lines: [] };
  const skipped = repeatedHeader(lines);
  let layout: Layout | undefined;
  // Lines after the net pay are the slip's footer (leave balances, notes) until a table starts again.
  let ended = false;

  // A label too long for its column runs on to a line of its own, closer to its row than the
  // rows are to each other: that line's text joins the row it sits nearer to.
  const kept: Partial<Record<Side, { line: TableLine; x: number; y: number; page: number }>> = {};
  const loose: Partial<
    Record<Side, { text: string; x: number; y: number; page: number; above: number; reach: number }>
  > = {};
  const settleLoose = (side: Side) => {
    const part = loose[side];
    const previous = kept[side];
    if (part && previous && part.above < part.reach) previous.line.label = `${previous.line.label} ${part.text}`;
    delete loose[side];
  };

  const take = (side: Side, values: LineValues, at?: { x: number; y: number; page: number }) => {
    const { label } = values;
    const figure = (): TableFigure =>
      values.ytd === undefined ? { amount: values.amount } : { amount: values.amount, ytd: values.ytd };
    // A figure that sits under the other table's column says nothing of this one's total.
    const printed = values.found || values.ytd !== undefined;
    if (side === "deductions" && (isTotalDeductionsLabel(label) || isBareTotal(label))) {
      if (printed) tables.totalDeductions ??= figure();
      // The deductions' total closes the tables, what follows being the slip's footer; side by
      // side, only once the earnings have had their total too, as the earnings may run on.
      if (layout?.split === undefined || tables.gross) ended = true;
    } else if (side === "earnings" && isGrossLabel(label)) {
      if (printed) tables.gross ??= figure();
    } else if (isSummaryLabel(label)) {
      if (/^(?:net|take)/i.test(label)) ended = true;
    } else if (values.amount > 0 || (values.ytd ?? 0) > 0 || (values.arrears ?? 0) > 0) {
      const line: TableLine = { ...values, side };
      tables.lines.push(line);
      if (at) kept[side] = { line, ...at };
      return;
    }
    delete kept[side];
  };

  /** One side's cells of a line: a row of the table, or a label's run-on part. */
  const readSide = (side: Side, cells: readonly TextCell[], page: number, y: number, columns: readonly Column[]) => {
    const reading = readLine(cells);
    const first = cells[0];
    if (reading && first) {
      const part = loose[side];
      const below = part ? y - part.y : Infinity;
      if (part && part.page === page && Math.abs(part.x - first.x) <= 4 && below < part.reach && below <= part.above) {
        reading.label = `${part.text} ${reading.label}`;
        delete loose[side];
      }
      settleLoose(side);
      take(side, lineValues(reading, columns), { x: first.x, y, page });
      return;
    }
    settleLoose(side);
    if (
      cells.length !== 1 ||
      !first ||
      isAmountText(first.text) ||
      sideWord(first.text) ||
      isSummaryLabel(first.text) ||
      isGrossLabel(first.text)
    )
      return;
    // Lines of one cell sit about a type size apart; rows of a table further. The run-on part
    // belongs to the row it sits that close to, above or below.
    const previous = kept[side];
    const reach = 1.35 * ((2 * first.w) / Math.max(1, first.text.length));
    const near = previous && previous.page === page && Math.abs(previous.x - first.x) <= 4;
    loose[side] = { text: first.text, x: first.x, y, page, above: near ? y - previous.y : Infinity, reach };
  };

  lines.forEach((line, i) => {
    if (skipped.has(i)) return;
    const cells = splitMergedCells(line.cells);
    const next = layoutOf(cells, layout);
    if (next) {
      layout = next;
      ended = false;
      return;
    }
    const columns = layout && !layout.shared ? columnsOnly(cells) : undefined;
    if (layout && columns) {
      // The tables named on the line above, their columns on this one.
      const split = layout.split;
      layout =
        split === undefined
          ? { ...layout, earnings: columns, deductions: columns }
          : {
              ...layout,
              earnings: columns.filter((column) => column.centre < split),
              deductions: columns.filter((column) => column.centre >= split),
            };
      ended = false;
      return;
    }
    // A table with no column headings, named only by its side ("Earnings" over label and figure),
    // or by both sides printed across the page; printed again on the next page, it goes on.
    if (isBareSidesLine(cells) && layout?.split !== undefined && layout.earnings.length === 0) {
      ended = false;
      return;
    }
    if (!layout) {
      if (isBareSidesLine(cells)) {
        layout = { split: cells[1]!.x - 2, earnings: [], deductions: [], side: "earnings", headingText: line.text };
      } else if (cells.length === 1 && sideWord(cells[0]!.text)) {
        const side: Side = /^deduct/i.test(sideWord(cells[0]!.text)!) ? "deductions" : "earnings";
        layout = { earnings: [], deductions: [], side, headingText: line.text };
      }
      return;
    }
    if (layout.split === undefined && !layout.shared && cells.length === 1) {
      const word = sideWord(cells[0]!.text);
      if (word) {
        layout.side = /^deduct/i.test(word) ? "deductions" : "earnings";
        ended = false;
        return;
      }
    }
    if (ended) return;
    // "Net Pay : 42,000.00" in one piece reads as no figure, but still ends the tables; so does
    // the heading of another table ("Leave Type  Opening  Availed  Closing").
    if (NET_AT_START.test(line.text)) ended = true;
    if (cells.length >= 3 && !cells.some((cell) => isAmountText(cell.text))) {
      ended = true;
      return;
    }
    if (layout.shared) {
      const reading = readLine(cells);
      if (!reading) return;
      take("earnings", lineValues(reading, layout.earnings, layout.deductions));
      take("deductions", lineValues(reading, layout.deductions, layout.earnings));
      return;
    }
    if (layout.split === undefined) {
      readSide(layout.side, cells, line.page, line.y, layout.side === "earnings" ? layout.earnings : layout.deductions);
      return;
    }
    const split = layout.split;
    const left = cells.filter((cell) => cell.x < split);
    const right = cells.filter((cell) => cell.x >= split);
    if (left.length > 0) readSide("earnings", left, line.page, line.y, layout.earnings);
    if (right.length > 0) readSide("deductions", right, line.page, line.y, layout.deductions);
  });
  settleLoose("earnings");
  settleLoose("deductions");
  return tables;
}
