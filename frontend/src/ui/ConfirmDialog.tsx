// Asks before something that cannot be undone. When the confirmed work returns a promise the
// dialog stays open, its button busy, until the work ends: it closes on success and shows the
// failure's text otherwise. Work that returns nothing closes the dialog at once.
import { type ReactNode, useState } from "react";
import { Button } from "./Button";
import { runConfirmed } from "./confirmWork";
import { Dialog } from "./Dialog";
import { Notice } from "./Notice";

export interface ConfirmDialogProps {
  title: string;
  /** The question, a sentence or two. */
  children: ReactNode;
  confirmLabel: string;
  /** The button's text while the work runs ("Deleting…"); the confirm label unless told. */
  workingLabel?: string;
  onConfirm: () => void | Promise<unknown>;
  onClose: () => void;
  /** Widest the dialog may grow, in pixels; the usual dialog width unless told. */
  width?: number;
}

export function ConfirmDialog({
  title,
  children,
  confirmLabel,
  workingLabel,
  onConfirm,
  onClose,
  width,
}: ConfirmDialogProps) {
  const [working, setWorking] = useState(false);
  const [error, setError] = useState("");

  const confirm = async () => {
    setError("");
    const outcome = await runConfirmed(onConfirm, () => setWorking(true));
    if (outcome.close) {
      onClose();
      return;
    }
    setError(outcome.error);
    setWorking(false);
  };

  return (
    <Dialog
      title={title}
      onClose={onClose}
      {...(width !== undefined ? { width } : {})}
      footer={
        <>
          <Button onClick={onClose}>Cancel</Button>
          <Button kind="danger" onClick={() => void confirm()} disabled={working}>
            {working ? (workingLabel ?? confirmLabel) : confirmLabel}
          </Button>
        </>
      }
    >
      <div className="ui-confirm-text">{children}</div>
      {error && <Notice className="ui-confirm-error">{error}</Notice>}
    </Dialog>
  );
}
