import type { AutoFill, TaxYear } from "../../core/taxes";
import { SectionPanel, SegmentedChoice, numClass, tableClass } from "../../ui";
import { AmountInput } from "./AmountInput";
import type { Regime } from "./estimate";
import { REGIME_LABELS, type YearField, type YearPlan, autoFigure, regimeTexts, rupees } from "./plan";

export interface RegimePanelProps {
  plan: YearPlan;
  yearLabel: string;
  stored: TaxYear;
  autofill: AutoFill | null;
  onRegime: (regime: Regime) => void;
  onField: (field: YearField, value: number) => void;
}

const REGIMES: readonly Regime[] = ["new", "old"];
const INPUTS: readonly [YearField, string][] = [
  ["salary", "Salary for the year"],
  ["otherIncome", "Interest and other income"],
  ["tdsProjected", "TDS for the year"],
];

export function RegimePanel({ plan, yearLabel, stored, autofill, onRegime, onField }: RegimePanelProps) {
  const shown: Record<YearField, number> = {
    salary: plan.salary,
    otherIncome: plan.otherIncome,
    tdsProjected: plan.tds,
    advancePaid: stored.advancePaid,
  };
  const gross = plan.salary + plan.otherIncome;
  return (
    <SectionPanel
      title="Tax regime"
      aside={
        <SegmentedChoice
          label="Tax regime"
          options={REGIMES.map((value) => ({ value, label: REGIME_LABELS[value] }))}
          value={plan.chosen}
          onChange={onRegime}
        />
      }
    >
      {regimeTexts(plan, yearLabel).map((text) => (
        <p key={text} className="tax-regime-text">
          {text}
        </p>
      ))}
      <table className={`${tableClass} tax-regime-table`}>
        <thead>
          <tr>
            <th scope="col">
              <span className="tax-visually-hidden">Figure</span>
            </th>
            {REGIMES.map((regime) => (
              <th key={regime} scope="col" className={`${numClass}${regime === plan.chosen ? " tax-chosen" : ""}`}>
                {REGIME_LABELS[regime]}
                {regime === plan.chosen && <span className="tax-chosen-mark"> (selected)</span>}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          <tr>
            <th scope="row">Gross income</th>
            {REGIMES.map((regime) => (
              <td key={regime} className={numClass}>
                {rupees(gross)}
              </td>
            ))}
          </tr>
          <tr>
            <th scope="row">Deductions</th>
            {REGIMES.map((regime) => (
              <td key={regime} className={numClass}>
                {rupees(-plan.estimates[regime].deductionTotal)}
              </td>
            ))}
          </tr>
          <tr>
            <th scope="row">Taxable income</th>
            {REGIMES.map((regime) => (
              <td key={regime} className={numClass}>
                {rupees(plan.estimates[regime].taxable)}
              </td>
            ))}
          </tr>
          <tr className="tax-total-row">
            <th scope="row">Tax incl. 4% cess</th>
            {REGIMES.map((regime) => (
              <td key={regime} className={numClass}>
                {rupees(plan.estimates[regime].tax)}
              </td>
            ))}
          </tr>
        </tbody>
      </table>
      <div className="tax-inputs">
        {INPUTS.map(([field, label]) => (
          <AmountInput
            key={field}
            label={label}
            stored={stored[field]}
            shown={shown[field]}
            auto={autoFigure(autofill, field)}
            onChange={(value) => onField(field, value)}
            onUseAuto={() => onField(field, 0)}
          />
        ))}
      </div>
    </SectionPanel>
  );
}
