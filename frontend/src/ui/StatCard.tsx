import type { ReactNode } from "react";
import "./statCard.css";

/** Pastel icon pairs, and the accent and status colours. */
export type StatTone = "green" | "blue" | "amber" | "pink" | "red" | "accent" | "good" | "bad" | "warn";
export type BadgeTone = "good" | "bad" | "warn";

export interface StatCardProps {
  label: string;
  value: ReactNode;
  icon: ReactNode;
  tone: StatTone;
  badge?: { text: string; tone: BadgeTone; title?: string | undefined } | null | undefined;
  note?: ReactNode;
  /** The headline figure: its font follows the card's width. */
  large?: boolean;
  onOpen?: (() => void) | undefined;
  /**
   * How the card is found by its label: a named group (a card among others) or a region (a
   * card that stands for a part of the screen). A plain card when absent.
   */
  landmark?: "group" | "region";
  /** The figure is not known yet: the card says so rather than show a value that is not true. */
  loading?: boolean;
}

export function StatCard({
  label,
  value,
  icon,
  tone,
  badge,
  note,
  large = false,
  onOpen,
  landmark,
  loading = false,
}: StatCardProps) {
  if (loading) {
    badge = null;
    note = null;
    value = <span className="ui-stat-loading">Loading…</span>;
  }
  const content = (
    <>
      <div className="ui-stat-top">
        <span className={`ui-stat-icon ui-tone-${tone}`} aria-hidden="true">
          {icon}
        </span>
        {badge && (
          <span className={`ui-stat-badge ui-stat-badge-${badge.tone}`} title={badge.title}>
            {badge.text}
          </span>
        )}
      </div>
      <span className="ui-stat-label">{label}</span>
      <span className="ui-stat-value">{value}</span>
      {note && <span className="ui-stat-note">{note}</span>}
    </>
  );
  const classes = `ui-stat${large ? " ui-stat-large" : ""}`;
  if (landmark === "region") {
    return (
      <section className={classes} aria-label={label} aria-busy={loading || undefined}>
        {content}
      </section>
    );
  }
  if (!onOpen) {
    return (
      <div
        className={classes}
        role={landmark}
        aria-label={landmark ? label : undefined}
        aria-busy={loading || undefined}
      >
        {content}
      </div>
    );
  }
  return (
    <button
      type="button"
      className={`${classes} ui-stat-button`}
      title={`Open ${label}`}
      onClick={onOpen}
      aria-busy={loading || undefined}
    >
      {content}
    </button>
  );
}
