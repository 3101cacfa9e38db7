// The arithmetic behind the Dashboard's cards and chart aside. The core sends the raw totals;
// assets and net worth are worked out here from the same three values the cards show, so the
// cards always add up on screen.
import type { FlowMonth, Summary } from "../../core/dashboard";

export interface GainBadge {
  text: string;
  tone: "good" | "bad";
}

export interface Figures {
  assets: number;
  netWorth: number;
  /** "62% of assets". */
  bankShareText: string;
  /** "+12.5% on cost". */
  gain: GainBadge;
}

type Totals = Pick<Summary, "bankBalance" | "cardDues" | "investments" | "investedCost">;

export function dashboardFigures({ bankBalance, cardDues, investments, investedCost }: Totals): Figures {
  const assets = bankBalance + investments;
  const bankShare = assets > 0 ? Math.round((bankBalance / assets) * 100) : 0;
  // Without a cost there is nothing to measure a gain against; 0 reads better than "Infinity".
  const gain = investedCost > 0 ? ((investments - investedCost) / investedCost) * 100 : 0;
  return {
    assets,
    netWorth: assets - cardDues,
    bankShareText: `${bankShare}% of assets`,
    gain: { text: `${gain >= 0 ? "+" : ""}${gain.toFixed(1)}% on cost`, tone: gain >= 0 ? "good" : "bad" },
  };
}

/**
 * The share of the six months' inflow that stayed in the bank, as a whole percentage; null when
 * no month saw any money move, so the chart gives way to its empty text.
 */
export function inflowKept(flow: readonly FlowMonth[]): number | null {
  if (flow.every((month) => month.in === 0 && month.out === 0)) return null;
  const totalIn = flow.reduce((sum, month) => sum + month.in, 0);
  const totalOut = flow.reduce((sum, month) => sum + month.out, 0);
  return totalIn > 0 ? Math.round(((totalIn - totalOut) / totalIn) * 100) : 0;
}
