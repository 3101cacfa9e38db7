import { Bar, BarChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import type { FlowMonth } from "../../core/dashboard";
import { formatMoney, formatThousands, monthLabel } from "../../format";
import {
  chartClass,
  chartCursorClass,
  chartTipClass,
  chartTipLineClass,
  chartTipTitleClass,
  SectionPanel,
} from "../../ui";
import { inflowKept } from "./figures";

interface FlowPanelProps {
  flow: readonly FlowMonth[];
  currency: string;
}

interface FlowRow {
  label: string;
  in: number;
  out: number;
}

// The core always sends six months; the empty text says so rather than counting what arrived.
const MONTHS_SHOWN = 6;

// Bar colours come from the stylesheet (see dashboard.css), so theme and accent changes reach
// the chart without it knowing about them.
export function FlowPanel({ flow, currency }: FlowPanelProps) {
  const kept = inflowKept(flow);
  const rows: FlowRow[] = flow.map((month) => ({ label: monthLabel(month.month), in: month.in, out: month.out }));

  return (
    <SectionPanel
      title="Bank money in and out"
      aside={kept === null ? undefined : <span className="dash-aside">{`${kept}% of inflow kept`}</span>}
    >
      {kept === null ? (
        <p className="dash-empty">{`No bank activity in the last ${MONTHS_SHOWN} months.`}</p>
      ) : (
        <div className="dash-flow">
          <div className="dash-legend" aria-hidden="true">
            <span className="dash-legend-item">
              <span className="dash-swatch dash-swatch-in" />
              In
            </span>
            <span className="dash-legend-item">
              <span className="dash-swatch dash-swatch-out" />
              Out
            </span>
          </div>
          <div className={`dash-chart ${chartClass}`}>
            <ResponsiveContainer width="100%" height="100%">
              <BarChart data={rows} barGap={4} barCategoryGap="24%" margin={{ top: 8, right: 4, bottom: 0, left: 0 }}>
                <CartesianGrid vertical={false} />
                <XAxis dataKey="label" tickLine={false} axisLine={false} />
                <YAxis
                  tickFormatter={(value: number) => formatThousands(value, currency)}
                  tickLine={false}
                  axisLine={false}
                  width={64}
                />
                <Tooltip
                  cursor={{ className: chartCursorClass }}
                  content={({ active, payload }) => {
                    const row = active ? (payload?.[0]?.payload as FlowRow | undefined) : undefined;
                    if (!row) return null;
                    return (
                      <div className={chartTipClass}>
                        <div className={chartTipTitleClass}>{row.label}</div>
                        <div className={chartTipLineClass}>
                          <span className="dash-swatch dash-swatch-in" />
                          {`In ${formatMoney(row.in, currency)}`}
                        </div>
                        <div className={chartTipLineClass}>
                          <span className="dash-swatch dash-swatch-out" />
                          {`Out ${formatMoney(row.out, currency)}`}
                        </div>
                      </div>
                    );
                  }}
                />
                <Bar dataKey="in" name="In" className="dash-bar-in" radius={[4, 4, 0, 0]} maxBarSize={28} />
                <Bar dataKey="out" name="Out" className="dash-bar-out" radius={[4, 4, 0, 0]} maxBarSize={28} />
              </BarChart>
            </ResponsiveContainer>
          </div>
        </div>
      )}
    </SectionPanel>
  );
}
