// Offers the figures read from a document for the year they belong to.
import { useMemo, useState } from "react";
import { financialYearLabel } from "../../format";
import { Button, Dialog, Notice, numClass, tableClass } from "../../ui";
import { type Applied, type FigureRow, appliedChanges, initialChecks } from "./applying";
import { REGIME_LABELS, rupees } from "./plan";
import type { ApplyState } from "./useTaxesScreen";

export interface ApplyDialogProps {
  state: ApplyState;
  selectedYear: number;
  onApply: (applied: Applied) => void;
  onClose: () => void;
}

const amountOrDash = (amount: number | undefined) => (amount === undefined ? "—" : rupees(amount));

function figureNotes(row: FigureRow): string[] {
  const notes: string[] = [];
  if (row.blocked) notes.push(row.blocked);
  else {
    if (row.figure.add && row.after !== undefined) notes.push(`Added to what is there: ${rupees(row.after)} after`);
    if (Math.round(row.after ?? 0) === Math.round(row.now ?? 0)) notes.push("Already matches");
  }
  if (row.figure.note) notes.push(row.figure.note);
  return notes;
}

export function ApplyDialog({ state, selectedYear, onApply, onClose }: ApplyDialogProps) {
  const { result, rows, yearStart } = state;
  const [checked, setChecked] = useState(() => initialChecks(rows));
  const yearLabel = financialYearLabel(yearStart);
  const selectedLabel = financialYearLabel(selectedYear);
  const choosable = useMemo(
    () => [
      ...(rows.regime ? ["regime"] : []),
      ...rows.figures.filter((row) => !row.blocked).map((row) => row.figure.id),
    ],
    [rows],
  );
  const count = choosable.filter((key) => checked.has(key)).length;
  const toggle = (key: string) =>
    setChecked((was) => {
      const next = new Set(was);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });
  const nothingApplies = rows.figures.length === 0 && !rows.regime;

  return (
    <Dialog
      title={`Autofill from ${result.kindLabel}`}
      onClose={onClose}
      width={720}
      footer={
        <>
          <Button onClick={onClose}>Cancel</Button>
          <Button
            kind="primary"
            disabled={count === 0}
            onClick={() => onApply(appliedChanges(result, rows, checked, state.year, state.heads))}
          >
            Apply {count} {count === 1 ? "figure" : "figures"}
          </Button>
        </>
      }
    >
      <p className="tax-apply-from">
        From {result.kindLabel} · {yearLabel} · {state.fileName}
      </p>
      {result.yearStart === undefined && (
        <Notice tone="info">This document does not state its year, so figures go to {selectedLabel}.</Notice>
      )}
      {result.yearStart !== undefined && result.yearStart !== selectedYear && (
        <Notice tone="info">
          This document is for {yearLabel}, not {selectedLabel}. Figures will be applied to {yearLabel}.
        </Notice>
      )}
      {nothingApplies && (
        <p>Nothing in this document fills a field on this page. Its figures are shown below for reference.</p>
      )}
      {!nothingApplies && (
        <>
          {choosable.length > 1 && (
            <p className="tax-apply-links">
              <Button kind="link" onClick={() => setChecked(new Set(choosable))}>
                Select all
              </Button>{" "}
              <Button kind="link" onClick={() => setChecked(new Set())}>
                Clear
              </Button>
            </p>
          )}
          <table className={`${tableClass} tax-apply-table`}>
            <thead>
              <tr>
                <th scope="col">Figure</th>
                <th scope="col" className={numClass}>
                  Document
                </th>
                <th scope="col" className={numClass}>
                  Now
                </th>
              </tr>
            </thead>
            <tbody>
              {rows.regime && (
                <tr>
                  <td>
                    <label className="tax-apply-check">
                      <input type="checkbox" checked={checked.has("regime")} onChange={() => toggle("regime")} />
                      <span>Tax regime</span>
                    </label>
                  </td>
                  <td className={numClass}>{REGIME_LABELS[rows.regime.document]}</td>
                  <td className={numClass}>{REGIME_LABELS[rows.regime.now]}</td>
                </tr>
              )}
              {rows.figures.map((row) => (
                <tr key={row.figure.id} className={row.blocked ? "tax-muted" : undefined}>
                  <td>
                    {row.blocked ? (
                      <span className="tax-apply-label">{row.figure.label}</span>
                    ) : (
                      <label className="tax-apply-check">
                        <input
                          type="checkbox"
                          checked={checked.has(row.figure.id)}
                          onChange={() => toggle(row.figure.id)}
                        />
                        <span>{row.figure.label}</span>
                      </label>
                    )}
                    {figureNotes(row).map((note) => (
                      <span key={note} className="tax-apply-note">
                        {note}
                      </span>
                    ))}
                  </td>
                  <td className={numClass}>{rupees(row.figure.amount)}</td>
                  <td className={numClass}>{amountOrDash(row.now)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </>
      )}
      {rows.reference.length > 0 && (
        <section className="tax-apply-reference" aria-label="For reference">
          <h3 className="tax-apply-heading">For reference</h3>
          <ul>
            {rows.reference.map((figure) => (
              <li key={figure.id}>
                <span>{figure.label}</span> <span className={numClass}>{rupees(figure.amount)}</span>
                {figure.note && <span className="tax-apply-note">{figure.note}</span>}
              </li>
            ))}
          </ul>
        </section>
      )}
      <p className="tax-footnote">
        Applied figures replace what is filled in from your records, just as if you had typed them. The page does not
        keep track of which document they came from.
      </p>
    </Dialog>
  );
}
