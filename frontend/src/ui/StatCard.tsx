import type { ReactNode } from "react";
import "./statCard.css";

export type StatTone = "green" | "blue" | "amber" | "pink" | "red";

export interface StatCardProps {
  label: string;
  value: ReactNode;
  icon: ReactNode;
  tone: StatTone;
  badge?: { text: string; tone: "good" | "bad" } | undefined;
  note?: ReactNode;
  /** The headline figure: its font follows the card's width. */
  large?: boolean;
  onOpen?: (() => void) | undefined;
}

export function StatCard({ label, value, icon, tone, badge, note, large = false, onOpen }: StatCardProps) {
  const content = (
    <>
      <div className="ui-stat-top">
        <span className={`ui-stat-icon ui-tone-${tone}`} aria-hidden="true">
          {icon}
        </span>
        {badge && <span className={`ui-stat-badge ui-stat-badge-${badge.tone}`}>{badge.text}</span>}
      </div>
      <span className="ui-stat-label">{label}</span>
      <span className="ui-stat-value">{value}</span>
      {note && <span className="ui-stat-note">{note}</span>}
    </>
  );
  const classes = `ui-stat${large ? " ui-stat-large" : ""}`;
  if (!onOpen) return <div className={classes}>{content}</div>;
  return (
    <button type="button" className={`${classes} ui-stat-button`} title={`Open ${label}`} onClick={onOpen}>
      {content}
    </button>
  );
}
