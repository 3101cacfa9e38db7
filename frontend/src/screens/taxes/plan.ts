// The year's figures as the Taxes tab works them out: what each figure is (typed or filled in),
// the tax under both regimes, and what advance tax is still to pay.
import type { AutoFill, Deduction, Figure, TaxYear } from "../../core/taxes";
import { dayDistance, formatMoney, relativeDayText } from "../../format";
import { type Regime, type TaxEstimate, estimateTax } from "./estimate";

export type YearField = "salary" | "otherIncome" | "tdsProjected" | "advancePaid";

export const REGIME_LABELS: Readonly<Record<Regime, string>> = { new: "New regime", old: "Old regime" };

/** Amounts on this tab are rupees whatever the profile's currency. */
export const rupees = (amount: number) => formatMoney(amount, "INR");

export const emptyYear = (yearStart: number): TaxYear => ({
  yearStart,
  salary: 0,
  otherIncome: 0,
  tdsProjected: 0,
  advancePaid: 0,
});

export const DEFAULT_HEADS: readonly Pick<Deduction, "section" | "label" | "limit">[] = [
  { section: "80C", label: "EPF, ELSS, life insurance", limit: 150000 },
  { section: "80D", label: "Health insurance premium", limit: 25000 },
  { section: "80CCD(1B)", label: "Additional NPS contribution", limit: 50000 },
  { section: "24(b)", label: "Home loan interest", limit: 200000 },
];

/** The auto-filled figure behind a year field; advance tax paid has none. */
export function autoFigure(autofill: AutoFill | null, field: YearField): Figure | undefined {
  if (!autofill) return undefined;
  if (field === "salary") return autofill.salary;
  if (field === "otherIncome") return autofill.otherIncome;
  if (field === "tdsProjected") return autofill.tds;
  return undefined;
}

export function deductionFigure(autofill: AutoFill | null, section: string): Figure | undefined {
  return autofill?.deductions[section as keyof AutoFill["deductions"]];
}

/** A typed figure wins; one left at 0 takes what the records add up to. */
export const effective = (stored: number, auto: Figure | undefined) => (stored > 0 ? stored : (auto?.amount ?? 0));

export interface Head {
  deduction: Deduction;
  claimed: number;
}

export type InstalmentStatus =
  | { kind: "covered" }
  | { kind: "short"; amount: number }
  | { kind: "pay"; amount: number; days: number }
  | { kind: "upcoming" };

export interface InstalmentLine {
  due: string;
  share: number;
  amount: number;
  current: boolean;
  status: InstalmentStatus;
}

export interface YearPlan {
  salary: number;
  otherIncome: number;
  tds: number;
  heads: Head[];
  /** Σ min(claimed, limit). */
  deductionSum: number;
  estimates: Record<Regime, TaxEstimate>;
  cheaper: Regime;
  difference: number;
  chosen: Regime;
  uncovered: number;
  advanceDue: boolean;
  instalments: InstalmentLine[];
}

export const ADVANCE_TAX_THRESHOLD = 10000;

const SCHEDULE: readonly [string, number, number][] = [
  ["06-15", 0, 0.15],
  ["09-15", 0, 0.45],
  ["12-15", 0, 0.75],
  ["03-15", 1, 1],
];

export function yearPlan(
  year: TaxYear,
  deductions: readonly Deduction[],
  autofill: AutoFill | null,
  chosenRegime: Regime | undefined,
  today: Date,
): YearPlan {
  const salary = effective(year.salary, autoFigure(autofill, "salary"));
  const otherIncome = effective(year.otherIncome, autoFigure(autofill, "otherIncome"));
  const tds = effective(year.tdsProjected, autoFigure(autofill, "tdsProjected"));
  const heads = deductions.map((deduction) => ({
    deduction,
    claimed: effective(deduction.claimed, deductionFigure(autofill, deduction.section)),
  }));
  const deductionSum = heads.reduce((sum, head) => sum + Math.min(head.claimed, head.deduction.limit), 0);
  const estimates = {
    new: estimateTax("new", salary, otherIncome, deductionSum, year.yearStart),
    old: estimateTax("old", salary, otherIncome, deductionSum, year.yearStart),
  };
  const cheaper: Regime = estimates.old.tax < estimates.new.tax ? "old" : "new";
  const chosen = chosenRegime ?? cheaper;
  const uncovered = Math.max(0, estimates[chosen].tax - tds);
  const advanceDue = uncovered >= ADVANCE_TAX_THRESHOLD;
  const paid = year.advancePaid;
  let currentTaken = false;
  const instalments = SCHEDULE.map(([monthDay, yearOffset, share]): InstalmentLine => {
    const due = `${year.yearStart + yearOffset}-${monthDay}`;
    const amount = Math.round(uncovered * share);
    const days = dayDistance(due, today);
    const current = !currentTaken && days >= 0;
    if (current) currentTaken = true;
    let status: InstalmentStatus;
    if (paid >= amount) status = { kind: "covered" };
    else if (days < 0) status = { kind: "short", amount: amount - paid };
    else if (current) status = { kind: "pay", amount: amount - paid, days };
    else status = { kind: "upcoming" };
    return { due, share, amount, current, status };
  });
  return {
    salary,
    otherIncome,
    tds,
    heads,
    deductionSum,
    estimates,
    cheaper,
    difference: Math.abs(estimates.old.tax - estimates.new.tax),
    chosen,
    uncovered,
    advanceDue,
    instalments,
  };
}

export function statusText(status: InstalmentStatus): string {
  switch (status.kind) {
    case "covered":
      return "covered";
    case "short":
      return `${rupees(status.amount)} short`;
    case "pay":
      return `pay ${rupees(status.amount)} ${relativeDayText(status.days)}`;
    case "upcoming":
      return "upcoming";
  }
}

export const instalmentText = (line: InstalmentLine) =>
  `${Math.round(line.share * 100)}% cumulative · ${statusText(line.status)}`;

/** The regime panel's sentences. */
export function regimeTexts(plan: YearPlan, yearLabel: string): string[] {
  if (plan.difference === 0) return ["Both regimes come to the same tax."];
  const texts = [`${REGIME_LABELS[plan.cheaper]} saves you ${rupees(plan.difference)} in ${yearLabel}.`];
  if (plan.chosen !== plan.cheaper) {
    texts.push(
      `You have selected the ${REGIME_LABELS[plan.chosen].toLowerCase()}, which costs ${rupees(plan.difference)} more.`,
    );
  }
  return texts;
}

export function deductionUseText(claimed: number, limit: number): string {
  const unused = limit - claimed;
  if (unused > 0) return `${rupees(unused)} of ${rupees(limit)} unused`;
  if (unused === 0) return "Limit fully used";
  return `${rupees(-unused)} above the ${rupees(limit)} limit is ignored`;
}

export type Hint = { kind: "none" } | { kind: "filled"; text: string } | { kind: "differs"; text: string };

function sourceList(sources: readonly string[]): string {
  if (sources.length <= 3) return sources.join(", ");
  return `${sources.slice(0, 2).join(", ")} and ${sources.length - 2} more`;
}

/** What the input's hint says about the records' figure. */
export function autoHint(stored: number, auto: Figure | undefined): Hint {
  if (!auto || auto.amount <= 0) return { kind: "none" };
  if (stored <= 0) return { kind: "filled", text: `Filled from ${sourceList(auto.sources ?? [])}` };
  if (Math.round(stored) === Math.round(auto.amount)) return { kind: "none" };
  return { kind: "differs", text: `Your records add up to ${rupees(auto.amount)} · ` };
}

/** The financial year today falls in. */
export const currentYearStart = (today: Date) =>
  today.getMonth() >= 3 ? today.getFullYear() : today.getFullYear() - 1;

/** Typing keeps digits and one reading of them: max(0, the number), 0 when unreadable. */
export function typedAmount(text: string): number {
  const kept = text.replace(/[^\d.]/g, "");
  const value = Number.parseFloat(kept);
  return Number.isFinite(value) ? Math.max(0, value) : 0;
}
