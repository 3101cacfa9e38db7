import { ChevronDown } from "lucide-react";
import {
  type CSSProperties,
  type KeyboardEvent,
  useCallback,
  useEffect,
  useId,
  useLayoutEffect,
  useRef,
  useState,
} from "react";
import { MORE_STEP, type RecencyChoice, initialCount, popupPlacement, recencyList } from "./recency";
import { useDismiss } from "./useDismiss";
import "./ui.css";
import "./recencyPicker.css";

export interface RecencyPickerProps {
  label: string;
  choices: readonly RecencyChoice[];
  value: string;
  onChange: (value: string) => void;
  /** Offers a first entry meaning "none", with this label and the value "". */
  emptyLabel?: string | undefined;
  /** Today, for deciding what counts as recent; the clock when absent. */
  now?: Date | undefined;
}

const PLACEHOLDER = "Choose…";

export function RecencyPicker({ label, choices, value, onChange, emptyLabel, now }: RecencyPickerProps) {
  const listId = useId();
  const wrapperRef = useRef<HTMLDivElement>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const popupRef = useRef<HTMLDivElement>(null);
  const listRef = useRef<HTMLUListElement>(null);
  const [open, setOpen] = useState(false);
  const [count, setCount] = useState(0);
  const [active, setActive] = useState(0);
  const [placement, setPlacement] = useState<CSSProperties>({});

  const { entries, hidden } = recencyList(choices, count, emptyLabel);
  const chosen = value === "" && emptyLabel !== undefined ? emptyLabel : choices.find((c) => c.value === value)?.label;

  const close = useCallback(() => setOpen(false), []);
  useDismiss(wrapperRef, open, close);

  const openList = () => {
    const k = initialCount(choices, now ?? new Date());
    const list = recencyList(choices, k, emptyLabel).entries;
    const selected = list.findIndex((entry) => entry.value === value);
    setCount(k);
    setActive(Math.max(0, selected));
    setOpen(true);
  };

  const choose = (entryValue: string) => {
    setOpen(false);
    buttonRef.current?.focus();
    if (entryValue !== value) onChange(entryValue);
  };

  // Placed against the window before paint, so the list never flashes in the wrong spot.
  useLayoutEffect(() => {
    if (!open || !buttonRef.current) return;
    const rect = buttonRef.current.getBoundingClientRect();
    const place = popupPlacement(rect, { width: window.innerWidth, height: window.innerHeight });
    setPlacement({
      [place.side === "below" ? "top" : "bottom"]: place.offset,
      left: place.left,
      width: place.width,
      maxHeight: place.maxHeight,
    });
    listRef.current?.focus();
  }, [open]);

  // The list is pinned to the window, so anything that moves the control away closes it.
  // Scrolling inside the list itself is of course allowed.
  useEffect(() => {
    if (!open) return;
    const onScroll = (event: Event) => {
      if (event.target instanceof Node && popupRef.current?.contains(event.target)) return;
      close();
    };
    window.addEventListener("scroll", onScroll, true);
    window.addEventListener("resize", close);
    return () => {
      window.removeEventListener("scroll", onScroll, true);
      window.removeEventListener("resize", close);
    };
  }, [open, close]);

  // Keeps the highlighted entry in view by scrolling the list only (scrollIntoView could move
  // the page too, which would close the list).
  useEffect(() => {
    const list = listRef.current;
    const option = list?.children[active] as HTMLElement | undefined;
    if (!open || !list || !option) return;
    if (option.offsetTop < list.scrollTop) list.scrollTop = option.offsetTop;
    else if (option.offsetTop + option.offsetHeight > list.scrollTop + list.clientHeight)
      list.scrollTop = option.offsetTop + option.offsetHeight - list.clientHeight;
  }, [active, open]);

  const onButtonKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (!open && (event.key === "ArrowDown" || event.key === "ArrowUp")) {
      event.preventDefault();
      openList();
    }
  };

  const onListKeyDown = (event: KeyboardEvent<HTMLUListElement>) => {
    const last = entries.length - 1;
    let next: number | undefined;
    switch (event.key) {
      case "ArrowDown":
        // Past the end the keyboard asks for "More", which a mouse would press.
        if (active === last && hidden > 0) {
          event.preventDefault();
          showMore();
          return;
        }
        next = Math.min(last, active + 1);
        break;
      case "ArrowUp":
        next = Math.max(0, active - 1);
        break;
      case "Home":
        next = 0;
        break;
      case "End":
        next = last;
        break;
      case "Enter":
      case " ": {
        event.preventDefault();
        const entry = entries[active];
        if (entry) choose(entry.value);
        return;
      }
      case "Tab":
        // Back to the control rather than onward: the list and its "More" vanish with this key.
        event.preventDefault();
        setOpen(false);
        buttonRef.current?.focus();
        return;
      default:
        return;
    }
    event.preventDefault();
    if (last >= 0) setActive(next);
  };

  // Escape closes the list and nothing else: marking the event used keeps an enclosing dialog open.
  const onWrapperKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== "Escape" || !open) return;
    event.preventDefault();
    event.stopPropagation();
    setOpen(false);
    buttonRef.current?.focus();
  };

  // The first newly shown choice is highlighted and the list keeps the keyboard, since the
  // "More" button itself goes away once nothing is left.
  const showMore = () => {
    setActive((emptyLabel !== undefined ? 1 : 0) + count);
    setCount(count + MORE_STEP);
    listRef.current?.focus();
  };

  const optionId = (index: number) => `${listId}-${index}`;

  return (
    <div ref={wrapperRef} className="ui-picker" onKeyDown={onWrapperKeyDown}>
      <button
        ref={buttonRef}
        type="button"
        className={`ui-picker-button${chosen === undefined ? " is-placeholder" : ""}`}
        aria-label={label}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        onClick={() => (open ? setOpen(false) : openList())}
        onKeyDown={onButtonKeyDown}
      >
        <span className="ui-picker-text">{chosen ?? PLACEHOLDER}</span>
        <ChevronDown size={16} aria-hidden="true" />
      </button>
      {open && (
        <div ref={popupRef} className="ui-picker-popup" style={placement}>
          <ul
            ref={listRef}
            id={listId}
            className="ui-picker-list"
            role="listbox"
            aria-label={label}
            tabIndex={-1}
            aria-activedescendant={entries.length > 0 ? optionId(active) : undefined}
            onKeyDown={onListKeyDown}
          >
            {entries.map((entry, index) => (
              <li
                key={entry.value === "" ? "\u0000empty" : entry.value}
                id={optionId(index)}
                role="option"
                aria-selected={entry.value === value}
                className={`ui-picker-option${index === active ? " is-active" : ""}${entry.value === "" ? " is-empty" : ""}`}
                onPointerMove={() => setActive(index)}
                onClick={() => choose(entry.value)}
              >
                {entry.label}
              </li>
            ))}
          </ul>
          {choices.length === 0 && <p className="ui-picker-nothing">Nothing here yet.</p>}
          {hidden > 0 && (
            <div className="ui-picker-more">
              <button type="button" className="ui-picker-more-button" onClick={showMore}>
                More
              </button>
              <span className="ui-picker-left">{hidden} left</span>
            </div>
          )}
        </div>
      )}
    </div>
  );
}
