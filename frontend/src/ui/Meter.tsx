import { meterPercent } from "./meterPercent";
import "./ui.css";

export interface MeterProps {
  value: number;
  max: number;
  tone?: "bad" | undefined;
  label: string;
}

export function Meter({ value, max, tone, label }: MeterProps) {
  const percent = meterPercent(value, max);
  return (
    <div
      className={`ui-meter${tone === "bad" ? " ui-meter-bad" : ""}`}
      role="meter"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={max > 0 ? max : 0}
      aria-valuenow={Number.isFinite(value) ? value : 0}
      aria-valuetext={`${Math.round(percent)}%`}
    >
      <div className="ui-meter-fill" style={{ width: `${percent}%` }} />
    </div>
  );
}
