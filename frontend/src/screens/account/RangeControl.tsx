import { SegmentedChoice } from "../../ui";
import { MONTHS } from "./model";
import { type CustomRange, RANGE_OPTIONS, type RangeId } from "./ranges";

interface RangeControlProps {
  range: RangeId;
  custom: CustomRange;
  years: readonly string[];
  onRange: (range: RangeId) => void;
  onCustom: (custom: CustomRange) => void;
}

export function RangeControl({ range, custom, years, onRange, onCustom }: RangeControlProps) {
  const select = (field: keyof CustomRange, label: string, placeholder: string, options: ReadonlyArray<{ value: string; label: string }>) => (
    <select
      className="acct-select acct-select-small"
      aria-label={label}
      value={custom[field]}
      onChange={(event) => onCustom({ ...custom, [field]: event.target.value })}
    >
      <option value="">{placeholder}</option>
      {options.map((option) => (
        <option key={option.value} value={option.value}>
          {option.label}
        </option>
      ))}
    </select>
  );
  const yearOptions = years.map((year) => ({ value: year, label: year }));
  return (
    <div className="acct-range">
      <SegmentedChoice label="Date range" options={RANGE_OPTIONS} value={range} onChange={onRange} />
      {range === "custom" && (
        <div className="acct-custom">
          {select("startMonth", "Start month", "Month", MONTHS)}
          {select("startYear", "Start year", "Year", yearOptions)}
          <span className="acct-custom-to">to</span>
          {select("endMonth", "End month", "Month", MONTHS)}
          {select("endYear", "End year", "Year", yearOptions)}
        </div>
      )}
    </div>
  );
}
