import type { ExpenseRow } from "../../../import/parsers/expense";
import { formatMoney, longDate } from "../../../format";
import { numClass, tableClass } from "../../../ui";
import { categoryLabel } from "../expenseRows";
import { PREVIEW_ROWS } from "./texts";

interface PreviewTableProps {
  rows: readonly ExpenseRow[];
  currency: string;
}

// The first rows that will be imported, as they will be stored, so a misread column shows
// before anything is written.
export function PreviewTable({ rows, currency }: PreviewTableProps) {
  const more = rows.length - PREVIEW_ROWS;
  return (
    <div className="exp-imp-preview">
      <table className={tableClass} aria-label="Expenses to import">
        <thead>
          <tr>
            <th scope="col" className="exp-imp-date">
              Date
            </th>
            <th scope="col">Paid for</th>
            <th scope="col" className={numClass}>
              Amount
            </th>
          </tr>
        </thead>
        <tbody>
          {rows.slice(0, PREVIEW_ROWS).map((row) => (
            <tr key={row.entry}>
              <td className="exp-imp-date">{longDate(row.date)}</td>
              <td>
                <div className="exp-imp-desc">{row.description}</div>
                <div className="exp-imp-category">{categoryLabel(row.category)}</div>
              </td>
              <td className={numClass}>{formatMoney(row.amount, currency)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {more > 0 && <p className="exp-imp-more">and {more} more</p>}
    </div>
  );
}
