import { describe, expect, it } from "vitest";
import type { BudgetLine, Summary, Task } from "../../core/dashboard";
import { deriveNotifications } from "./notifications";

// A local midnight, like the page's own "today".
const TODAY = new Date(2025, 2, 10);

function summaryWith(tasks: Task[], budget: BudgetLine[] = []): Summary {
  return {
    asOf: "2025-03-10",
    bankBalance: 0,
    cardDues: 0,
    investments: 0,
    investedCost: 0,
    retirement: 0,
    netWorth: 0,
    tasks,
    budget,
    bankFlow: [],
    recentTransactions: [],
  };
}

const task = (id: string, date: string, extra: Partial<Task> = {}): Task => ({
  id,
  kind: "maturity",
  date,
  title: `Task ${id}`,
  detail: "Renew or redeem",
  amount: 120000,
  tab: "investment",
  ...extra,
});

const line = (category: string, spent: number, budget: number): BudgetLine => ({
  category,
  label: category[0]!.toUpperCase() + category.slice(1),
  spent,
  budget,
});

describe("task notifications", () => {
  it.each([
    { date: "2025-03-08", time: "Overdue, 2 days ago", tone: "bad" },
    { date: "2025-03-09", time: "Overdue, yesterday", tone: "bad" },
    { date: "2025-03-10", time: "Due today", tone: "warn" },
    { date: "2025-03-11", time: "Due tomorrow", tone: "warn" },
    { date: "2025-03-13", time: "Due in 3 days", tone: "warn" },
    { date: "2025-03-14", time: "Due in 4 days", tone: "info" },
    { date: "2025-03-24", time: "Due in 14 days", tone: "info" },
  ])("a task on $date reads “$time” with tone $tone", ({ date, time, tone }) => {
    const [only] = deriveNotifications(summaryWith([task("a", date)]), "INR", TODAY);
    expect(only).toEqual({
      id: "task-a",
      title: "Task a",
      description: "Renew or redeem · ₹1,20,000",
      time,
      tab: "investment",
      tone,
      rank: expect.any(Number),
    });
  });

  it("leaves out tasks more than 14 days ahead", () => {
    expect(deriveNotifications(summaryWith([task("far", "2025-03-25")]), "INR", TODAY)).toEqual([]);
  });

  it.each([
    { name: "no amount", amount: undefined, detail: "Identity", currency: "INR", description: "Identity" },
    { name: "an empty detail", amount: 120000, detail: "", currency: "INR", description: "₹1,20,000" },
    {
      name: "another currency",
      amount: 1234.5,
      detail: "Renew or redeem",
      currency: "EUR",
      description: "Renew or redeem · €1,235",
    },
  ])("describes a task with $name", ({ amount, detail, currency, description }) => {
    const { amount: _dropped, ...withoutAmount } = task("a", "2025-03-12", { detail });
    const subject: Task = amount === undefined ? withoutAmount : { ...withoutAmount, amount };
    const [only] = deriveNotifications(summaryWith([subject]), currency, TODAY);
    expect(only?.description).toBe(description);
  });
});

describe("budget notifications", () => {
  it.each([
    { spent: 8940, title: null, tone: null, spentText: "" },
    { spent: 8950, title: "Dining budget at 90%", tone: "warn", spentText: "₹8,950" },
    { spent: 9949, title: "Dining budget at 99%", tone: "warn", spentText: "₹9,949" },
    { spent: 9950, title: "Dining budget exceeded", tone: "bad", spentText: "₹9,950" },
    { spent: 10000, title: "Dining budget exceeded", tone: "bad", spentText: "₹10,000" },
    { spent: 250000, title: "Dining budget exceeded", tone: "bad", spentText: "₹2,50,000" },
  ])("$spent spent of 10000 → $title", ({ spent, title, tone, spentText }) => {
    const list = deriveNotifications(summaryWith([], [line("dining", spent, 10000)]), "INR", TODAY);
    expect(list).toEqual(
      title === null
        ? []
        : [
            {
              id: "budget-dining",
              title,
              description: `${spentText} spent of ₹10,000 this month.`,
              time: "This month",
              tab: "expense",
              tone,
              rank: tone === "bad" ? -1 : 2,
            },
          ],
    );
  });

  it("ignores spending in a category without a budget", () => {
    expect(deriveNotifications(summaryWith([], [line("misc", 5000, 0)]), "INR", TODAY)).toEqual([]);
  });
});

describe("ordering", () => {
  it("puts exceeded budgets before overdue-by-one and today's tasks, and tasks before budgets on equal rank", () => {
    const summary = summaryWith(
      [
        task("overdue", "2025-03-08"),
        task("yesterday", "2025-03-09"),
        task("today", "2025-03-10"),
        task("in2", "2025-03-12"),
        task("in9", "2025-03-19"),
      ],
      [line("dining", 9500, 10000), line("groceries", 12000, 10000), line("health", 100, 10000)],
    );
    expect(deriveNotifications(summary, "INR", TODAY).map((n) => n.id)).toEqual([
      "task-overdue",
      "task-yesterday",
      "budget-groceries",
      "task-today",
      "task-in2",
      "budget-dining",
      "task-in9",
    ]);
  });

  it("gives nothing without a summary", () => {
    expect(deriveNotifications(null, "INR", TODAY)).toEqual([]);
  });
});
