import { Search as SearchIcon } from "lucide-react";
import { type KeyboardEvent, useCallback, useEffect, useId, useLayoutEffect, useMemo, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { isTopDialog, pushDialog, removeDialog } from "../../ui/dialogStack";
import { shortcutModifierText } from "../platform";
import { emptyText, filterItems, groupItems, moveSelection } from "./filter";
import { type PaletteItem, profileItems, QUICK_ACTIONS } from "./items";
import { PaletteList } from "./PaletteList";
import { usePaletteSearch } from "./usePaletteSearch";
import "./commandPalette.css";

export interface CommandPaletteProps {
  open: boolean;
  onClose: () => void;
  profile: string;
  /** Every profile's name; the palette offers a switch to each of the others. */
  profileNames: readonly string[];
  currency: string;
  onNavigate: (tab: string) => void;
  onQuickAction: (id: string) => void;
  onSelectProfile: (name: string) => void;
}

const PLACEHOLDER = "Add, import or search accounts, expenses, documents…";

// Text, selection and the last answer live only while the palette is open: each opening mounts
// the body afresh, which is what clears them.
export function CommandPalette({ open, ...rest }: CommandPaletteProps) {
  return open ? <PaletteBody {...rest} /> : null;
}

function PaletteBody({
  onClose,
  profile,
  profileNames,
  currency,
  onNavigate,
  onQuickAction,
  onSelectProfile,
}: Omit<CommandPaletteProps, "open">) {
  const [text, setText] = useState("");
  const [selected, setSelected] = useState(0);
  const inputRef = useRef<HTMLInputElement>(null);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;
  const idBase = useId();
  const listId = `${idBase}-list`;
  const optionId = useCallback((index: number) => `${idBase}-option-${index}`, [idBase]);

  // Focus moves in on open and goes back where it was on close; Escape belongs to the topmost
  // dialog only, so the palette opened over another dialog does not close both.
  useLayoutEffect(() => {
    const id = Symbol("command palette");
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    pushDialog(id);
    inputRef.current?.focus();
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented || !isTopDialog(id)) return;
      event.preventDefault();
      onCloseRef.current();
    };
    document.addEventListener("keydown", onKeyDown);
    return () => {
      document.removeEventListener("keydown", onKeyDown);
      removeDialog(id);
      if (opener?.isConnected) opener.focus();
    };
  }, []);

  const answer = usePaletteSearch(profile, text, currency);
  const local = useMemo(() => [...QUICK_ACTIONS, ...profileItems(profileNames, profile)], [profileNames, profile]);
  const sections = useMemo(() => groupItems(filterItems(text, local, answer)), [text, local, answer]);
  const shown = useMemo(() => sections.flatMap((section) => section.items), [sections]);
  const active = shown.length === 0 ? -1 : Math.min(selected, shown.length - 1);

  // The keyboard reaches the list only through the input; focus never has to leave it.
  useEffect(() => {
    const onFocusIn = (event: FocusEvent) => {
      if (event.target !== inputRef.current) inputRef.current?.focus();
    };
    document.addEventListener("focusin", onFocusIn);
    return () => document.removeEventListener("focusin", onFocusIn);
  }, []);

  const run = (item: PaletteItem) => {
    onClose();
    const { action } = item;
    if (action.kind === "quick") onQuickAction(action.id);
    else if (action.kind === "profile") onSelectProfile(action.name);
    else onNavigate(action.tab);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setSelected(moveSelection(active, event.key === "ArrowDown" ? 1 : -1, shown.length));
    } else if (event.key === "Enter") {
      event.preventDefault();
      const item = shown[active];
      if (item) run(item);
    } else if (event.key === "Tab") {
      event.preventDefault();
    }
  };

  const modifier = shortcutModifierText();
  return createPortal(
    <div
      className="ui-dialog-backdrop pal-backdrop"
      onPointerDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className="pal" role="dialog" aria-modal="true" aria-label="Command palette">
        <div className="pal-search">
          <SearchIcon size={18} aria-hidden="true" className="pal-search-icon" />
          <input
            ref={inputRef}
            className="pal-input"
            type="text"
            role="combobox"
            aria-label={PLACEHOLDER}
            aria-expanded={shown.length > 0}
            aria-controls={listId}
            aria-autocomplete="list"
            aria-activedescendant={active >= 0 ? optionId(active) : undefined}
            placeholder={PLACEHOLDER}
            autoComplete="off"
            spellCheck={false}
            value={text}
            onChange={(event) => {
              setText(event.target.value);
              setSelected(0);
            }}
            onKeyDown={onKeyDown}
          />
        </div>
        <div className="pal-body">
          {shown.length === 0 ? (
            <p className="pal-empty" role="status">
              {emptyText(text, answer)}
            </p>
          ) : (
            <PaletteList
              id={listId}
              sections={sections}
              selected={active}
              optionId={optionId}
              onSelect={setSelected}
              onRun={run}
            />
          )}
        </div>
        <div className="pal-foot">
          <span className="pal-key-hint">
            <kbd>↑</kbd>
            <kbd>↓</kbd> move
          </span>
          <span className="pal-key-hint">
            <kbd>Enter</kbd> open
          </span>
          <span className="pal-key-hint">
            <kbd>Esc</kbd> close
          </span>
          <span className="pal-key-hint pal-key-hint-end">
            <kbd>{modifier}</kbd>
            <kbd>K</kbd> anywhere
          </span>
        </div>
      </div>
    </div>,
    document.body,
  );
}
