import { type FormEvent, type ReactNode, useId } from "react";
import { Button } from "./Button";
import { Dialog } from "./Dialog";
import { Notice } from "./Notice";

export interface FormDialogProps {
  title: string;
  submitLabel: string;
  canSubmit: boolean;
  onSubmit: () => void;
  onClose: () => void;
  children: ReactNode;
  error?: string | undefined;
  busy?: boolean | undefined;
  /** Shown at the left of the footer, away from Cancel and the submit button (e.g. "Delete"). */
  extraActions?: ReactNode;
  width?: number;
}

export function FormDialog({
  title,
  submitLabel,
  canSubmit,
  onSubmit,
  onClose,
  children,
  error,
  busy = false,
  extraActions,
  width,
}: FormDialogProps) {
  const formId = useId();
  const allowed = canSubmit && !busy;

  // Enter in a field submits the form through the browser; a form that is not ready (or is
  // already being saved) swallows it instead of saving twice or saving half-filled.
  const submit = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (allowed) onSubmit();
  };

  return (
    <Dialog
      title={title}
      onClose={onClose}
      {...(width !== undefined ? { width } : {})}
      footer={
        <>
          {extraActions && <div className="ui-dialog-foot-start">{extraActions}</div>}
          <Button onClick={onClose}>Cancel</Button>
          {/* Outside the form element but tied to it, so the footer can stay put while the body scrolls. */}
          <Button kind="primary" type="submit" form={formId} disabled={!allowed}>
            {submitLabel}
          </Button>
        </>
      }
    >
      <form id={formId} className="ui-form" onSubmit={submit} aria-busy={busy || undefined} noValidate>
        {children}
        {error && <Notice className="ui-dialog-error">{error}</Notice>}
      </form>
    </Dialog>
  );
}
