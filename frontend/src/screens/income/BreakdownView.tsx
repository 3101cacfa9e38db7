// The earnings and deductions read from a payslip, under the upload field.
import { moneyWithPaise } from "../../format";
import { type Breakdown, type BreakdownLine } from "./payslipFill";

function Column({
  title,
  lines,
  total,
  totalYtd,
  currency,
}: {
  title: string;
  lines: BreakdownLine[];
  total: number | undefined;
  totalYtd: number | undefined;
  currency: string;
}) {
  const money = (value: number) => moneyWithPaise(value, currency);
  return (
    <section className="inc-breakdown-side" aria-label={title}>
      <h4>{title}</h4>
      <ul>
        {lines.map((line, i) => (
          <li key={`${line.label}-${i}`}>
            <span>{line.label}</span>
            <span className="inc-num">{money(line.amount)}</span>
            {line.ytd !== undefined && <span className="inc-ytd">YTD {money(line.ytd)}</span>}
          </li>
        ))}
        {total !== undefined && (
          <li className="inc-breakdown-total">
            <span>Total</span>
            <span className="inc-num">{money(total)}</span>
            {totalYtd !== undefined && <span className="inc-ytd">YTD {money(totalYtd)}</span>}
          </li>
        )}
      </ul>
    </section>
  );
}

export function BreakdownView({ breakdown, currency }: { breakdown: Breakdown; currency: string }) {
  return (
    <div className="inc-breakdown">
      <Column
        title="Earnings"
        lines={breakdown.earnings}
        total={breakdown.gross}
        totalYtd={breakdown.ytd.gross}
        currency={currency}
      />
      <Column
        title="Deductions"
        lines={breakdown.deductions}
        total={breakdown.totalDeductions}
        totalYtd={breakdown.ytd.deductions}
        currency={currency}
      />
    </div>
  );
}
