// How a statement being imported sits among the account's earlier statements: a period that
// overlaps one already imported, days no statement covers, and an opening balance that does not
// carry on from the closing balance before it. The duplicate marks keep an overlap from
// counting twice; these notes tell the person before they import.
import { longDate, moneyWithPaise } from "../../../format";

export interface CoveredPeriod {
  /** YYYY-MM-DD. */
  startDate: string;
  endDate: string;
  /** What the statement closed at, where it is known (a card statement's amount due). */
  closingBalance?: number | undefined;
}

export interface NewStatement {
  startDate?: string | undefined;
  endDate?: string | undefined;
  openingBalance?: number | undefined;
}

const ISO = /^\d{4}-\d{2}-\d{2}$/;

function dayAfter(iso: string, days: number): string {
  const [y, m, d] = iso.split("-").map(Number) as [number, number, number];
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
}

/** The notes, in the order overlaps, gaps, opening balance; none when the period is unknown. */
export function coverageNotes(statement: NewStatement, earlier: readonly CoveredPeriod[], currency: string): string[] {
  const { startDate: start, endDate: end } = statement;
  if (!start || !end || !ISO.test(start) || !ISO.test(end)) return [];
  const periods = earlier.filter((p) => ISO.test(p.startDate) && ISO.test(p.endDate) && p.startDate <= p.endDate);
  const notes: string[] = [];
  const sorted = [...periods].sort(
    (a, b) => a.startDate.localeCompare(b.startDate) || a.endDate.localeCompare(b.endDate),
  );
  for (const p of sorted) {
    if (p.startDate <= end && p.endDate >= start)
      notes.push(`This statement overlaps the one for ${longDate(p.startDate)} to ${longDate(p.endDate)}.`);
  }
  // The nearest statements on either side, among those that do not overlap this one.
  const before = sorted.filter((p) => p.endDate < start).sort((a, b) => b.endDate.localeCompare(a.endDate))[0];
  const after = sorted.filter((p) => p.startDate > end).sort((a, b) => a.startDate.localeCompare(b.startDate))[0];
  const overlapping = sorted.some((p) => p.startDate <= end && p.endDate >= start);
  if (before && !overlapping && dayAfter(before.endDate, 1) < start) {
    notes.push(`No statement covers ${longDate(dayAfter(before.endDate, 1))} to ${longDate(dayAfter(start, -1))}.`);
  }
  if (after && !overlapping && dayAfter(end, 1) < after.startDate) {
    notes.push(`No statement covers ${longDate(dayAfter(end, 1))} to ${longDate(dayAfter(after.startDate, -1))}.`);
  }
  // Only a statement that ends the day before this one starts hands its balance straight on.
  const previous = before && dayAfter(before.endDate, 1) === start ? before : undefined;
  if (previous?.closingBalance !== undefined && statement.openingBalance !== undefined) {
    if (Math.abs(previous.closingBalance - statement.openingBalance) >= 0.005) {
      notes.push(
        `Opening balance ${moneyWithPaise(statement.openingBalance, currency)} differs from the closing balance ${moneyWithPaise(previous.closingBalance, currency)} of the statement ending ${longDate(previous.endDate)}.`,
      );
    }
  }
  return notes;
}
