import { Coins, Landmark, PiggyBank, TrendingUp, Wallet } from "lucide-react";
import { type ReactNode, useState } from "react";
import { Bar, BarChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { type CustomPeriod, currencySymbol, formatMoney, type PeriodId, YEAR_PERIODS } from "../../format";
import { PeriodControl, SectionPanel, SegmentedChoice, StatCard, type StatTone } from "../../ui";
import { type ChartPoint, type Portfolio, gainBadge } from "./figures";
import { CATEGORIES, type Category } from "./model";

export interface DashboardViewProps {
  figures: Portfolio;
  distribution: ChartPoint[];
  change: ChartPoint[];
  currency: string;
  period: PeriodId;
  custom: CustomPeriod;
  today: Date;
  onPeriod: (period: PeriodId) => void;
  onCustom: (custom: CustomPeriod) => void;
}

const CATEGORY_LOOK: Record<Category, { icon: ReactNode; tone: StatTone }> = {
  fixed_deposit: { icon: <Landmark size={18} />, tone: "blue" },
  equity_mf: { icon: <TrendingUp size={18} />, tone: "green" },
  gold: { icon: <Coins size={18} />, tone: "amber" },
  retirement: { icon: <PiggyBank size={18} />, tone: "pink" },
};

const EMPTY = "No investments imported yet.";

export function DashboardView({
  figures,
  distribution,
  change,
  currency,
  period,
  custom,
  today,
  onPeriod,
  onCustom,
}: DashboardViewProps) {
  const [chart, setChart] = useState<"distribution" | "change">("distribution");
  const money = (value: number) => formatMoney(value, currency);
  const badge = (totals: { invested: number; current: number }) => {
    const found = gainBadge(totals);
    return found ?? { text: "No investments yet", tone: "warn" as const };
  };
  const tick = (value: number) => `${currencySymbol(currency)}${Math.round(value / 1000)}k`;
  const points = chart === "distribution" ? distribution : change;
  const series =
    chart === "distribution"
      ? CATEGORIES.map((category) => ({
          key: category.key,
          name: category.short,
          className: `inv-bar-${category.key}`,
        }))
      : [
          { key: "Invest", name: "Invest", className: "inv-bar-invest" },
          { key: "Redemption", name: "Redemption", className: "inv-bar-redemption" },
        ];

  return (
    <div className="inv-dashboard">
      <PeriodControl
        value={period}
        custom={custom}
        today={today}
        periods={YEAR_PERIODS}
        label="Date range"
        onChange={onPeriod}
        onCustom={onCustom}
      />
      <div className="inv-cards">
        <StatCard
          label="Total"
          landmark="group"
          large
          icon={<Wallet size={18} />}
          tone="accent"
          value={money(figures.total.current)}
          badge={badge(figures.total)}
          note={`Invested ${money(figures.total.invested)} · across all categories`}
        />
        {figures.categories.map((category) => (
          <StatCard
            key={category.key}
            label={category.short}
            landmark="group"
            icon={CATEGORY_LOOK[category.key].icon}
            tone={CATEGORY_LOOK[category.key].tone}
            value={money(category.current)}
            badge={badge(category)}
            note={`Invested ${money(category.invested)} · ${category.share.toFixed(1)}% of portfolio`}
          />
        ))}
      </div>
      <div className="inv-panels">
        <SectionPanel title="Portfolio Allocation" className="inv-allocation">
          {figures.allocation.length === 0 ? (
            <p className="inv-empty">{EMPTY}</p>
          ) : (
            <ul className="inv-bars">
              {figures.allocation.map((item) => (
                <li key={item.key}>
                  <span className="inv-bar-label">{item.label}</span>
                  <span className="inv-bar-track" aria-hidden="true">
                    <span
                      className={`inv-bar-fill inv-bar-${item.key}`}
                      style={{ width: `${Math.max(2, item.percent)}%` }}
                    />
                  </span>
                  <span className="inv-bar-value">{item.percent}%</span>
                </li>
              ))}
            </ul>
          )}
        </SectionPanel>
        <SectionPanel
          title={chart === "distribution" ? "Wealth Distribution" : "Wealth Change"}
          className="inv-chart-panel"
          aside={
            <SegmentedChoice
              label="Chart"
              options={[
                { value: "distribution", label: "Wealth Distribution" },
                { value: "change", label: "Wealth Change" },
              ]}
              value={chart}
              onChange={setChart}
            />
          }
        >
          {points.length === 0 ? (
            <p className="inv-empty">{EMPTY}</p>
          ) : (
            <div className="inv-chart">
              <ResponsiveContainer width="100%" height="100%">
                <BarChart data={points} margin={{ top: 8, right: 4, bottom: 0, left: 0 }}>
                  <CartesianGrid vertical={false} />
                  <XAxis dataKey="label" tickLine={false} axisLine={false} interval="preserveStartEnd" minTickGap={8} />
                  <YAxis tickFormatter={tick} tickLine={false} axisLine={false} width={64} />
                  <Tooltip
                    cursor={{ className: "inv-chart-cursor" }}
                    isAnimationActive={false}
                    content={({ active, payload, label }) => {
                      if (!active || !payload?.length) return null;
                      return (
                        <div className="inv-tip">
                          <div className="inv-tip-title">{label}</div>
                          {payload.map((entry) => (
                            <div key={String(entry.dataKey)}>
                              {entry.name}: {money(Number(entry.value) || 0)}
                            </div>
                          ))}
                        </div>
                      );
                    }}
                  />
                  {series.map((s) => (
                    <Bar
                      key={s.key}
                      dataKey={s.key}
                      name={s.name}
                      className={s.className}
                      radius={[4, 4, 0, 0]}
                      maxBarSize={28}
                      isAnimationActive={false}
                    />
                  ))}
                </BarChart>
              </ResponsiveContainer>
              <ul className="inv-legend" aria-label="Series">
                {series.map((s) => (
                  <li key={s.key}>
                    <span className={`inv-swatch ${s.className}`} aria-hidden="true" />
                    {s.name}
                  </li>
                ))}
              </ul>
            </div>
          )}
        </SectionPanel>
      </div>
    </div>
  );
}
