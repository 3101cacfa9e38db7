// What the header's bell lists: the summary's tasks due within two weeks (or overdue) and the
// budgets nearly or fully spent. Derived afresh from each summary; nothing here is stored.
import type { Summary } from "../../core/dashboard";
import { dayDistance, formatMoney, relativeDayText } from "../../format";

export type NotificationTone = "bad" | "warn" | "info";

export interface AttentionNotification {
  id: string;
  title: string;
  description: string;
  time: string;
  /** The tab that shows the record. */
  tab: string;
  tone: NotificationTone;
  /** Smaller comes first: days until due for tasks, a fixed place for budgets. */
  rank: number;
}

// Two weeks is as far ahead as is worth a nudge; the Dashboard lists the rest.
const TASK_HORIZON_DAYS = 14;
const URGENT_DAYS = 3;
const BUDGET_ALERT_PERCENT = 90;
// An exceeded budget is already a problem, so it goes above everything due today; a nearly
// spent one sits among the tasks due in a couple of days.
const EXCEEDED_RANK = -1;
const NEARLY_SPENT_RANK = 2;

export function deriveNotifications(summary: Summary | null, currency: string, today: Date): AttentionNotification[] {
  if (!summary) return [];
  const list: AttentionNotification[] = [];

  for (const task of summary.tasks) {
    const days = dayDistance(task.date, today);
    if (days > TASK_HORIZON_DAYS) continue;
    const parts = [task.detail];
    if (task.amount !== undefined) parts.push(formatMoney(task.amount, currency));
    list.push({
      id: `task-${task.id}`,
      title: task.title,
      description: parts.filter((part) => part !== "").join(" · "),
      time: days < 0 ? `Overdue, ${relativeDayText(days)}` : `Due ${relativeDayText(days)}`,
      tab: task.tab,
      tone: days < 0 ? "bad" : days <= URGENT_DAYS ? "warn" : "info",
      rank: days,
    });
  }

  for (const line of summary.budget) {
    if (line.budget <= 0) continue;
    const percent = Math.round((line.spent / line.budget) * 100);
    if (percent < BUDGET_ALERT_PERCENT) continue;
    const exceeded = percent >= 100;
    list.push({
      id: `budget-${line.category}`,
      title: exceeded ? `${line.label} budget exceeded` : `${line.label} budget at ${percent}%`,
      description: `${formatMoney(line.spent, currency)} spent of ${formatMoney(line.budget, currency)} this month.`,
      time: "This month",
      tab: "expense",
      tone: exceeded ? "bad" : "warn",
      rank: exceeded ? EXCEEDED_RANK : NEARLY_SPENT_RANK,
    });
  }

  // Array.prototype.sort is stable, so on equal rank a task keeps its place before a budget.
  return list.sort((a, b) => a.rank - b.rank);
}
