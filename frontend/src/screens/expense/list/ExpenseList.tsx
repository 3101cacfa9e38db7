import { Search } from "lucide-react";
import { useCallback, useDeferredValue, useMemo, useState } from "react";
import { formatMoney } from "../../../format";
import {
  Button,
  ConfirmDialog,
  EmptyRow,
  type RecencyChoice,
  SectionPanel,
  ShowMore,
  SpacerRow,
  numClass,
  tableClass,
  useVirtualRows,
} from "../../../ui";
import { searchRows } from "../filtering";
import { paymentsText, totalOf } from "../figures";
import { PAGE_SIZE, deleteQuestion, listEntries, listLines, selectedGroups } from "../listing";
import type { ExpenseRow } from "../expenseRows";
import { PickGroupDialog } from "./ListDialogs";
import { ExpenseLine, GroupLine } from "./ListLines";

export interface ExpenseListProps {
  title: string;
  /** The expenses in view for this list, newest first. */
  rows: readonly ExpenseRow[];
  /** Set when the list shows one group: nothing folds and "Remove from group" needs no question. */
  singleGroup?: string | undefined;
  currency: string;
  /** What an empty list says when nothing is searched; see emptyText in the screen. */
  empty: { text: string; showAll?: (() => void) | undefined };
  groupChoices: readonly RecencyChoice[];
  onEdit: (row: ExpenseRow) => void;
  onAddToGroup: (ids: string[], name: string) => Promise<void>;
  onRemoveFromGroup: (ids: string[], name: string) => Promise<void>;
  onDelete: (ids: string[]) => Promise<void>;
}

type Asking = "add" | "remove" | "delete" | null;

// The screen gives this list a new key whenever the view, period or a filter changes, so the
// search, selection, expanded groups and paging start afresh with it.
export function ExpenseList(props: ExpenseListProps) {
  const { rows, singleGroup, currency } = props;
  const [search, setSearch] = useState("");
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const [shown, setShown] = useState(PAGE_SIZE);
  const [asking, setAsking] = useState<Asking>(null);
  const [busy, setBusy] = useState(false);

  // Typing stays immediate while the 50,000-row search catches up behind it.
  const deferredSearch = useDeferredValue(search);
  const matching = useMemo(() => searchRows(rows, deferredSearch), [rows, deferredSearch]);
  const entries = useMemo(() => listEntries(matching, singleGroup === undefined), [matching, singleGroup]);
  const lines = useMemo(() => listLines(entries, shown, expanded), [entries, shown, expanded]);
  const total = useMemo(() => totalOf(matching), [matching]);
  const thisYear = String(new Date().getFullYear());

  // Selected ids that are no longer listed (deleted, or moved out by a reload) drop out.
  const byId = useMemo(() => new Map(rows.map((row) => [row.id, row])), [rows]);
  const chosen = useMemo(() => [...selected].filter((id) => byId.has(id)), [selected, byId]);
  const chosenSet = useMemo(() => new Set(chosen), [chosen]);
  const chosenTotal = chosen.reduce((sum, id) => sum + (byId.get(id)?.amount ?? 0), 0);
  const chosenGroups = useMemo(() => selectedGroups(rows, chosenSet), [rows, chosenSet]);

  // The list scrolls with the screen; only the lines in view are in the page.
  const { anchorRef, items, padTop, padBottom, measureElement } = useVirtualRows({
    count: lines.length,
    rowHeight: 58,
    scrollsWithScreen: true,
  });

  const toggle = useCallback((row: ExpenseRow) => {
    setSelected((prev) => {
      const next = new Set(prev);
      if (next.has(row.id)) next.delete(row.id);
      else next.add(row.id);
      return next;
    });
  }, []);

  const toggleMany = (members: readonly ExpenseRow[]) => {
    setSelected((prev) => {
      const next = new Set(prev);
      const all = members.every((row) => next.has(row.id));
      for (const row of members) {
        if (all) next.delete(row.id);
        else next.add(row.id);
      }
      return next;
    });
  };

  const toggleExpanded = (key: string) => {
    setExpanded((prev) => {
      const next = new Set(prev);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });
  };

  const run = async (action: () => Promise<void>) => {
    setBusy(true);
    try {
      await action();
    } finally {
      setBusy(false);
      setAsking(null);
      setSelected(new Set());
    }
  };

  const removeFromGroup = () => {
    const only = singleGroup ?? (chosenGroups.length === 1 ? chosenGroups[0] : undefined);
    if (only !== undefined) void run(() => props.onRemoveFromGroup(chosen, only));
    else setAsking("remove");
  };

  const emptyLine = () => {
    if (deferredSearch.trim() !== "") return "No expenses match your search.";
    return (
      <>
        {props.empty.text}
        {props.empty.showAll && (
          <Button kind="link" onClick={props.empty.showAll}>
            Show all time
          </Button>
        )}
      </>
    );
  };

  const left = entries.length - Math.min(shown, entries.length);
  const removeChoices = chosenGroups.map((name) => ({ value: name, label: name }));

  return (
    <SectionPanel title={props.title} className="exp-list-panel">
      <label className="exp-search">
        <Search size={16} aria-hidden="true" />
        <input
          type="search"
          value={search}
          placeholder="Search item, account, group"
          aria-label="Search expenses"
          onChange={(event) => {
            setSearch(event.target.value);
            setSelected(new Set());
          }}
        />
      </label>

      {chosen.length > 0 && (
        <div className="exp-selection" role="region" aria-label="Selection">
          <span className="exp-selection-text">{`${chosen.length} selected · ${formatMoney(chosenTotal, currency)}`}</span>
          <Button onClick={() => setAsking("add")} disabled={busy}>
            Add to group
          </Button>
          {chosenGroups.length > 0 && (
            <Button onClick={removeFromGroup} disabled={busy}>
              Remove from group
            </Button>
          )}
          <Button kind="danger" onClick={() => setAsking("delete")} disabled={busy}>
            Delete
          </Button>
          <Button kind="link" onClick={() => setSelected(new Set())} disabled={busy}>
            Cancel
          </Button>
        </div>
      )}

      <div className="exp-table-wrap">
        <table className={`${tableClass} exp-list`}>
          <thead>
            <tr>
              <th scope="col" className="exp-check-cell">
                <span className="exp-hidden">Select</span>
              </th>
              <th scope="col">Date</th>
              <th scope="col">Paid for</th>
              <th scope="col" className={numClass}>
                Amount
              </th>
            </tr>
          </thead>
          <tbody ref={anchorRef}>
            {lines.length === 0 && <EmptyRow colSpan={4}>{emptyLine()}</EmptyRow>}
            <SpacerRow height={padTop} colSpan={4} />
            {items.map((item) => {
              const line = lines[item.index]!;
              if (line.kind === "expense")
                return (
                  <ExpenseLine
                    key={`e:${line.row.id}`}
                    row={line.row}
                    inGroup={line.inGroup}
                    selected={chosenSet.has(line.row.id)}
                    currency={currency}
                    thisYear={thisYear}
                    onToggle={toggle}
                    onEdit={props.onEdit}
                    index={item.index}
                    measure={measureElement}
                  />
                );
              const count = line.entry.rows.filter((row) => chosenSet.has(row.id)).length;
              return (
                <GroupLine
                  key={`g:${line.entry.key}`}
                  entry={line.entry}
                  expanded={line.expanded}
                  selection={count === 0 ? "none" : count === line.entry.rows.length ? "all" : "some"}
                  currency={currency}
                  thisYear={thisYear}
                  onToggleAll={() => toggleMany(line.entry.rows)}
                  onExpand={() => toggleExpanded(line.entry.key)}
                  index={item.index}
                  measure={measureElement}
                />
              );
            })}
            <SpacerRow height={padBottom} colSpan={4} />
          </tbody>
        </table>
      </div>

      <div className="exp-list-foot">
        {left > 0 ? <ShowMore left={left} onMore={() => setShown((n) => n + PAGE_SIZE)} /> : <span />}
        <span className="exp-list-total">
          <span className="exp-muted">{paymentsText(total.count)}</span>
          <strong>{formatMoney(total.amount, currency)}</strong>
        </span>
      </div>

      {asking === "add" && (
        <PickGroupDialog
          title={`Add ${chosen.length} to a group`}
          pickerLabel="Group"
          placeholder="Choose a group"
          submitLabel="Add to group"
          choices={props.groupChoices}
          busy={busy}
          onSubmit={(name) => void run(() => props.onAddToGroup(chosen, name))}
          onClose={() => setAsking(null)}
        />
      )}
      {asking === "remove" && (
        <PickGroupDialog
          title="Remove from group"
          pickerLabel="Which group"
          placeholder="Choose a group"
          submitLabel="Remove"
          choices={removeChoices}
          busy={busy}
          onSubmit={(name) => void run(() => props.onRemoveFromGroup(chosen, name))}
          onClose={() => setAsking(null)}
        />
      )}
      {asking === "delete" && (
        <ConfirmDialog
          title="Delete expenses"
          confirmLabel="Delete"
          onConfirm={() => run(() => props.onDelete(chosen))}
          onClose={() => setAsking(null)}
        >
          <p>{deleteQuestion(chosen.length, formatMoney(chosenTotal, currency))}</p>
        </ConfirmDialog>
      )}
    </SectionPanel>
  );
}
