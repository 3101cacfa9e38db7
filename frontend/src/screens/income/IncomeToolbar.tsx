// The filter bar: the period, the source and tax filters, and "Add Income Entry".
import { Plus } from "lucide-react";
import type { CustomPeriod, PeriodId } from "../../format";
import { Button, PeriodControl, SegmentedChoice } from "../../ui";
import type { SourceFilter, TaxFilter } from "./model";

export interface IncomeToolbarProps {
  period: PeriodId;
  custom: CustomPeriod;
  today: Date;
  source: SourceFilter;
  tax: TaxFilter;
  onPeriod: (period: PeriodId) => void;
  onCustom: (custom: CustomPeriod) => void;
  onSource: (source: SourceFilter) => void;
  onTax: (tax: TaxFilter) => void;
  onAddEntry: () => void;
}

const SOURCES: { value: SourceFilter; label: string }[] = [
  { value: "All", label: "All" },
  { value: "Account", label: "Account" },
  { value: "Cash", label: "Cash" },
];
const TAXES: { value: TaxFilter; label: string }[] = [
  { value: "All", label: "All" },
  { value: "Taxed", label: "Taxed" },
  { value: "Non-Taxed", label: "Non-Taxed" },
];

export function IncomeToolbar(props: IncomeToolbarProps) {
  return (
    <div className="ui-toolbar inc-toolbar">
      <PeriodControl
        value={props.period}
        custom={props.custom}
        today={props.today}
        onChange={props.onPeriod}
        onCustom={props.onCustom}
      />
      <SegmentedChoice label="Source" options={SOURCES} value={props.source} onChange={props.onSource} />
      <SegmentedChoice label="Tax" options={TAXES} value={props.tax} onChange={props.onTax} />
      <Button kind="primary" className="inc-add-entry" onClick={props.onAddEntry}>
        <Plus size={15} aria-hidden="true" /> Add Income Entry
      </Button>
    </div>
  );
}
