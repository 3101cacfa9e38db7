import { readdir } from "node:fs/promises";
import path from "node:path";
import { mkdir } from "node:fs/promises";
import type { Page, Route } from "@playwright/test";
import type { SearchHit, Summary } from "../src/core/dashboard";
import { callInPage, expect, test } from "./coffrely";
import { screenScreenshot } from "./screenshots";

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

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
      {
        entity: "Travel",
        entityId: card.id,
        type: "debit",
        amount: 1000,
        date: "2024-01-10",
        receiver: "Airline",
        description: "Flights",
      },
      // Without a description the recent list shows the other party.
      {
        entity: "Travel",
        entityId: card.id,
        type: "credit",
        amount: 400,
        date: "2024-01-20",
        receiver: "Airline",
        description: "",
      },
      {
        entity: "Savings",
        entityId: account.id,
        type: "credit",
        amount: 2500,
        date: today,
        receiver: "Employer",
        description: "Salary",
      },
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
      {
        id: card.id,
        kind: "card_due",
        date: due,
        title: "Travel payment",
        detail: "HDFC",
        amount: 600,
        tab: "account",
      },
    ]);

    expect(summary.recentTransactions).toEqual([
      {
        id: ids[2],
        accountId: account.id,
        accountName: "Savings",
        type: "credit",
        amount: 2500,
        date: today,
        description: "Salary",
      },
      {
        id: ids[1],
        accountId: card.id,
        accountName: "Travel",
        type: "credit",
        amount: 400,
        date: "2024-01-20",
        description: "Airline",
      },
      {
        id: ids[0],
        accountId: card.id,
        accountName: "Travel",
        type: "debit",
        amount: 1000,
        date: "2024-01-10",
        description: "Flights",
      },
    ]);
    // Only bank accounts count in the flow; the card's movements are not money in or out.
    expect(summary.bankFlow.filter((m) => m.in !== 0 || m.out !== 0)).toEqual([
      { month: today.slice(0, 7), in: 2500, out: 0 },
    ]);

    const search = (query: string) => value<SearchHit[]>(page, "Search", "Guest", query);
    expect(await search("bank sav")).toEqual([
      {
        kind: "account",
        id: account.id,
        title: "Savings",
        subtitle: "State Bank",
        tab: "account",
        amount: 2500,
        date: "",
      },
    ]);
    expect(await search("Credit CARD")).toEqual([
      { kind: "credit_card", id: card.id, title: "Travel", subtitle: "HDFC", tab: "account", amount: 600, date: "" },
    ]);
    for (const blank of ["", "   ", " \t\n "]) expect(await search(blank)).toEqual([]);
  });
});

// ---- the screen, the alerts and what a person sees ----

function daysAhead(days: number): string {
  const at = new Date();
  at.setDate(at.getDate() + days);
  return localDate(at);
}

async function createFolder(page: Page, name: string): Promise<string> {
  return (await value<{ id: string }>(page, "CreateVaultFolder", "Guest", name)).id;
}

// A vault document's expiry is the one task date the core takes exactly as given.
async function createExpiringDoc(page: Page, folderId: string, title: string, expires: string): Promise<void> {
  await value(page, "CreateVaultDoc", "Guest", {
    id: "",
    folderId,
    folder: "",
    groupIds: [],
    groups: [],
    title,
    reference: "",
    added: "",
    created: "",
    expires,
    filePath: "",
  });
}

async function spend(page: Page, category: string, amount: number, description: string): Promise<void> {
  await value(page, "CreateExpense", "Guest", {
    id: "",
    date: localDate(new Date()),
    description,
    category,
    accountId: "cash",
    type: "",
    amount,
    recurring: false,
    groupIds: [],
    groups: [],
  });
}

const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });

async function openDashboard(page: Page): Promise<void> {
  await tabButton(page, "Dashboard").click();
  await expect(page.getByRole("heading", { name: "Dashboard", level: 1 })).toBeVisible();
}

// The summary is asked for again on every tab change: a trip to another tab shows what was seeded.
async function refreshDashboard(page: Page): Promise<void> {
  await tabButton(page, "Account").click();
  await expect(tabButton(page, "Account")).toHaveAttribute("aria-current", "page");
  await openDashboard(page);
}

test.describe("the Dashboard screen", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("an empty profile shows zero figures and the empty texts", async ({ page }) => {
    await openDashboard(page);
    await expect(page.getByText(/^Position as of \w+day \d{1,2} \w+ \d{4}$/)).toBeVisible();
    await expect(page.getByTitle("Open Cash in Bank")).toContainText("0% of assets");
    await expect(page.getByTitle("Open Investments")).toContainText("+0.0% on cost");
    await expect(page.getByRole("region", { name: "Needs attention" })).toContainText("0 open");
    await expect(page.getByText("Nothing due. You're clear.")).toBeVisible();
    await expect(page.getByText("No bank activity in the last 6 months.")).toBeVisible();
    await expect(page.getByText(/% of inflow kept/)).toHaveCount(0);
    await expect(page.getByRole("region", { name: "Latest transactions" }).getByRole("cell")).toHaveText([
      "No transactions yet.",
    ]);
  });

  test("seeded records show as figures, tasks, flow and latest transactions, and the cards open their tabs", async ({
    page,
  }) => {
    const account = await value<{ id: string }>(page, "CreateBankAccount", "Guest", {
      name: "Savings",
      bank: "State Bank",
      type: "savings",
    });
    const card = await value<{ id: string }>(page, "CreateCreditCard", "Guest", {
      name: "Travel",
      bank: "HDFC",
      type: "visa",
      billingDay: 1,
      paymentDays: 0,
    });
    const today = localDate(new Date());
    const add = (entity: string, entityId: string, type: string, amount: number, description: string, date = today) =>
      value(page, "CreateAccountTransaction", "Guest", entity, {
        entityId,
        type,
        amount,
        date,
        receiver: "Someone",
        description,
        category: "",
      });
    await add("Savings", account.id, "credit", 350000, "Salary");
    await add("Savings", account.id, "debit", 50000, "Rent");
    await add("Travel", card.id, "debit", 12000, "Flights");
    await value(page, "CreateInvestment", "Guest", {
      id: "",
      category: "retirement",
      type: "invest",
      name: "PPF",
      accountId: "cash",
      investedAmount: 100000,
      currentValue: 125000,
      investmentDate: "2020-04-01",
      maturityDate: "",
      attachment: "",
      status: "",
      parentId: "",
      valueDate: "",
    });
    await createExpiringDoc(page, await createFolder(page, "Identity"), "Passport", daysAhead(20));

    await refreshDashboard(page);
    // Net worth = bank 3,00,000 + holdings 1,25,000 − cards 12,000.
    await expect(page.getByText("Net Worth", { exact: true }).locator("..")).toContainText("₹4,13,000");
    const bank = page.getByTitle("Open Cash in Bank");
    await expect(bank).toContainText("₹3,00,000");
    await expect(bank).toContainText("71% of assets");
    const holdings = page.getByTitle("Open Investments");
    await expect(holdings).toContainText("₹1,25,000");
    await expect(holdings).toContainText("+25.0% on cost");
    await expect(holdings).toContainText("Includes ₹1,25,000 retirement");
    await expect(page.getByTitle("Open Card Dues")).toContainText("₹12,000");

    const attention = page.getByRole("region", { name: "Needs attention" });
    await expect(attention).toContainText("2 open");
    // The card's payment falls on the 1st, before or after the passport: only its row is checked.
    await expect(attention.getByRole("button", { name: /Travel payment\s*HDFC\s*₹12,000$/ })).toBeVisible();
    await expect(attention.getByRole("button", { name: /in 20 days\s*Passport expires\s*Identity$/ })).toBeVisible();

    const flow = page.getByRole("region", { name: "Bank money in and out" });
    await expect(flow).toContainText("86% of inflow kept");
    const months = sixMonthsTo(today).map((month) => {
      const [y, m] = month.split("-").map(Number) as [number, number];
      return `${["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"][m - 1]} ${String(y).slice(2)}`;
    });
    for (const label of months) await expect(flow.getByText(label, { exact: true })).toBeVisible();
    // Axis labels are thousands with the symbol; where recharts puts the ticks is its own choice.
    await expect(flow.getByText(/^₹[1-9]\d*k$/).first()).toBeVisible();

    const latest = page.getByRole("region", { name: "Latest transactions" });
    const rows = latest.getByRole("row");
    await expect(rows).toHaveCount(4);
    await expect(latest.getByRole("columnheader")).toHaveText(["Date", "Details", "Amount"]);
    await expect(latest.getByRole("cell").filter({ hasText: "Salary" })).toContainText("Savings");
    await expect(latest.getByRole("cell", { name: "+₹3,50,000" })).toBeVisible();
    await expect(latest.getByRole("cell", { name: "−₹50,000" })).toBeVisible();
    await expect(latest.getByRole("cell", { name: "−₹12,000" })).toBeVisible();

    await mkdir(screenshots, { recursive: true });
    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      // The cards fade their background when the scheme changes; the picture is of where they end.
      await screenScreenshot(page, { path: path.join(screenshots, `dashboard-${scheme}.png`), animations: "disabled" });
    }

    await attention.getByRole("button", { name: /Passport expires/ }).click();
    await expect(tabButton(page, "Vault")).toHaveAttribute("aria-current", "page");
    await openDashboard(page);
    await page.getByTitle("Open Investments").click();
    await expect(tabButton(page, "Investment")).toHaveAttribute("aria-current", "page");
    await openDashboard(page);
    await latest.getByRole("button", { name: "All accounts" }).click();
    await expect(tabButton(page, "Account")).toHaveAttribute("aria-current", "page");
  });

  test("a failed load offers Retry, and a later failure keeps the figures already shown", async ({ page }) => {
    const logged: string[] = [];
    page.on("console", (msg) => logged.push(msg.text()));
    const failing = async (route: Route) =>
      route.fulfill({ status: 400, contentType: "application/json", body: JSON.stringify({ error: "disk on fire" }) });

    await page.route("**/call/GetDashboardSummary", failing);
    await page.reload();
    await openDashboard(page);
    await expect(page.getByText("Couldn't load the dashboard")).toBeVisible();
    await expect(page.getByText("disk on fire")).toBeVisible();
    expect(logged.some((line) => line.startsWith("Failed to load dashboard summary:"))).toBe(true);

    await page.unroute("**/call/GetDashboardSummary", failing);
    await page.getByRole("button", { name: "Retry" }).click();
    await expect(page.getByTitle("Open Cash in Bank")).toContainText("0% of assets");

    await page.route("**/call/GetDashboardSummary", failing);
    const failed = page.waitForResponse("**/call/GetDashboardSummary");
    await tabButton(page, "Vault").click();
    await failed;
    await openDashboard(page);
    await expect(page.getByTitle("Open Cash in Bank")).toBeVisible();
    await expect(page.getByText("Couldn't load the dashboard")).toHaveCount(0);
  });
});

test.describe("the header's alerts", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  const panel = (page: Page) => page.getByRole("region", { name: "Notifications" });

  test("a task 14 days ahead is a notification and one 15 days ahead only a Dashboard row; budgets alert from 89.5 %", async ({
    page,
  }) => {
    const folder = await createFolder(page, "Identity");
    await createExpiringDoc(page, folder, "Passport", daysAhead(14));
    await createExpiringDoc(page, folder, "Licence", daysAhead(15));
    for (const [category, spent] of [
      ["dining", 894],
      ["groceries", 895],
      ["health", 1000],
    ] as const) {
      await value(page, "SetCategoryBudget", "Guest", category, 1000);
      await spend(page, category, spent, `Spend on ${category}`);
    }
    await refreshDashboard(page);

    const attention = page.getByRole("region", { name: "Needs attention" });
    await expect(attention.getByRole("button")).toHaveText([/Passport expires/, /Licence expires/]);
    await expect(attention).toContainText("in 14 days");
    await expect(attention).toContainText("in 15 days");

    await page.getByRole("button", { name: "Alerts" }).click();
    const items = panel(page).getByRole("button").filter({ hasNotText: "Mark all read" });
    await expect(items).toHaveText([
      /^Health budget exceeded₹1,000 spent of ₹1,000 this month\.This month$/,
      /^Groceries budget at 90%₹895 spent of ₹1,000 this month\.This month$/,
      /^Passport expiresIdentityDue in 14 days$/,
    ]);
    await expect(items.nth(0)).toHaveAttribute("data-tone", "bad");
    await expect(items.nth(1)).toHaveAttribute("data-tone", "warn");
    await expect(items.nth(2)).toHaveAttribute("data-tone", "info");
    await expect(panel(page)).toContainText("3 new");
    await mkdir(screenshots, { recursive: true });
    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await page.screenshot({ path: path.join(screenshots, `alerts-${scheme}.png`) });
    }

    await page.keyboard.press("Escape");
    await expect(panel(page)).toHaveCount(0);
  });

  test("two notifications, one read: the badge counts one, and Mark all read leaves nothing", async ({ page }) => {
    const folder = await createFolder(page, "Identity");
    await createExpiringDoc(page, folder, "Passport", daysAhead(2));
    await createExpiringDoc(page, folder, "Licence", daysAhead(-1));
    await refreshDashboard(page);

    const bell = page.getByRole("button", { name: "Alerts" });
    await expect(page.getByTestId("alerts-unread-dot")).toBeVisible();
    await bell.click();
    await expect(panel(page)).toContainText("2 new");
    await expect(panel(page).getByRole("button", { name: /Licence expired.*Overdue, yesterday/ })).toHaveAttribute(
      "data-tone",
      "bad",
    );
    await panel(page)
      .getByRole("button", { name: /Passport expires.*Due in 2 days/ })
      .click();
    await expect(panel(page)).toHaveCount(0);
    await expect(tabButton(page, "Vault")).toHaveAttribute("aria-current", "page");

    await bell.click();
    await expect(panel(page)).toContainText("1 new");
    await expect(panel(page).getByRole("button", { name: /Passport/ })).toHaveCount(0);
    await panel(page).getByRole("button", { name: "Mark all read" }).click();
    await expect(panel(page)).toContainText("You're all caught up.");
    await expect(panel(page)).not.toContainText("new");
    await expect(page.getByTestId("alerts-unread-dot")).toHaveCount(0);

    // A press outside closes the panel.
    await page.getByRole("heading", { level: 1 }).click();
    await expect(panel(page)).toHaveCount(0);
  });
});
