import { Pencil, Trash2 } from "lucide-react";
import { memo } from "react";
import { categoryLabel, localeDate } from "../../format";
import { EmptyRow, IconButton, numClass, SpacerRow, stickyHeadClass, tableClass, useVirtualRows } from "../../ui";
import type { TxnLine } from "./model";
import { moneyWithPaise } from "../../format";

interface TransactionTableProps {
  rows: readonly TxnLine[];
  accountNames: ReadonlyMap<string, string>;
  emptyText: string;
  currency: string;
  onEdit: (line: TxnLine) => void;
  onDelete: (line: TxnLine) => void;
}

const COLUMNS = ["Date", "Account", "Type", "Receiver", "Description", "Category", "Amount", "Action"];
// Matches the row height in account.css, so rows land where the virtualizer expects them.
const ROW_HEIGHT = 48;
const DASH = "—";

const Row = memo(function Row({
  line,
  account,
  currency,
  onEdit,
  onDelete,
}: {
  line: TxnLine;
  account: string;
  currency: string;
  onEdit: (line: TxnLine) => void;
  onDelete: (line: TxnLine) => void;
}) {
  const credit = line.type === "credit";
  return (
    <tr className="acct-row">
      <td className="acct-nowrap">{line.date ? localeDate(line.date) : DASH}</td>
      <td className="acct-clip">{account || DASH}</td>
      <td>
        <span className={`acct-type acct-type-${credit ? "credit" : "debit"}`}>{credit ? "Credit" : "Debit"}</span>
      </td>
      <td className="acct-clip">{line.party || DASH}</td>
      <td className="acct-clip acct-muted">{line.description || DASH}</td>
      <td className="acct-clip">{line.type === "debit" ? categoryLabel(line.category || "misc") : DASH}</td>
      <td className={`${numClass} ${credit ? "acct-good" : "acct-bad"}`}>{moneyWithPaise(line.amount, currency)}</td>
      <td className="acct-actions">
        <IconButton
          label="Edit transaction"
          icon={<Pencil size={15} aria-hidden="true" />}
          onClick={() => onEdit(line)}
        />
        <IconButton
          label="Delete transaction"
          icon={<Trash2 size={15} aria-hidden="true" />}
          onClick={() => onDelete(line)}
        />
      </td>
    </tr>
  );
});

// Only the rows in view are in the page: an account with a hundred thousand transactions
// scrolls as lightly as one with ten. The table scrolls inside its own box, header pinned.
export function TransactionTable({ rows, accountNames, emptyText, currency, onEdit, onDelete }: TransactionTableProps) {
  const { scrollRef, items, padTop, padBottom } = useVirtualRows({
    count: rows.length,
    rowHeight: ROW_HEIGHT,
    overscan: 12,
  });

  return (
    <div ref={scrollRef} className="acct-scroll" tabIndex={0} aria-label="Transactions table">
      <table className={`${tableClass} ${stickyHeadClass} acct-table acct-txn-table`} aria-rowcount={rows.length + 1}>
        <thead>
          <tr>
            {COLUMNS.map((column) => (
              <th
                key={column}
                scope="col"
                className={column === "Amount" ? numClass : column === "Action" ? "acct-actions" : undefined}
              >
                {column}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.length === 0 ? (
            <EmptyRow colSpan={COLUMNS.length}>{emptyText}</EmptyRow>
          ) : (
            <>
              <SpacerRow height={padTop} colSpan={COLUMNS.length} />
              {items.map((item) => {
                const line = rows[item.index]!;
                return (
                  <Row
                    key={line.id}
                    line={line}
                    account={accountNames.get(line.accountId) ?? ""}
                    currency={currency}
                    onEdit={onEdit}
                    onDelete={onDelete}
                  />
                );
              })}
              <SpacerRow height={padBottom} colSpan={COLUMNS.length} />
            </>
          )}
        </tbody>
      </table>
    </div>
  );
}
