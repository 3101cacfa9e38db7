import { type ReactNode, useEffect, useRef } from "react";
import { Button } from "../../ui/Button";

interface RowActionsProps {
  /** The row's own buttons, the delete button last. */
  children: ReactNode;
  confirming: boolean;
  deleting?: boolean;
  onDelete(): void;
  onKeep(): void;
}

// A row's buttons, or in their place the question "Delete?" with "Delete" and "Keep". The
// button that had focus disappears when the row flips, so focus moves along with it: to
// "Keep" when asked, back to the delete button when kept.
export function RowActions({ children, confirming, deleting = false, onDelete, onKeep }: RowActionsProps) {
  const wrap = useRef<HTMLDivElement>(null);
  const flipped = useRef(false);

  useEffect(() => {
    if (!flipped.current && !confirming) return;
    flipped.current = true;
    const buttons = wrap.current?.querySelectorAll<HTMLButtonElement>("button");
    buttons?.[buttons.length - 1]?.focus();
  }, [confirming]);

  return (
    <div className="set-row-actions" ref={wrap}>
      {confirming ? (
        <>
          <span className="set-confirm-ask">Delete?</span>
          <Button kind="danger" onClick={onDelete} disabled={deleting}>
            Delete
          </Button>
          <Button kind="secondary" onClick={onKeep} disabled={deleting}>
            Keep
          </Button>
        </>
      ) : (
        children
      )}
    </div>
  );
}
