// The apply dialog's rows: what each figure read from a document would change in the year.
import type { AutoFill, Deduction, TaxYear } from "../../core/taxes";
import type { TaxDocResult, TaxFigure, TaxYearField } from "../../import/parsers/tax";
import type { Regime } from "./estimate";
import { autoFigure, deductionFigure, effective } from "./plan";

export const NOT_TRACKED = "Not tracked on the Taxes page";
export const ALREADY_ADDED = "Already added from this challan";

export interface FigureRow {
  figure: TaxFigure;
  /** Why it cannot be applied. */
  blocked?: string;
  now?: number;
  after?: number;
  /** Where it goes: a year field or a deduction head's id. */
  field?: TaxYearField;
  headId?: string;
}

export interface RegimeRow {
  document: Regime;
  now: Regime;
}

export interface ApplyRows {
  regime?: RegimeRow;
  figures: FigureRow[];
  reference: TaxFigure[];
}

const sectionKey = (section: string) => section.replace(/\s+/g, "").toUpperCase();

export function applyRows(
  result: TaxDocResult,
  year: TaxYear,
  heads: readonly Deduction[],
  autofill: AutoFill | null,
  appliedChallans: readonly string[],
  regimeNow: Regime,
): ApplyRows {
  const figures: FigureRow[] = [];
  const reference: TaxFigure[] = [];
  for (const figure of result.figures) {
    const target = figure.target;
    if (!target) {
      reference.push(figure);
      continue;
    }
    if (target.kind === "deduction") {
      const head = heads.find((candidate) => sectionKey(candidate.section) === sectionKey(target.section));
      if (!head) figures.push({ figure, blocked: NOT_TRACKED });
      else
        figures.push({
          figure,
          headId: head.id,
          now: effective(head.claimed, deductionFigure(autofill, head.section)),
          after: Math.round(figure.amount),
        });
      continue;
    }
    const stored = year[target.field];
    if (figure.add && result.challanKey !== undefined && appliedChallans.includes(result.challanKey)) {
      figures.push({ figure, field: target.field, blocked: ALREADY_ADDED, now: stored });
      continue;
    }
    const now = target.field === "advancePaid" ? stored : effective(stored, autoFigure(autofill, target.field));
    figures.push({
      figure,
      field: target.field,
      now,
      after: figure.add ? stored + Math.round(figure.amount) : Math.round(figure.amount),
    });
  }
  const rows: ApplyRows = { figures, reference };
  if (result.regime) rows.regime = { document: result.regime, now: regimeNow };
  return rows;
}

export const rowChanges = (row: FigureRow) =>
  row.blocked === undefined && Math.round(row.after ?? 0) !== Math.round(row.now ?? 0);

/** Row keys ticked when the dialog opens: the regime when it differs, and every figure that changes something. */
export function initialChecks(rows: ApplyRows): Set<string> {
  const checked = new Set<string>();
  if (rows.regime && rows.regime.document !== rows.regime.now) checked.add("regime");
  for (const row of rows.figures) if (rowChanges(row)) checked.add(row.figure.id);
  return checked;
}

export interface Applied {
  year: TaxYear;
  /** Heads whose claim changes, with the new claim. */
  heads: Deduction[];
  regime?: Regime;
  /** The challan's key, when one of its adding figures was applied. */
  challanKey?: string;
}

export function appliedChanges(
  result: TaxDocResult,
  rows: ApplyRows,
  checked: ReadonlySet<string>,
  year: TaxYear,
  heads: readonly Deduction[],
): Applied {
  const next: TaxYear = { ...year };
  const changedHeads: Deduction[] = [];
  let added = false;
  for (const row of rows.figures) {
    if (row.blocked !== undefined || !checked.has(row.figure.id) || row.after === undefined) continue;
    if (row.field) {
      next[row.field] = row.after;
      if (row.figure.add) added = true;
    } else if (row.headId) {
      const head = heads.find((candidate) => candidate.id === row.headId);
      if (head) changedHeads.push({ ...head, claimed: row.after });
    }
  }
  const applied: Applied = { year: next, heads: changedHeads };
  if (rows.regime && checked.has("regime")) applied.regime = rows.regime.document;
  if (added && result.challanKey !== undefined) applied.challanKey = result.challanKey;
  return applied;
}
