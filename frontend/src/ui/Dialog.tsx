import { X } from "lucide-react";
import {
  type KeyboardEvent,
  type MouseEvent,
  type PointerEvent,
  type ReactNode,
  useId,
  useLayoutEffect,
  useRef,
} from "react";
import { createPortal } from "react-dom";
import { isTopDialog, pushDialog, removeDialog } from "./dialogStack";
import { focusableIn } from "./focusable";
import { IconButton } from "./IconButton";
import "./dialog.css";

export interface DialogProps {
  title: string;
  onClose: () => void;
  children: ReactNode;
  footer?: ReactNode;
  /** Widest the dialog may grow, in pixels; it still shrinks to fit a narrow window. */
  width?: number;
}

export function Dialog({ title, onClose, children, footer, width }: DialogProps) {
  const titleId = useId();
  const panelRef = useRef<HTMLDivElement>(null);
  const pressStartedOnBackdrop = useRef(false);
  // Read through a ref so that a caller's new onClose on every render does not re-run the
  // effects below (which would move focus again).
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;

  // Runs before paint: the element that opened the dialog is remembered before focus moves in.
  useLayoutEffect(() => {
    const id = Symbol(title);
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    pushDialog(id);

    const panel = panelRef.current;
    if (panel && !panel.contains(document.activeElement)) {
      // The first field or button of the content; the close button only when there is nothing else.
      const inContent = focusableIn(panel).filter((element) => !element.classList.contains("ui-dialog-close"));
      (inContent[0] ?? panel).focus();
    }

    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      // A widget inside that handles Escape itself (an open drop-down) marks the event as used.
      if (event.key !== "Escape" || event.defaultPrevented || !isTopDialog(id)) return;
      event.preventDefault();
      onCloseRef.current();
    };
    // Focus that wanders out (a script, a click on something outside) is brought back; focus in
    // another dialog is left alone, since that one is stacked on top of this.
    const onFocusIn = (event: FocusEvent) => {
      const target = event.target;
      if (!panel || !(target instanceof Element) || panel.contains(target)) return;
      if (target.closest(".ui-dialog-backdrop")) return;
      panel.focus();
    };
    document.addEventListener("keydown", onKeyDown);
    document.addEventListener("focusin", onFocusIn);

    return () => {
      document.removeEventListener("keydown", onKeyDown);
      // Removed before focus goes back to the opener, which lies outside the panel.
      document.removeEventListener("focusin", onFocusIn);
      removeDialog(id);
      if (opener?.isConnected) opener.focus();
    };
    // Only on open and close: a title that changes while open resets nothing.
  }, []);

  // Tab and Shift+Tab wrap around inside the dialog.
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    // Events from a nested dialog bubble here through the React tree; they are not ours.
    if (
      event.key !== "Tab" ||
      event.defaultPrevented ||
      !panelRef.current ||
      !panelRef.current.contains(event.target as Node)
    )
      return;
    const focusables = focusableIn(panelRef.current);
    if (focusables.length === 0) {
      event.preventDefault();
      return;
    }
    const first = focusables[0]!;
    const last = focusables[focusables.length - 1]!;
    const active = document.activeElement;
    if (event.shiftKey && (active === first || active === panelRef.current)) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && active === last) {
      event.preventDefault();
      first.focus();
    }
  };

  // Closes only when the press both starts and ends on the backdrop, so selecting text in a
  // field and letting go outside the panel does not throw the form away.
  const onBackdropPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    pressStartedOnBackdrop.current = event.target === event.currentTarget;
  };
  const onBackdropClick = (event: MouseEvent<HTMLDivElement>) => {
    if (pressStartedOnBackdrop.current && event.target === event.currentTarget) onClose();
    pressStartedOnBackdrop.current = false;
  };

  return createPortal(
    <div className="ui-dialog-backdrop" onPointerDown={onBackdropPointerDown} onClick={onBackdropClick}>
      <div
        ref={panelRef}
        className="ui-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        style={width ? { maxWidth: `min(${width}px, calc(100vw - 32px))` } : undefined}
        onKeyDown={onKeyDown}
      >
        <div className="ui-dialog-head">
          <h2 id={titleId} className="ui-dialog-title">
            {title}
          </h2>
          <IconButton
            className="ui-dialog-close"
            label="Close"
            icon={<X size={18} aria-hidden="true" />}
            onClick={onClose}
          />
        </div>
        <div className="ui-dialog-body">{children}</div>
        {footer && <div className="ui-dialog-foot">{footer}</div>}
      </div>
    </div>,
    document.body,
  );
}
