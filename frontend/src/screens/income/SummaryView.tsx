// The summary view: the three totals with their badges and shares, "Income Diversity" by
// stream and "Income Distribution" by month or year.
import { Landmark, ReceiptIndianRupee, Wallet } from "lucide-react";
import { type ReactNode, useState } from "react";
import { Bar, BarChart, CartesianGrid, Cell, LabelList, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatMoney, formatThousands, moneyWithPaise } from "../../format";
import { SectionPanel, SegmentedChoice, StatCard, type StatTone } from "../../ui";
import { type Card, NOTHING_EARLIER, type Summary } from "./figures";

const CARD_LOOK: Record<Card["key"], { label: string; tone: StatTone; icon: ReactNode }> = {
  received: { label: "Total Received", tone: "green", icon: <Wallet size={18} /> },
  deductions: { label: "Total Deduction", tone: "amber", icon: <ReceiptIndianRupee size={18} /> },
  tax: { label: "Total Tax", tone: "pink", icon: <Landmark size={18} /> },
};

const EMPTY = "No income recorded yet.";

type Switch = "distribution" | "diversity";
const SWITCH = [
  { value: "distribution" as Switch, label: "Income Distribution" },
  { value: "diversity" as Switch, label: "Income Diversity" },
];

const FIGURES = [
  { key: "received", name: "Received", colour: 0 },
  { key: "deductions", name: "Deduction", colour: 2 },
  { key: "tax", name: "Tax", colour: 4 },
] as const;

function Legend({ items }: { items: { name: string; colour: number }[] }) {
  return (
    <ul className="inc-legend" aria-label="Legend">
      {items.map((item) => (
        <li key={item.name}>
          <span className={`inc-swatch inc-c${item.colour}`} aria-hidden="true" />
          {item.name}
        </li>
      ))}
    </ul>
  );
}

export function SummaryView({ summary, currency }: { summary: Summary; currency: string }) {
  const [view, setView] = useState<Switch>("distribution");
  const { cards, diversity, distribution, groups } = summary;
  const axis = (value: number) => formatThousands(value, currency);
  const tip = (value: unknown) => moneyWithPaise(Number(value), currency);
  return (
    <div className="inc-summary">
      <div className="inc-cards">
        {cards.map((card) => {
          const look = CARD_LOOK[card.key];
          return (
            <StatCard
              key={card.key}
              landmark="group"
              label={look.label}
              value={formatMoney(card.value, currency)}
              icon={look.icon}
              tone={look.tone}
              badge={card.badge}
              note={
                <>
                  {!card.badge && <span className="inc-note-line">{NOTHING_EARLIER}</span>}
                  {card.share && <span className="inc-note-line">{card.share}</span>}
                </>
              }
            />
          );
        })}
      </div>
      <div className="inc-charts">
        <SectionPanel title="Income Diversity" className="inc-panel">
          {diversity.length === 0 ? (
            <p className="inc-empty">{EMPTY}</p>
          ) : (
            <div
              className="inc-chart inc-chart-diversity"
              role="img"
              aria-label="Income Diversity chart"
              style={{ height: 24 + 48 * diversity.length }}
            >
              <ResponsiveContainer width="100%" height="100%">
                <BarChart
                  data={diversity.map((row) => ({
                    name: row.group.name,
                    received: row.received,
                    percent: row.percent,
                    colour: row.group.colour,
                  }))}
                  layout="vertical"
                  margin={{ top: 4, right: 48, bottom: 4, left: 4 }}
                >
                  <XAxis type="number" hide />
                  <YAxis type="category" dataKey="name" width={110} tickLine={false} axisLine={false} />
                  <Tooltip isAnimationActive={false} cursor={{ className: "inc-chart-cursor" }} formatter={tip} />
                  <Bar
                    dataKey="received"
                    name="Received"
                    radius={[0, 4, 4, 0]}
                    maxBarSize={22}
                    isAnimationActive={false}
                  >
                    {diversity.map((row) => (
                      <Cell key={row.group.name} className={`inc-fill-c${row.group.colour}`} />
                    ))}
                    <LabelList
                      dataKey="percent"
                      position="right"
                      className="inc-bar-label"
                      formatter={(value: unknown) => `${String(value)}%`}
                    />
                  </Bar>
                </BarChart>
              </ResponsiveContainer>
            </div>
          )}
        </SectionPanel>
        <SectionPanel
          title={view === "distribution" ? "Income Distribution" : "Income Diversity"}
          className="inc-panel inc-panel-wide"
          aside={<SegmentedChoice label="Chart" options={SWITCH} value={view} onChange={setView} />}
        >
          {distribution.length === 0 ? (
            <p className="inc-empty">{EMPTY}</p>
          ) : (
            <>
              <div
                className="inc-chart"
                role="img"
                aria-label={`${view === "distribution" ? "Income Distribution" : "Income Diversity"} chart`}
              >
                <ResponsiveContainer width="100%" height="100%">
                  <BarChart
                    data={distribution.map((row) => ({ ...row, ...row.byGroup }))}
                    margin={{ top: 8, right: 4, bottom: 0, left: 0 }}
                    barCategoryGap="20%"
                  >
                    <CartesianGrid vertical={false} />
                    <XAxis
                      dataKey="label"
                      tickLine={false}
                      axisLine={false}
                      interval="preserveStartEnd"
                      minTickGap={8}
                    />
                    <YAxis tickFormatter={axis} tickLine={false} axisLine={false} width={64} />
                    <Tooltip isAnimationActive={false} cursor={{ className: "inc-chart-cursor" }} formatter={tip} />
                    {view === "distribution"
                      ? FIGURES.map((figure) => (
                          <Bar
                            key={figure.key}
                            dataKey={figure.key}
                            name={figure.name}
                            className={`inc-bar-c${figure.colour}`}
                            radius={[3, 3, 0, 0]}
                            maxBarSize={18}
                            isAnimationActive={false}
                          />
                        ))
                      : groups.map((group) => (
                          <Bar
                            key={group.name}
                            dataKey={group.name}
                            name={group.name}
                            stackId="streams"
                            className={`inc-bar-c${group.colour}`}
                            maxBarSize={28}
                            isAnimationActive={false}
                          />
                        ))}
                  </BarChart>
                </ResponsiveContainer>
              </div>
              <Legend
                items={
                  view === "distribution"
                    ? FIGURES.map((figure) => ({ name: figure.name, colour: figure.colour }))
                    : groups.map((group) => ({ name: group.name, colour: group.colour }))
                }
              />
            </>
          )}
        </SectionPanel>
      </div>
    </div>
  );
}
