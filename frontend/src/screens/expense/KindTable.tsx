import { Fragment, useState } from "react";
import { EmptyRow, Meter, SectionPanel, numClass, tableClass } from "../../ui";

export interface KindLine {
  key: string;
  label: string;
  payments: number;
  spent: string;
  /** Categories only: the budget for the period, or null for "—". */
  budget?: { text: string; value: number; max: number; over: boolean } | null;
  lastExpense: string;
  /** Categories only: the monthly budget, 0 for none. */
  monthly?: number;
}

interface KindTableProps {
  title: "Expense categories" | "Expense groups";
  aside?: string;
  nameHeader: "Category" | "Group";
  withBudget: boolean;
  active: readonly KindLine[];
  more: readonly KindLine[];
  emptyText?: string;
  onOpen: (key: string) => void;
  /** Categories only: sets a category's monthly budget (0 for none). */
  onSetBudget?: (key: string, amount: number) => Promise<void>;
  /** Shows a monthly budget (categories only). */
  money?: (amount: number) => string;
}

// A monthly budget edited in place: Enter saves, Escape puts it back.
function BudgetCell({
  line,
  money,
  onSet,
}: {
  line: KindLine;
  money: (amount: number) => string;
  onSet: (key: string, amount: number) => Promise<void>;
}) {
  const [draft, setDraft] = useState<string | null>(null);
  const monthly = line.monthly ?? 0;
  if (draft === null) {
    return (
      <button
        type="button"
        className="exp-link-cell exp-budget-set"
        title={`Set the monthly budget for ${line.label}`}
        onClick={() => setDraft(monthly > 0 ? String(monthly) : "")}
      >
        {monthly > 0 ? money(monthly) : "Set budget"}
      </button>
    );
  }
  const amount = draft.trim() === "" ? 0 : Number(draft);
  const valid = Number.isFinite(amount) && amount >= 0;
  return (
    <input
      className="exp-budget-input"
      type="number"
      min="0"
      step="100"
      autoFocus
      aria-label={`Monthly budget for ${line.label}`}
      aria-invalid={valid ? undefined : true}
      value={draft}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={() => setDraft(null)}
      onKeyDown={(event) => {
        if (event.key === "Escape") {
          event.stopPropagation();
          setDraft(null);
        } else if (event.key === "Enter" && valid) {
          event.preventDefault();
          void onSet(line.key, amount).then(() => setDraft(null));
        }
      }}
    />
  );
}

// The categories or groups of the period; those unused for a year wait under "More".
export function KindTable({
  title,
  aside,
  nameHeader,
  withBudget,
  active,
  more,
  emptyText,
  onOpen,
  onSetBudget,
  money,
}: KindTableProps) {
  const editable = withBudget && onSetBudget !== undefined && money !== undefined;
  const columns = (withBudget ? 5 : 4) + (editable ? 1 : 0);
  const row = (line: KindLine) => (
    <tr key={line.key}>
      <td>
        <button type="button" className="exp-link-cell" onClick={() => onOpen(line.key)}>
          {line.label}
        </button>
      </td>
      <td className={numClass}>{line.payments}</td>
      <td className={numClass}>{line.spent}</td>
      {editable && (
        <td className={numClass}>
          <BudgetCell line={line} money={money} onSet={onSetBudget} />
        </td>
      )}
      {withBudget && (
        <td className="exp-budget-cell">
          {line.budget ? (
            <div className="exp-budget">
              <Meter
                value={line.budget.value}
                max={line.budget.max}
                tone={line.budget.over ? "bad" : undefined}
                label={`${line.label} budget used`}
              />
              <span className={line.budget.over ? "exp-bad" : "exp-muted"}>{line.budget.text}</span>
            </div>
          ) : (
            "—"
          )}
        </td>
      )}
      <td className="exp-muted">{line.lastExpense}</td>
    </tr>
  );

  return (
    <SectionPanel title={title} aside={aside}>
      <div className="exp-table-wrap">
        <table className={tableClass}>
          <thead>
            <tr>
              <th scope="col">{nameHeader}</th>
              <th scope="col" className={numClass}>
                Payments
              </th>
              <th scope="col" className={numClass}>
                Spent
              </th>
              {editable && (
                <th scope="col" className={numClass}>
                  Monthly budget
                </th>
              )}
              {withBudget && <th scope="col">Budget for period</th>}
              <th scope="col">Last expense</th>
            </tr>
          </thead>
          <tbody>
            {active.length === 0 && more.length === 0 && emptyText ? (
              <EmptyRow colSpan={columns}>{emptyText}</EmptyRow>
            ) : (
              active.map(row)
            )}
          </tbody>
          {more.length > 0 && (
            <tbody>
              <tr className="exp-more-row">
                <th scope="colgroup" colSpan={columns}>
                  More
                </th>
              </tr>
              {more.map((line) => (
                <Fragment key={line.key}>{row(line)}</Fragment>
              ))}
            </tbody>
          )}
        </table>
      </div>
    </SectionPanel>
  );
}
