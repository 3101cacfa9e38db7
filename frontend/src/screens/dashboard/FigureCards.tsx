import { CreditCard, Landmark, TrendingUp, Wallet } from "lucide-react";
import type { Summary } from "../../core/dashboard";
import { formatMoney } from "../../format";
import { StatCard } from "../../ui";
import type { TabId } from "../types";
import { dashboardFigures } from "./figures";

interface FigureCardsProps {
  summary: Summary;
  currency: string;
  navigate: (tab: TabId) => void;
}

export function FigureCards({ summary, currency, navigate }: FigureCardsProps) {
  const figures = dashboardFigures(summary);
  const money = (amount: number) => formatMoney(amount, currency);
  return (
    <div className="dash-cards">
      <StatCard
        label="Net Worth"
        value={money(figures.netWorth)}
        icon={<Wallet size={18} aria-hidden="true" />}
        tone="green"
        note="Bank and investments, less card dues"
        large
      />
      <StatCard
        label="Cash in Bank"
        value={money(summary.bankBalance)}
        icon={<Landmark size={18} aria-hidden="true" />}
        tone="blue"
        note={figures.bankShareText}
        onOpen={() => navigate("account")}
      />
      <StatCard
        label="Investments"
        value={money(summary.investments)}
        icon={<TrendingUp size={18} aria-hidden="true" />}
        tone="amber"
        badge={figures.gain}
        note={`Includes ${money(summary.retirement)} retirement`}
        onOpen={() => navigate("investment")}
      />
      <StatCard
        label="Card Dues"
        value={money(summary.cardDues)}
        icon={<CreditCard size={18} aria-hidden="true" />}
        tone="pink"
        note="Across all credit cards"
        onOpen={() => navigate("account")}
      />
    </div>
  );
}
