import type { AutoFill } from "../../core/taxes";
import { Meter, SectionPanel } from "../../ui";
import { AmountInput } from "./AmountInput";
import type { Regime } from "./estimate";
import { type Head, deductionFigure, deductionUseText, rupees } from "./plan";

export interface DeductionsPanelProps {
  heads: readonly Head[];
  chosen: Regime;
  deductionSum: number;
  autofill: AutoFill | null;
  onClaimed: (id: string, claimed: number) => void;
}

export function DeductionsPanel({ heads, chosen, deductionSum, autofill, onClaimed }: DeductionsPanelProps) {
  return (
    <SectionPanel
      title="Deductions"
      aside={chosen === "new" ? "Only count under the old regime" : `${rupees(deductionSum)} claimed`}
    >
      <ul className="tax-heads">
        {heads.map(({ deduction, claimed }) => (
          <li key={deduction.id} className="tax-head">
            <div className="tax-head-title">
              <span className="tax-head-section">Section {deduction.section}</span>
              <span className="tax-head-label">{deduction.label}</span>
            </div>
            <AmountInput
              label={`Claimed under ${deduction.section}`}
              stored={deduction.claimed}
              shown={claimed}
              auto={deductionFigure(autofill, deduction.section)}
              onChange={(value) => onClaimed(deduction.id, value)}
              onUseAuto={() => onClaimed(deduction.id, 0)}
            />
            <Meter
              value={claimed}
              max={deduction.limit}
              tone={claimed > deduction.limit ? "bad" : undefined}
              label={`Section ${deduction.section} used`}
            />
            <p className="tax-head-use">{deductionUseText(claimed, deduction.limit)}</p>
          </li>
        ))}
      </ul>
    </SectionPanel>
  );
}
