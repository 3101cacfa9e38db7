import type { AccountOption, ExpenseRow } from "../../../import/parsers/expense";
import { formatMoney, longDate, paymentTypeLabel } from "../../../format";
import { numClass, SpacerRow, stickyHeadClass, tableClass, useVirtualRows } from "../../../ui";
import { categoryLabel } from "../expenseRows";

interface PreviewTableProps {
  rows: readonly ExpenseRow[];
  accounts: readonly AccountOption[];
  /** The account chosen for rows whose account the file did not name; "" while none is. */
  picked: string;
  currency: string;
}

const COLUMNS = ["Date", "Paid for", "Category", "Account", "Type", "Groups", "Amount"] as const;
const ROW_HEIGHT = 40;

// Every row that will be imported, with every field as it will be stored, so a misread column
// shows before anything is written. Only the rows in view are in the page.
export function PreviewTable({ rows, accounts, picked, currency }: PreviewTableProps) {
  const { scrollRef, items, padTop, padBottom } = useVirtualRows({ count: rows.length, rowHeight: ROW_HEIGHT });
  const names = new Map(accounts.map((account) => [account.key, account.name]));
  const pickedName = names.get(picked) ?? "";
  return (
    <div ref={scrollRef} className="exp-imp-preview" tabIndex={0} aria-label="Rows to import">
      <table
        className={`${tableClass} ${stickyHeadClass}`}
        aria-label="Expenses to import"
        aria-rowcount={rows.length + 1}
      >
        <thead>
          <tr>
            {COLUMNS.map((column) => (
              <th
                key={column}
                scope="col"
                className={column === "Amount" ? numClass : column === "Date" ? "exp-imp-date" : undefined}
              >
                {column}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          <SpacerRow height={padTop} colSpan={COLUMNS.length} />
          {items.map((item) => {
            const row = rows[item.index]!;
            const account = row.account !== "" ? (names.get(row.account) ?? row.account) : pickedName;
            return (
              <tr key={row.entry} aria-rowindex={item.index + 2}>
                <td className="exp-imp-date">{longDate(row.date)}</td>
                <td className="exp-imp-desc">{row.description}</td>
                <td>
                  {row.categoryGiven
                    ? `${categoryLabel(row.category)} (file: ${row.categoryGiven})`
                    : categoryLabel(row.category)}
                </td>
                <td className={account === "" ? "exp-imp-missing" : undefined}>{account || "Choose an account"}</td>
                <td>{row.typeGiven ? paymentTypeLabel(row.type) : "Account's usual"}</td>
                <td>{row.groups.join(", ")}</td>
                <td className={numClass}>{formatMoney(row.amount, currency)}</td>
              </tr>
            );
          })}
          <SpacerRow height={padBottom} colSpan={COLUMNS.length} />
        </tbody>
      </table>
    </div>
  );
}
