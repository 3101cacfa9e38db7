import { memo, useEffect, useId, useMemo, useRef } from "react";
import { localeDate, moneyWithPaise } from "../../../format";
import { numClass, SpacerRow, stickyHeadClass, tableClass, useVirtualRows } from "../../../ui";
import {
  type ParsedStatement,
  type ParsedRow,
  type ReviewPicks,
  balanceNote,
  countsText,
  FD_NOTE,
  reviewColumns,
  toggleAll,
  withPick,
} from "./review";

interface ReviewTableProps {
  parse: ParsedStatement;
  duplicates: readonly boolean[];
  picks: ReviewPicks;
  currency: string;
  /** How the statement sits among the account's others: overlaps, gaps, a balance that jumps. */
  notes?: readonly string[];
  onPicks: (picks: ReviewPicks) => void;
}

// Matches the row height in import.css (two lines of description), so rows land where the
// virtualizer expects them.
const ROW_HEIGHT = 52;
const MINUS = "\u2212";
const FD_TITLE = "Also record as an FD investment";

interface RowProps {
  index: number;
  row: ParsedRow;
  duplicate: boolean;
  picked: boolean;
  fdPicked: boolean;
  columns: { balance: boolean; fd: boolean };
  currency: string;
  onPick: (index: number, picked: boolean) => void;
  onFd: (index: number, picked: boolean) => void;
}

const Row = memo(function Row({ index, row, duplicate, picked, fdPicked, columns, currency, onPick, onFd }: RowProps) {
  const credit = row.type === "credit";
  return (
    <tr className={`acim-row${duplicate && !picked ? " acim-dim" : ""}`} aria-rowindex={index + 2}>
      <td className="acim-tick">
        <input
          type="checkbox"
          checked={picked}
          aria-label={`Import ${row.description}`}
          onChange={(event) => onPick(index, event.target.checked)}
        />
      </td>
      <td className="acim-nowrap">{localeDate(row.date)}</td>
      <td>
        <div className="acim-desc">
          {duplicate && <span className="acim-badge">Already recorded</span>}
          {row.description}
        </div>
      </td>
      <td className={`${numClass} acim-nowrap ${credit ? "acim-credit" : "acim-debit"}`}>
        {(credit ? "+" : MINUS) + moneyWithPaise(row.amount, currency)}
      </td>
      {columns.balance && (
        <td className={`${numClass} acim-nowrap acim-muted`}>
          {row.balance === undefined ? "" : moneyWithPaise(row.balance, currency)}
        </td>
      )}
      {columns.fd && (
        <td className="acim-nowrap">
          {row.fd && (
            <label className="acim-fd" title={FD_TITLE}>
              <input
                type="checkbox"
                title={FD_TITLE}
                checked={fdPicked}
                onChange={(event) => onFd(index, event.target.checked)}
              />
              {row.fd === "invest" ? "Booking" : "Payout"}
            </label>
          )}
        </td>
      )}
    </tr>
  );
});

// "Transactions in this file": every read row with its tick box. Only the rows in view are in
// the page, so a statement of a few thousand rows scrolls as lightly as one of ten.
export function ReviewTable({ parse, duplicates, picks, currency, notes, onPicks }: ReviewTableProps) {
  const headingId = useId();
  const allRef = useRef<HTMLInputElement>(null);
  const rows = parse.transactions;
  const columns = useMemo(() => reviewColumns(rows), [rows]);
  const note = balanceNote(parse);
  const pickedCount = picks.rows.filter(Boolean).length;
  const allPicked = pickedCount === rows.length;

  // The row callbacks read the latest picks through a ref, so a tick re-renders only its row.
  const latest = useRef({ picks, onPicks });
  latest.current = { picks, onPicks };
  const onPick = useRef((index: number, picked: boolean) => {
    const { picks: now, onPicks: report } = latest.current;
    report({ ...now, rows: withPick(now.rows, index, picked) });
  }).current;
  const onFd = useRef((index: number, picked: boolean) => {
    const { picks: now, onPicks: report } = latest.current;
    report({ ...now, fds: withPick(now.fds, index, picked) });
  }).current;

  useEffect(() => {
    if (allRef.current) allRef.current.indeterminate = pickedCount > 0 && !allPicked;
  }, [pickedCount, allPicked]);

  const { scrollRef, items, padTop, padBottom } = useVirtualRows({ count: rows.length, rowHeight: ROW_HEIGHT });
  const columnCount = 4 + (columns.balance ? 1 : 0) + (columns.fd ? 1 : 0);

  return (
    <section className="acim-review" aria-labelledby={headingId}>
      <div className="acim-review-head">
        <h3 id={headingId} className="acim-review-title">
          Transactions in this file
        </h3>
        <span className="acim-counts">{countsText(picks, duplicates)}</span>
      </div>
      {columns.fd && <p className="acim-note">{FD_NOTE}</p>}
      {note && <p className={`acim-note acim-note-${note.tone}`}>{note.text}</p>}
      {notes?.map((text) => (
        <p key={text} className="acim-note acim-note-warn">
          {text}
        </p>
      ))}
      <div ref={scrollRef} className="acim-scroll" tabIndex={0} aria-label="Statement rows">
        <table className={`${tableClass} ${stickyHeadClass} acim-table`} aria-rowcount={rows.length + 1}>
          <thead>
            <tr aria-rowindex={1}>
              <th scope="col" className="acim-tick">
                <input
                  ref={allRef}
                  type="checkbox"
                  title="Select all"
                  aria-label="Select all"
                  checked={rows.length > 0 && allPicked}
                  onChange={() => onPicks({ ...picks, rows: toggleAll(picks.rows) })}
                />
              </th>
              <th scope="col">Date</th>
              <th scope="col">Description</th>
              <th scope="col" className={numClass}>
                Amount
              </th>
              {columns.balance && (
                <th scope="col" className={numClass}>
                  Balance
                </th>
              )}
              {columns.fd && <th scope="col">Also FD</th>}
            </tr>
          </thead>
          <tbody>
            <SpacerRow height={padTop} colSpan={columnCount} />
            {items.map((item) => (
              <Row
                key={item.index}
                index={item.index}
                row={rows[item.index]!}
                duplicate={duplicates[item.index] ?? false}
                picked={picks.rows[item.index] ?? false}
                fdPicked={picks.fds[item.index] ?? false}
                columns={columns}
                currency={currency}
                onPick={onPick}
                onFd={onFd}
              />
            ))}
            <SpacerRow height={padBottom} colSpan={columnCount} />
          </tbody>
        </table>
      </div>
    </section>
  );
}
