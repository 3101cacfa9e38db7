import { ChevronDown, ChevronRight } from "lucide-react";
import { formatMoney, longDate, shortDate } from "../../../format";
import { IconButton, numClass } from "../../../ui";
import { paymentsText } from "../figures";
import type { ListEntry } from "../listing";
import { type ExpenseRow, categoryLabel, paymentTypeLabel } from "../expenseRows";

// This year's dates read short; older ones carry their year.
export function listDate(iso: string, thisYear: string): string {
  return iso.startsWith(thisYear) ? shortDate(iso) : longDate(iso);
}

interface ExpenseLineProps {
  row: ExpenseRow;
  inGroup: boolean;
  selected: boolean;
  currency: string;
  thisYear: string;
  onToggle: (row: ExpenseRow) => void;
  onEdit: (row: ExpenseRow) => void;
  index: number;
  measure: (element: HTMLTableRowElement | null) => void;
}

export function ExpenseLine({
  row,
  inGroup,
  selected,
  currency,
  thisYear,
  onToggle,
  onEdit,
  index,
  measure,
}: ExpenseLineProps) {
  const details = [categoryLabel(row.category), row.accountLabel];
  if (row.type !== "cash") details.push(paymentTypeLabel(row.type));
  return (
    <tr
      ref={measure}
      data-index={index}
      className={`exp-line${inGroup ? " exp-line-member" : ""}${selected ? " is-selected" : ""}`}
    >
      <td className="exp-check-cell">
        <input
          type="checkbox"
          checked={selected}
          onChange={() => onToggle(row)}
          aria-label={`Select ${row.description}`}
        />
      </td>
      <td className="exp-date-cell">{listDate(row.date, thisYear)}</td>
      <td className="exp-what-cell">
        <div className="exp-what-top">
          <button type="button" className="exp-what" onClick={() => onEdit(row)}>
            {row.description}
          </button>
          {row.recurring && <span className="exp-mark">monthly</span>}
        </div>
        <div className="exp-what-line">
          <span>{details.join(" · ")}</span>
          {row.groups.map((name) => (
            <span key={name} className="exp-tag">
              {name}
            </span>
          ))}
        </div>
      </td>
      <td className={`${numClass} exp-amount-cell`}>{formatMoney(row.amount, currency)}</td>
    </tr>
  );
}

interface GroupLineProps {
  entry: Extract<ListEntry, { kind: "group" }>;
  expanded: boolean;
  /** "all", "some" or "none" of its payments are selected. */
  selection: "all" | "some" | "none";
  currency: string;
  thisYear: string;
  onToggleAll: () => void;
  onExpand: () => void;
  index: number;
  measure: (element: HTMLTableRowElement | null) => void;
}

export function GroupLine({
  entry,
  expanded,
  selection,
  currency,
  thisYear,
  onToggleAll,
  onExpand,
  index,
  measure,
}: GroupLineProps) {
  return (
    <tr
      ref={measure}
      data-index={index}
      className={`exp-line exp-line-group${selection === "all" ? " is-selected" : ""}`}
    >
      <td className="exp-check-cell">
        <input
          type="checkbox"
          checked={selection === "all"}
          ref={(box) => {
            if (box) box.indeterminate = selection === "some";
          }}
          onChange={onToggleAll}
          aria-label={`Select ${entry.name}`}
        />
      </td>
      <td className="exp-date-cell">{listDate(entry.date, thisYear)}</td>
      <td className="exp-what-cell">
        <div className="exp-what-top">
          <IconButton
            className="exp-expand"
            label={expanded ? "Collapse group" : "Expand group"}
            aria-expanded={expanded}
            icon={
              expanded ? <ChevronDown size={16} aria-hidden="true" /> : <ChevronRight size={16} aria-hidden="true" />
            }
            onClick={onExpand}
          />
          <span className="exp-group-name">{entry.name}</span>
          <span className="exp-muted">{paymentsText(entry.rows.length)}</span>
        </div>
      </td>
      <td className={`${numClass} exp-amount-cell`}>{formatMoney(entry.total, currency)}</td>
    </tr>
  );
}
