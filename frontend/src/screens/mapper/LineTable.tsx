// The lines of one kind and tab. Only the rows in view are in the page (a review list can hold
// tens of thousands of lines), and the keyboard walks the list: see KEYS below.
import {
  type FocusEvent,
  type KeyboardEvent,
  type ReactNode,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
} from "react";
import type { ItemSource, MapRule } from "../../core/mapper";
import { formatMoney, longDate } from "../../format";
import {
  Button,
  EmptyRow,
  type RecencyChoice,
  SectionPanel,
  ShowMore,
  SpacerRow,
  stickyHeadClass,
  tableClass,
  useVirtualRows,
} from "../../ui";
import { MappedCells, ReviewCells } from "./LineCells";
import type { Line } from "./reviewLines";

export type LineTab = "review" | "mapped";

export interface LineTableProps {
  tab: LineTab;
  kind: ItemSource;
  /** The lines of this tab, kind and period, newest first. */
  lines: readonly Line[];
  /** Whether the kind has any line in the period, on either tab. */
  kindInPeriod: boolean;
  rulesById: ReadonlyMap<string, MapRule>;
  categoryChoices: readonly RecencyChoice[];
  currency: string;
  onFile: (line: Line, category: string) => void;
  onMakeRule: (line: Line) => void;
  onUndo: (line: Line) => void;
  onShowAllTime: () => void;
}

const PAGE = 25;
const COLUMNS = 5;

/** The keys of the line table, for the help line and the report. */
export const KEYS = "↑ ↓ or J K move · Enter or C choose a category · R make a rule · U undo · N new rule";

function title(tab: LineTab, kind: ItemSource, count: number): string {
  if (tab === "mapped") return `${count} ${kind}s mapped`;
  return kind === "transaction" ? `${count} transactions need a category` : `${count} expenses without a rule`;
}

export function LineTable(props: LineTableProps) {
  const {
    tab,
    kind,
    lines,
    kindInPeriod,
    rulesById,
    categoryChoices,
    currency,
    onFile,
    onMakeRule,
    onUndo,
    onShowAllTime,
  } = props;
  const [active, setActive] = useState(0);
  const bodyRef = useRef<HTMLTableSectionElement>(null);
  // Whether the keyboard was working in this table: when the line it was on leaves the list
  // (filed, so it moved to the other tab), focus goes on to the line that took its place.
  const hadFocus = useRef(false);
  const focusWanted = useRef<number | null>(null);

  const rows = useVirtualRows({
    count: lines.length,
    rowHeight: tab === "review" ? 58 : 66,
    overscan: 8,
    page: PAGE,
    getItemKey: (index) => lines[index]?.key ?? index,
  });
  const { scrollRef, items, padTop, padBottom } = rows;
  const count = rows.shown;
  const current = Math.min(active, Math.max(0, count - 1));

  const focusRow = (index: number) => {
    const row = bodyRef.current?.querySelector<HTMLTableRowElement>(`tr[data-index="${index}"]`);
    if (!row) return false;
    row.focus({ preventScroll: true });
    return true;
  };

  // A row asked for by a key press (or the one that took a filed line's place) is scrolled to
  // and focused once it exists: paging may first have to grow, and the row to be drawn.
  useEffect(() => {
    const wanted = focusWanted.current;
    if (wanted === null || wanted >= count) return;
    let frame = 0;
    let tries = 0;
    const attempt = () => {
      if (focusWanted.current !== wanted) return;
      rows.scrollToIndex(wanted);
      if (focusRow(wanted)) focusWanted.current = null;
      else if (++tries < 10) frame = requestAnimationFrame(attempt);
    };
    attempt();
    return () => cancelAnimationFrame(frame);
  });

  useLayoutEffect(() => {
    if (!hadFocus.current || count === 0) return;
    const focused = document.activeElement;
    if (focused && focused !== document.body && focused.isConnected) return;
    focusWanted.current = current;
  }, [lines]);

  const move = (index: number) => {
    if (lines.length === 0) return;
    const next = Math.max(0, Math.min(lines.length - 1, index));
    rows.reach(next);
    setActive(next);
    focusWanted.current = next;
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTableSectionElement>) => {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    const target = event.target as HTMLElement;
    if (target.closest("[role='listbox']")) return;
    const row = target.closest<HTMLTableRowElement>("tr[data-index]");
    if (!row) return;
    const index = Number(row.dataset.index);
    const line = lines[index];
    if (!line) return;
    const onRow = target === row;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    let handled = true;
    if (key === "ArrowDown" || key === "j") move(index + 1);
    else if (key === "ArrowUp" || key === "k") move(index - 1);
    else if (key === "Home" && onRow) move(0);
    else if (key === "End" && onRow) move(lines.length - 1);
    else if (tab === "review" && ((key === "Enter" && onRow) || key === "c")) {
      const chooser = row.querySelector<HTMLButtonElement>("button[aria-haspopup='listbox']");
      chooser?.focus();
      chooser?.click();
    } else if (key === "r" && (tab === "review" || line.handCategory !== "")) onMakeRule(line);
    else if (key === "u" && tab === "mapped" && line.handCategory !== "") onUndo(line);
    else handled = false;
    if (handled) {
      event.preventDefault();
      event.stopPropagation();
    }
  };

  const onFocus = (event: FocusEvent<HTMLTableSectionElement>) => {
    hadFocus.current = true;
    const row = (event.target as HTMLElement).closest<HTMLTableRowElement>("tr[data-index]");
    if (row) setActive(Number(row.dataset.index));
  };

  const onBlur = (event: FocusEvent<HTMLTableSectionElement>) => {
    const to = event.relatedTarget as Node | null;
    if (to) {
      if (!bodyRef.current?.contains(to)) hadFocus.current = false;
      return;
    }
    // Focus went nowhere: either the user clicked outside, or the focused row went away.
    const from = event.target;
    setTimeout(() => {
      if (from.isConnected && !bodyRef.current?.contains(document.activeElement)) hadFocus.current = false;
    });
  };

  const noun = kind === "transaction" ? "Description" : "Paid for";
  let empty: ReactNode = null;
  if (lines.length === 0) {
    empty = !kindInPeriod ? (
      <>
        {`No ${kind}s in this period. `}
        <Button kind="link" onClick={onShowAllTime}>
          Show all time
        </Button>
      </>
    ) : tab === "review" ? (
      "Everything is mapped."
    ) : (
      "Nothing mapped yet."
    );
  }

  return (
    <SectionPanel title={title(tab, kind, lines.length)} className="map-lines-panel">
      <div ref={scrollRef} className="map-scroll">
        <table className={`${tableClass} ${stickyHeadClass} map-lines`}>
          <thead>
            <tr>
              <th scope="col">Date</th>
              <th scope="col">{noun}</th>
              <th scope="col" className="ui-num">
                Amount
              </th>
              <th scope="col">Category</th>
              <th scope="col">
                <span className="visually-hidden">Actions</span>
              </th>
            </tr>
          </thead>
          <tbody ref={bodyRef} onKeyDown={onKeyDown} onFocus={onFocus} onBlur={onBlur}>
            {empty !== null && <EmptyRow colSpan={COLUMNS}>{empty}</EmptyRow>}
            <SpacerRow height={padTop} colSpan={COLUMNS} />
            {items.map((item) => {
              const line = lines[item.index]!;
              const cells = { line, rulesById, categoryChoices, onFile, onMakeRule, onUndo };
              return (
                <tr
                  key={line.key}
                  ref={rows.measureElement}
                  data-index={item.index}
                  tabIndex={item.index === current ? 0 : -1}
                  className={`map-line${item.index === current ? " is-current" : ""}`}
                >
                  <td className="map-date">{longDate(line.date)}</td>
                  <td className="map-text-cell">
                    <span className="map-text">{line.text}</span>
                    {line.sourceLabel && <span className="map-source">{line.sourceLabel}</span>}
                  </td>
                  <td className="ui-num">{formatMoney(line.amount, currency)}</td>
                  {tab === "review" ? <ReviewCells {...cells} /> : <MappedCells {...cells} />}
                </tr>
              );
            })}
            <SpacerRow height={padBottom} colSpan={COLUMNS} />
          </tbody>
        </table>
      </div>
      <ShowMore left={rows.left} onMore={rows.showMore} />
      {lines.length > 0 && <p className="map-keys">{KEYS}</p>}
    </SectionPanel>
  );
}
