// Narration printed above its dated line. Some statements print each row as a box and centre the
// one-line cells (date, amounts, balance) on the narration, so a wrapped narration has lines
// above the dated line as well as below it. Read the usual way, the lines above would end up in
// the previous row.

export interface LineKind {
  /** start: a dated line with an amount; text: a line that may continue a row; end: ends one. */
  kind: "header" | "skip" | "start" | "text" | "end";
  page: number;
  y: number;
  /** An undated opening or brought-forward line: the rows start under it as under a header. */
  opens?: boolean;
}

/**
 * Between two dated lines, where the previous row stops: after the widest gap, when it is clearly
 * wider than the gap just before the next dated line (index into the run), else undefined.
 */
function splitAt(ys: readonly number[]): number | undefined {
  const gaps = ys.slice(1).map((y, i) => y - ys[i]!);
  const last = gaps[gaps.length - 1]!;
  let widest = -1;
  for (let j = 0; j < gaps.length - 1; j++) if (widest < 0 || gaps[j]! >= gaps[widest]!) widest = j;
  if (widest < 0 || gaps[widest]! <= last + Math.max(1, last * 0.15)) return undefined;
  return widest;
}

function evenlySpaced(ys: readonly number[]): boolean {
  const gaps = ys.slice(1).map((y, i) => y - ys[i]!);
  return Math.max(...gaps) - Math.min(...gaps) <= 1;
}

/**
 * The text lines that belong to the dated line after them. A table prints its rows this way when
 * the lines between two dated lines split at a wider gap before the last one (rows set apart by
 * spacing, the next row's narration starting above its date) in at least half the places where
 * there are such lines; otherwise every line stays with the row above it, as rows are usually
 * printed. In a table printed this way the text lines at its top, or at the top of a page, also
 * belong to the first dated line below them.
 */
export function narrationAbove(lines: readonly LineKind[]): Set<number> {
  const moved: number[] = [];
  const tops: number[] = [];
  // Runs spaced evenly throughout: in a table printed around its dated lines, half belong below.
  const even: number[] = [];
  let between = 0;
  let splits = 0;
  let run: number[] = [];
  let before: number | undefined;
  let eligible = false;
  let prev: number | undefined;
  const reset = (i: number | undefined) => {
    run = [];
    const p = i === undefined ? undefined : lines[i];
    before = p?.kind === "start" ? i : undefined;
    eligible = p === undefined || p.kind === "start" || p.kind === "header" || p.opens === true;
  };
  reset(undefined);
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i]!;
    if (line.kind === "skip") continue;
    const previous = prev === undefined ? undefined : lines[prev];
    if (previous && previous.page !== line.page) {
      // A new page: what comes first on it sits at the top of the table there.
      run = [];
      before = undefined;
      eligible = true;
    }
    if (line.kind === "text") {
      const last = run.length > 0 ? lines[run[run.length - 1]!]! : before !== undefined ? lines[before]! : undefined;
      // Beyond 30 units a row has ended anyway: what follows starts a run of its own at the top.
      if (last && line.y - last.y > 30) {
        run = [];
        before = undefined;
        eligible = true;
      }
      run.push(i);
    } else if (line.kind === "start") {
      if (eligible && run.length > 0 && line.y - lines[run[run.length - 1]!]!.y <= 30) {
        if (before !== undefined) {
          between++;
          const at = splitAt([lines[before]!.y, ...run.map((r) => lines[r]!.y), line.y]);
          if (at !== undefined) {
            splits++;
            moved.push(...run.slice(at));
          } else if (run.length >= 2 && evenlySpaced([lines[before]!.y, ...run.map((r) => lines[r]!.y), line.y])) {
            even.push(...run.slice(Math.ceil(run.length / 2)));
          }
        } else tops.push(...run);
      }
      reset(i);
    } else reset(i);
    prev = i;
  }
  return splits >= 1 && 2 * splits >= between ? new Set([...moved, ...tops, ...even]) : new Set();
}

/**
 * The usual spacing of a row's own lines: the median gap from a dated line down through the text
 * lines that follow it on its page. Undefined with fewer than three such gaps.
 */
export function rowLineSpacing(lines: readonly LineKind[]): number | undefined {
  const gaps: number[] = [];
  let last: LineKind | undefined;
  for (const line of lines) {
    if (line.kind === "skip") continue;
    if (line.kind === "text" && last && last.page === line.page) gaps.push(line.y - last.y);
    last = line.kind === "start" || (line.kind === "text" && last) ? line : undefined;
  }
  if (gaps.length < 3) return undefined;
  gaps.sort((a, b) => a - b);
  return gaps[Math.floor(gaps.length / 2)];
}

/**
 * The usual distance between dated lines that follow each other on a page, for tables whose rows
 * never wrap. Undefined with fewer than three such pairs.
 */
export function rowPitch(lines: readonly LineKind[]): number | undefined {
  const gaps: number[] = [];
  let last: LineKind | undefined;
  for (const line of lines) {
    if (line.kind === "skip") continue;
    if (line.kind === "start" && last && last.page === line.page) gaps.push(line.y - last.y);
    last = line.kind === "start" ? line : undefined;
  }
  if (gaps.length < 3) return undefined;
  gaps.sort((a, b) => a - b);
  return gaps[Math.floor(gaps.length / 2)];
}
