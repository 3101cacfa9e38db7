// Which span of time a screen shows: a preset, or a custom span of months ("From" month and
// year "to" month and year, the years reaching back to the earliest record).
import { type CustomPeriod, customYears, MONTH_NAMES_SHORT, MONTH_PERIODS, type PeriodId } from "../format/periods";
import { SegmentedChoice } from "./SegmentedChoice";
import { Select } from "./SelectField";
import "./periodControl.css";

/** The accessible names of the four custom selects. */
export interface CustomPeriodNames {
  fromMonth: string;
  fromYear: string;
  toMonth: string;
  toYear: string;
}

export const FROM_TO_NAMES: CustomPeriodNames = {
  fromMonth: "From month",
  fromYear: "From year",
  toMonth: "To month",
  toYear: "To year",
};
export const START_END_NAMES: CustomPeriodNames = {
  fromMonth: "Start month",
  fromYear: "Start year",
  toMonth: "End month",
  toYear: "End year",
};

export interface PeriodControlProps {
  value: PeriodId;
  custom: CustomPeriod;
  today: Date;
  onChange: (period: PeriodId) => void;
  onCustom: (custom: CustomPeriod) => void;
  /** The presets offered, in order; the month presets unless told. */
  periods?: readonly PeriodId[];
  /** The name of the preset group. */
  label?: string;
  names?: CustomPeriodNames;
  /** A word before the first select ("From"); none unless told. */
  leadWord?: string;
  /** The earliest record's ISO date, so its year can be chosen. */
  earliest?: string | null;
}

const MONTH_CHOICES = MONTH_NAMES_SHORT.map((name, i) => ({ value: String(i + 1), label: name }));

export function PeriodControl({
  value,
  custom,
  today,
  onChange,
  onCustom,
  periods = MONTH_PERIODS,
  label = "Period",
  names = FROM_TO_NAMES,
  leadWord,
  earliest,
}: PeriodControlProps) {
  const years = customYears(today, earliest).map((year) => ({ value: String(year), label: String(year) }));
  const set = (field: keyof CustomPeriod) => (next: string) => onCustom({ ...custom, [field]: next });
  return (
    <div className="ui-period">
      <SegmentedChoice
        label={label}
        options={periods.map((p) => ({ value: p, label: p }))}
        value={value}
        onChange={onChange}
      />
      {value === "Custom" && (
        <div className="ui-period-custom" role="group" aria-label="Custom period">
          {leadWord && <span className="ui-period-word">{leadWord}</span>}
          <Select
            label={names.fromMonth}
            value={custom.fromMonth}
            options={MONTH_CHOICES}
            placeholder="Month"
            onChange={set("fromMonth")}
          />
          <Select
            label={names.fromYear}
            value={custom.fromYear}
            options={years}
            placeholder="Year"
            onChange={set("fromYear")}
          />
          <span className="ui-period-word">to</span>
          <Select
            label={names.toMonth}
            value={custom.toMonth}
            options={MONTH_CHOICES}
            placeholder="Month"
            onChange={set("toMonth")}
          />
          <Select
            label={names.toYear}
            value={custom.toYear}
            options={years}
            placeholder="Year"
            onChange={set("toYear")}
          />
        </div>
      )}
    </div>
  );
}
