// The portfolio dashboard's figures: totals of the open holdings, per category, their shares,
// and the chart's periods (months for short ranges, years otherwise).
import { type CustomPeriod, MONTH_NAMES_SHORT, type PeriodId, periodDates } from "../../format";
import { CATEGORIES, type Category, type Holding, inRange, isOpen } from "./model";

export interface Totals {
  invested: number;
  current: number;
}

export interface Badge {
  text: string;
  tone: "good" | "warn" | "bad";
}

/** "+12.5% vs invested", green above nothing, amber at nothing, red below; none without money in. */
export function gainBadge(totals: Totals): Badge | null {
  if (totals.invested === 0) return null;
  const percent = ((totals.current - totals.invested) / totals.invested) * 100;
  const rounded = Math.round(percent * 10) / 10;
  const text = `${rounded >= 0 ? "+" : ""}${rounded.toFixed(1)}% vs invested`;
  return { text, tone: rounded > 0 ? "good" : rounded === 0 ? "warn" : "bad" };
}

export interface CategoryFigure extends Totals {
  key: Category;
  short: string;
  long: string;
  /** Of the whole portfolio's current value, one decimal; 0 when that is nothing. */
  share: number;
}

export interface Portfolio {
  total: Totals;
  categories: CategoryFigure[];
  /** Allocation bars: categories holding something, with their rounded percentage. */
  allocation: { key: Category; label: string; value: number; percent: number }[];
}

const sumOf = (rows: readonly Holding[]): Totals => ({
  invested: rows.reduce((s, row) => s + row.investedAmount, 0),
  current: rows.reduce((s, row) => s + row.currentValue, 0),
});

export function portfolio(rows: readonly Holding[]): Portfolio {
  const open = rows.filter(isOpen);
  const total = sumOf(open);
  const categories = CATEGORIES.map((category) => {
    const figure = sumOf(open.filter((row) => row.category === category.key));
    const share = total.current === 0 ? 0 : Math.round((figure.current / total.current) * 1000) / 10;
    return { key: category.key, short: category.short, long: category.long, ...figure, share };
  });
  const allocation = categories
    .filter((category) => category.current > 0)
    .map((category) => ({
      key: category.key,
      label: category.long,
      value: category.current,
      percent: Math.round((category.current / total.current) * 100),
    }));
  return { total, categories, allocation };
}

export const filtered = (rows: readonly Holding[], period: PeriodId, custom: CustomPeriod, today: Date) =>
  rows.filter((row) => inRange(row, period, custom, today));

const HALF_DAYS_OF_TWO_YEARS = 730.5;

/** Months for a year or less (and custom spans shorter than two years with both ends), else years. */
export function byMonth(period: PeriodId, custom: CustomPeriod, today: Date): boolean {
  if (period === "1Y" || period === "Current FY" || period === "Previous FY") return true;
  if (period !== "Custom") return false;
  const { first, last } = periodDates(period, custom, today);
  if (first === null || last === null) return false;
  const days = (Date.parse(`${last}T00:00:00Z`) - Date.parse(`${first}T00:00:00Z`)) / 86_400_000;
  return days < HALF_DAYS_OF_TWO_YEARS;
}

export interface ChartPoint {
  key: string;
  label: string;
  [series: string]: number | string;
}

const periodKey = (date: string, months: boolean) => (months ? date.slice(0, 7) : date.slice(0, 4));

function periodLabel(key: string, months: boolean): string {
  if (!months) return key;
  const month = Number(key.slice(5, 7));
  return `${MONTH_NAMES_SHORT[month - 1]} '${key.slice(2, 4)}`;
}

function points(
  rows: readonly Holding[],
  months: boolean,
  add: (point: ChartPoint, row: Holding) => void,
  series: readonly string[],
): ChartPoint[] {
  const byKey = new Map<string, ChartPoint>();
  for (const row of rows) {
    if (!/^\d{4}-\d{2}-\d{2}$/.test(row.investmentDate)) continue;
    const key = periodKey(row.investmentDate, months);
    let point = byKey.get(key);
    if (!point) {
      point = { key, label: periodLabel(key, months), ...Object.fromEntries(series.map((name) => [name, 0])) };
      byKey.set(key, point);
    }
    add(point, row);
  }
  return [...byKey.values()].sort((a, b) => a.key.localeCompare(b.key));
}

/** Per period of the investment date, the current value of open holdings per category. */
export function distribution(rows: readonly Holding[], months: boolean): ChartPoint[] {
  const keys = CATEGORIES.map((category) => category.key);
  return points(
    rows.filter(isOpen),
    months,
    (point, row) => {
      if (keys.includes(row.category as Category))
        point[row.category] = (point[row.category] as number) + row.currentValue;
    },
    keys,
  );
}

/** Per period, what went into "invest" rows and what came out of redemptions, open or closed. */
export function change(rows: readonly Holding[], months: boolean): ChartPoint[] {
  return points(
    rows.filter((row) => row.type === "invest" || row.type === "redemption"),
    months,
    (point, row) => {
      const series = row.type === "invest" ? "Invest" : "Redemption";
      point[series] = (point[series] as number) + row.investedAmount;
    },
    ["Invest", "Redemption"],
  );
}
