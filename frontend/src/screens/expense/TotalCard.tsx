import { Wallet } from "lucide-react";
import type { BadgeTone } from "./figures";

interface TotalCardProps {
  value: string;
  badge: { text: string; tone: BadgeTone } | null;
  note: string;
}

// The shared stat card knows only a good and a bad badge; this one also needs amber for a
// period that spent exactly as much as the one before.
export function TotalCard({ value, badge, note }: TotalCardProps) {
  return (
    <section className="exp-total" aria-label="Total Spent">
      <div className="exp-total-top">
        <span className="exp-total-icon" aria-hidden="true">
          <Wallet size={18} />
        </span>
        {badge && <span className={`exp-badge exp-badge-${badge.tone}`}>{badge.text}</span>}
      </div>
      <span className="exp-total-label">Total Spent</span>
      <span className="exp-total-value">{value}</span>
      <span className="exp-total-note">{note}</span>
    </section>
  );
}
