import { readdir } from "node:fs/promises";
import path from "node:path";
import type { Page } from "@playwright/test";
import type { SearchHit, Summary } from "../src/core/dashboard";
import { callInPage, expect, test } from "./coffrely";

function localDate(at: Date): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

// The six "YYYY-MM" keys ending with the month of `date`, oldest first.
function sixMonthsTo(date: string): string[] {
  const year = Number(date.slice(0, 4));
  const month = Number(date.slice(5, 7)) - 1;
  return Array.from({ length: 6 }, (_, i) => {
    const at = new Date(year, month - 5 + i, 1);
    return localDate(at).slice(0, 7);
  });
}

async function filesUnder(folder: string): Promise<string[]> {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  return entries
    .filter((e) => e.isFile())
    .map((e) => path.relative(folder, path.join(e.parentPath, e.name)))
    .sort();
}

async function value<T>(page: Page, method: string, ...args: unknown[]): Promise<T> {
  const outcome = await callInPage(page, method, ...args);
  expect(outcome.error, `${method} failed`).toBeUndefined();
  return outcome.value as T;
}

test.describe("dashboard summary and search through the page's bridge", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("a fresh profile has an empty summary, and reading it creates no file", async ({ coffrely, page }) => {
    const profileDir = path.join(coffrely.dataDir, "profiles", "Guest");
    const before = await filesUnder(profileDir);

    const dayBefore = localDate(new Date());
    const summary = await value<Summary>(page, "GetDashboardSummary", "Guest");
    const dayAfter = localDate(new Date());
    expect([dayBefore, dayAfter]).toContain(summary.asOf);
    expect(summary).toEqual({
      asOf: summary.asOf,
      bankBalance: 0,
      cardDues: 0,
      investments: 0,
      investedCost: 0,
      retirement: 0,
      netWorth: 0,
      tasks: [],
      budget: [],
      bankFlow: sixMonthsTo(summary.asOf).map((month) => ({ month, in: 0, out: 0 })),
      recentTransactions: [],
    });
    expect(await value<SearchHit[]>(page, "Search", "Guest", "bank")).toEqual([]);

    expect(await filesUnder(profileDir)).toEqual(before);
    expect(before.filter((f) => f.endsWith(".db"))).toEqual([]);
  });

  test("a card with a debt and a credited account show in the totals, tasks, recent list and search", async ({
    page,
  }) => {
    const account = await value<{ id: string }>(page, "CreateBankAccount", "Guest", {
      name: "Savings",
      bank: "State Bank",
      type: "savings",
    });
    // Billing on the 28th with no grace days: the due date is the next 28th, this month's included.
    const card = await value<{ id: string }>(page, "CreateCreditCard", "Guest", {
      name: "Travel",
      bank: "HDFC",
      type: "visa",
      billingDay: 28,
      paymentDays: 0,
    });
    const today = localDate(new Date());
    const transactions = [
      { entity: "Travel", entityId: card.id, type: "debit", amount: 1000, date: "2024-01-10", receiver: "Airline",
        description: "Flights" },
      // Without a description the recent list shows the other party.
      { entity: "Travel", entityId: card.id, type: "credit", amount: 400, date: "2024-01-20", receiver: "Airline",
        description: "" },
      { entity: "Savings", entityId: account.id, type: "credit", amount: 2500, date: today, receiver: "Employer",
        description: "Salary" },
    ];
    const ids: string[] = [];
    for (const { entity, ...t } of transactions) {
      const created = await value<{ id: string }>(page, "CreateAccountTransaction", "Guest", entity, {
        ...t,
        category: "",
      });
      ids.push(created.id);
    }

    const summary = await value<Summary>(page, "GetDashboardSummary", "Guest");
    expect(summary).toMatchObject({ bankBalance: 2500, cardDues: 600, investments: 0, netWorth: 1900 });

    const [year, month, day] = summary.asOf.split("-").map(Number) as [number, number, number];
    const due = localDate(new Date(year, day <= 28 ? month - 1 : month, 28));
    expect(summary.tasks).toEqual([
      { id: card.id, kind: "card_due", date: due, title: "Travel payment", detail: "HDFC", amount: 600, tab: "account" },
    ]);

    expect(summary.recentTransactions).toEqual([
      { id: ids[2], accountId: account.id, accountName: "Savings", type: "credit", amount: 2500, date: today,
        description: "Salary" },
      { id: ids[1], accountId: card.id, accountName: "Travel", type: "credit", amount: 400, date: "2024-01-20",
        description: "Airline" },
      { id: ids[0], accountId: card.id, accountName: "Travel", type: "debit", amount: 1000, date: "2024-01-10",
        description: "Flights" },
    ]);
    // Only bank accounts count in the flow; the card's movements are not money in or out.
    expect(summary.bankFlow.filter((m) => m.in !== 0 || m.out !== 0)).toEqual([
      { month: today.slice(0, 7), in: 2500, out: 0 },
    ]);

    const search = (query: string) => value<SearchHit[]>(page, "Search", "Guest", query);
    expect(await search("bank sav")).toEqual([
      { kind: "account", id: account.id, title: "Savings", subtitle: "State Bank", tab: "account", amount: 2500,
        date: "" },
    ]);
    expect(await search("Credit CARD")).toEqual([
      { kind: "credit_card", id: card.id, title: "Travel", subtitle: "HDFC", tab: "account", amount: 600, date: "" },
    ]);
    for (const blank of ["", "   ", " \t\n "]) expect(await search(blank)).toEqual([]);
  });
});
