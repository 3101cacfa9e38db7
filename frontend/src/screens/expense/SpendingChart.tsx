import { Bar, BarChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatMoney, formatThousands } from "../../format";
import { chartClass, chartCursorClass, chartTipClass, chartTipTitleClass, SectionPanel } from "../../ui";
import type { ChartBar, ChartSeries } from "./figures";

interface SpendingChartProps {
  series: ChartSeries;
  currency: string;
}

// Bar colours come from expense.css so theme and accent changes reach the chart.
export function SpendingChart({ series, currency }: SpendingChartProps) {
  const spent = series.bars.some((bar) => bar.amount > 0);
  return (
    <SectionPanel title={series.title} className="exp-chart-panel">
      {!spent ? (
        <p className="exp-empty">Nothing spent in this period.</p>
      ) : (
        <div className={`exp-chart ${chartClass}`}>
          <ResponsiveContainer width="100%" height="100%">
            <BarChart data={series.bars} barCategoryGap="20%" margin={{ top: 8, right: 4, bottom: 0, left: 0 }}>
              <CartesianGrid vertical={false} />
              <XAxis dataKey="label" tickLine={false} axisLine={false} interval="preserveStartEnd" minTickGap={8} />
              <YAxis
                tickFormatter={(value: number) => formatThousands(value, currency)}
                tickLine={false}
                axisLine={false}
                width={64}
              />
              <Tooltip
                cursor={{ className: chartCursorClass }}
                isAnimationActive={false}
                content={({ active, payload }) => {
                  const bar = active ? (payload?.[0]?.payload as ChartBar | undefined) : undefined;
                  if (!bar) return null;
                  return (
                    <div className={chartTipClass}>
                      <div className={chartTipTitleClass}>{bar.title}</div>
                      <div>{formatMoney(bar.amount, currency)}</div>
                    </div>
                  );
                }}
              />
              <Bar
                dataKey="amount"
                name="Spent"
                className="exp-bar"
                radius={[4, 4, 0, 0]}
                maxBarSize={32}
                isAnimationActive={false}
              />
            </BarChart>
          </ResponsiveContainer>
        </div>
      )}
    </SectionPanel>
  );
}
