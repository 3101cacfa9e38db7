// Which months the lines come from: a preset, or a custom span of months.
import { useId } from "react";
import { SegmentedChoice } from "../../ui";
import { type CustomPeriod, customYears, PERIODS, type PeriodId } from "./period";

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

export interface PeriodControlProps {
  period: PeriodId;
  custom: CustomPeriod;
  today: Date;
  onPeriod: (period: PeriodId) => void;
  onCustom: (custom: CustomPeriod) => void;
}

function Select({ label, value, options, onChange }: { label: string; value: string; options: readonly [string, string][]; onChange: (v: string) => void }) {
  const id = useId();
  return (
    <span className="map-custom-field">
      <label htmlFor={id} className="map-custom-label">
        {label}
      </label>
      <select id={id} className="map-select" value={value} onChange={(event) => onChange(event.target.value)}>
        <option value="">—</option>
        {options.map(([optionValue, text]) => (
          <option key={optionValue} value={optionValue}>
            {text}
          </option>
        ))}
      </select>
    </span>
  );
}

export function PeriodControl({ period, custom, today, onPeriod, onCustom }: PeriodControlProps) {
  const months = MONTHS.map((name, i) => [String(i + 1), name] as [string, string]);
  const years = customYears(today).map((year) => [year, year] as [string, string]);
  return (
    <div className="map-period">
      <SegmentedChoice label="Period" options={PERIODS.map((p) => ({ value: p, label: p }))} value={period} onChange={onPeriod} />
      {period === "Custom" && (
        <div className="map-custom">
          <Select label="From month" value={custom.fromMonth} options={months} onChange={(fromMonth) => onCustom({ ...custom, fromMonth })} />
          <Select label="From year" value={custom.fromYear} options={years} onChange={(fromYear) => onCustom({ ...custom, fromYear })} />
          <span className="map-custom-dash" aria-hidden="true">
            –
          </span>
          <Select label="To month" value={custom.toMonth} options={months} onChange={(toMonth) => onCustom({ ...custom, toMonth })} />
          <Select label="To year" value={custom.toYear} options={years} onChange={(toYear) => onCustom({ ...custom, toYear })} />
        </div>
      )}
    </div>
  );
}
