import { CreditCard, Landmark, TrendingDown, TrendingUp } from "lucide-react";
import type { ReactNode } from "react";
import { formatMoney } from "../../format";
import { type OverviewTotals, cardsNote, entriesNote } from "./totals";

interface TotalCardsProps {
  totals: OverviewTotals;
  currency: string;
}

const LIMIT_TIP = "Share of your combined credit limit in use. Keeping it under 30% is kinder to your credit score.";

function TotalCard(props: { label: string; value: string; note: string; icon: ReactNode; tone: string; badge?: ReactNode }) {
  return (
    <div className="acct-total" role="group" aria-label={props.label}>
      <div className="acct-total-top">
        <span className={`acct-total-icon acct-tone-${props.tone}`} aria-hidden="true">
          {props.icon}
        </span>
        {props.badge}
      </div>
      <span className="acct-total-label">{props.label}</span>
      <span className="acct-total-value">{props.value}</span>
      <span className="acct-total-note">{props.note}</span>
    </div>
  );
}

export function TotalCards({ totals, currency }: TotalCardsProps) {
  const money = (amount: number) => formatMoney(amount, currency);
  const use = totals.limitUse;
  return (
    <div className="acct-totals">
      <TotalCard
        label="Current Account Balance"
        value={money(totals.bankBalance)}
        note="Across all bank accounts"
        icon={<Landmark size={18} />}
        tone="accent"
      />
      <TotalCard
        label="Total Account Credit"
        value={money(totals.credit.sum)}
        note={entriesNote(totals.credit.count, "credit")}
        icon={<TrendingUp size={18} />}
        tone="good"
      />
      <TotalCard
        label="Total Account Debit"
        value={money(totals.debit.sum)}
        note={entriesNote(totals.debit.count, "debit")}
        icon={<TrendingDown size={18} />}
        tone="bad"
      />
      <TotalCard
        label="Total Credit Card Bill"
        value={money(totals.cardBill)}
        note={cardsNote(totals.cardCount, totals.totalLimit, money)}
        icon={<CreditCard size={18} />}
        tone="warn"
        badge={
          use && (
            <span className={`acct-badge acct-badge-${use.tone}`} title={LIMIT_TIP}>
              {`${use.percent}% of limit used`}
            </span>
          )
        }
      />
    </div>
  );
}
