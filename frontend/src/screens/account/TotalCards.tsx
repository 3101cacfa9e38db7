import { CreditCard, Landmark, TrendingDown, TrendingUp } from "lucide-react";
import { formatMoney } from "../../format";
import { StatCard } from "../../ui";
import { type OverviewTotals, cardsNote, entriesNote } from "./totals";

interface TotalCardsProps {
  totals: OverviewTotals;
  currency: string;
  /** The records are still loading: no figure is shown yet. */
  loading: boolean;
}

const LIMIT_TIP = "Share of your combined credit limit in use. Keeping it under 30% is kinder to your credit score.";

export function TotalCards({ totals, currency, loading }: TotalCardsProps) {
  const money = (amount: number) => formatMoney(amount, currency);
  const use = totals.limitUse;
  return (
    <div className="acct-totals">
      <StatCard
        landmark="group"
        loading={loading}
        label="Current Account Balance"
        value={money(totals.bankBalance)}
        note="Across all bank accounts"
        icon={<Landmark size={18} />}
        tone="accent"
      />
      <StatCard
        landmark="group"
        loading={loading}
        label="Total Account Credit"
        value={money(totals.credit.sum)}
        note={entriesNote(totals.credit.count, "credit")}
        icon={<TrendingUp size={18} />}
        tone="good"
      />
      <StatCard
        landmark="group"
        loading={loading}
        label="Total Account Debit"
        value={money(totals.debit.sum)}
        note={entriesNote(totals.debit.count, "debit")}
        icon={<TrendingDown size={18} />}
        tone="bad"
      />
      <StatCard
        landmark="group"
        loading={loading}
        label="Total Credit Card Bill"
        value={money(totals.cardBill)}
        note={cardsNote(totals.cardCount, totals.totalLimit, money)}
        icon={<CreditCard size={18} />}
        tone="warn"
        badge={use && { text: `${use.percent}% of limit used`, tone: use.tone, title: LIMIT_TIP }}
      />
    </div>
  );
}
