import type { ReactNode } from "react";
import "./notice.css";

export type NoticeTone = "error" | "info";

export interface NoticeProps {
  children: ReactNode;
  /** "error" is read out at once (role alert); "info" politely (role status). */
  tone?: NoticeTone;
  /** A line of text under a field or in a panel, without the box. */
  quiet?: boolean;
  /** Shows a "Dismiss" button. */
  onDismiss?: (() => void) | undefined;
  className?: string;
}

// A screen's own message: what failed, or what just happened ("Imported 12 expenses.").
export function Notice({ children, tone = "error", quiet = false, onDismiss, className }: NoticeProps) {
  const classes = ["ui-notice", `ui-notice-${tone}`, quiet ? "ui-notice-quiet" : "", className ?? ""]
    .filter(Boolean)
    .join(" ");
  const role = tone === "error" ? "alert" : "status";
  if (!onDismiss) {
    return (
      <p className={classes} role={role}>
        {children}
      </p>
    );
  }
  return (
    <div className={`${classes} ui-notice-dismissable`} role={role}>
      <span>{children}</span>
      <button type="button" className="ui-notice-dismiss" onClick={onDismiss}>
        Dismiss
      </button>
    </div>
  );
}
