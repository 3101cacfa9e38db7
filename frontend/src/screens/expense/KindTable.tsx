import { Fragment } from "react";
import { EmptyRow, Meter, SectionPanel, numClass, tableClass } from "../../ui";

export interface KindLine {
  key: string;
  label: string;
  payments: number;
  spent: string;
  /** Categories only: the budget for the period, or null for "—". */
  budget?: { text: string; value: number; max: number; over: boolean } | null;
  lastExpense: string;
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
}

// The categories or groups of the period; those unused for a year wait under "More".
export function KindTable({ title, aside, nameHeader, withBudget, active, more, emptyText, onOpen }: KindTableProps) {
  const columns = withBudget ? 5 : 4;
  const row = (line: KindLine) => (
    <tr key={line.key}>
      <td>
        <button type="button" className="exp-link-cell" onClick={() => onOpen(line.key)}>
          {line.label}
        </button>
      </td>
      <td className={numClass}>{line.payments}</td>
      <td className={numClass}>{line.spent}</td>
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
