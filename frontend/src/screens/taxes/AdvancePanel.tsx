import { longDate } from "../../format";
import { SectionPanel } from "../../ui";
import { AmountInput } from "./AmountInput";
import { type YearPlan, instalmentText, rupees } from "./plan";

export interface AdvancePanelProps {
  plan: YearPlan;
  advancePaid: number;
  onPaid: (value: number) => void;
}

export function AdvancePanel({ plan, advancePaid, onPaid }: AdvancePanelProps) {
  return (
    <SectionPanel title="Advance tax" aside={`${rupees(plan.uncovered)} not covered by TDS`}>
      {plan.advanceDue ? (
        <ol className="tax-instalments" aria-label="Advance-tax instalments">
          {plan.instalments.map((line) => (
            <li
              key={line.due}
              className={`tax-instalment tax-status-${line.status.kind}${line.current ? " tax-current" : ""}`}
            >
              <span className="tax-instalment-date">{longDate(line.due)}</span>
              <span className="tax-instalment-amount">{rupees(line.amount)}</span>
              <span className="tax-instalment-line">{instalmentText(line)}</span>
            </li>
          ))}
        </ol>
      ) : (
        <p className="tax-regime-text">Under ₹10,000 is left after TDS, so no advance tax is due.</p>
      )}
      <AmountInput label="Advance tax paid so far" stored={advancePaid} shown={advancePaid} onChange={onPaid} />
    </SectionPanel>
  );
}
