import { useMemo, useState } from "react";
import { Bar, BarChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { currencySymbol, formatMoney } from "../../format";
import {
  chartClass,
  chartCursorClass,
  chartTipClass,
  chartTipLineClass,
  chartTipTitleClass,
  SegmentedChoice,
} from "../../ui";
import type { AccountLine, TxnLine } from "./model";
import type { DateRange } from "../../format";
import { CHART_MODES, type ChartMode, type MonthBar, monthlySeries } from "./totals";

interface MonthlyChartProps {
  accounts: readonly AccountLine[];
  transactions: readonly TxnLine[];
  range: DateRange;
  currency: string;
}

// Five colours in turn; the shades themselves come from the stylesheet so the theme and accent
// reach the bars (bank credits in accent tones, debits and card bills in reds and oranges).
const SHADES = 5;

export function MonthlyChart({ accounts, transactions, range, currency }: MonthlyChartProps) {
  const [mode, setMode] = useState<ChartMode>("credit");
  const series = useMemo(
    () => monthlySeries(mode, accounts, transactions, range),
    [mode, accounts, transactions, range],
  );
  const rows = series.months.map((month) => ({ label: month.label, ...month.values }));
  const palette = mode === "credit" ? "cool" : "warm";
  const symbol = currencySymbol(currency);
  const modeInfo = CHART_MODES.find((m) => m.value === mode)!;

  return (
    <section className="acct-panel acct-chart-panel" aria-label={modeInfo.label}>
      <div className="acct-chart-head">
        <SegmentedChoice label="Chart" options={CHART_MODES} value={mode} onChange={setMode} />
        {series.accounts.length > 0 && (
          <div className="acct-legend" aria-hidden="true">
            {series.accounts.map((account, index) => (
              <span key={account.id} className="acct-legend-item">
                <span className={`acct-swatch acct-${palette}-${index % SHADES}`} />
                {account.name}
              </span>
            ))}
          </div>
        )}
      </div>
      {series.months.length === 0 ? (
        <p className="acct-empty">{modeInfo.empty}</p>
      ) : (
        <div className={`acct-chart ${chartClass}`}>
          <ResponsiveContainer width="100%" height="100%">
            <BarChart data={rows} barGap={2} barCategoryGap="20%" margin={{ top: 8, right: 4, bottom: 0, left: 0 }}>
              <CartesianGrid vertical={false} />
              <XAxis dataKey="label" tickLine={false} axisLine={false} />
              <YAxis
                tickFormatter={(value: number) => `${symbol}${Math.round(value / 1000)}k`}
                tickLine={false}
                axisLine={false}
                width={64}
              />
              <Tooltip
                cursor={{ className: chartCursorClass }}
                content={({ active, label }) => {
                  const month = active ? series.months.find((m: MonthBar) => m.label === label) : undefined;
                  if (!month) return null;
                  return (
                    <div className={chartTipClass}>
                      <div className={chartTipTitleClass}>{month.label}</div>
                      {series.accounts.map((account, index) => (
                        <div key={account.id} className={chartTipLineClass}>
                          <span className={`acct-swatch acct-${palette}-${index % SHADES}`} />
                          {`${account.name} ${formatMoney(month.values[account.id] ?? 0, currency)}`}
                        </div>
                      ))}
                    </div>
                  );
                }}
              />
              {series.accounts.map((account, index) => (
                <Bar
                  key={account.id}
                  dataKey={account.id}
                  name={account.name}
                  className={`acct-${palette}-${index % SHADES}`}
                  radius={[4, 4, 0, 0]}
                  maxBarSize={24}
                  isAnimationActive={false}
                />
              ))}
            </BarChart>
          </ResponsiveContainer>
        </div>
      )}
    </section>
  );
}
