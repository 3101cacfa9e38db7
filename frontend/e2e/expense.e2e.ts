import { mkdir } from "node:fs/promises";
import path from "node:path";
import type { Locator, Page } from "@playwright/test";
import type { Expense } from "../src/core/expense";
import { expect, test } from "./coffrely";
import { must, record } from "./expenseRecords";
import { screenScreenshot } from "./screenshots";

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

function isoDay(at: Date): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}
const today = new Date();
const todayIso = isoDay(today);
/** A day of the month `back` months ago, never later than today's day in this month. */
const monthsAgo = (back: number, day = 1) =>
  isoDay(new Date(today.getFullYear(), today.getMonth() - back, Math.min(day, today.getDate())));

async function seed(page: Page, expenses: Expense[]): Promise<void> {
  await must(page, "BulkCreateExpenses", "Guest", expenses);
}

async function openExpenseTab(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Expense", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Expense & Budget" })).toBeVisible();
  await expect(page.getByText("Loading…")).toHaveCount(0);
}

const list = (page: Page) => page.getByRole("region", { name: /^(Expenses|Goa trip|Groceries|Dining)$/ });
const totalCard = (page: Page) => page.getByRole("region", { name: "Total Spent" });
const rowOf = (scope: Locator, text: string) => scope.getByRole("row").filter({ hasText: text });

// Choosers show the recently used first and keep the rest behind "More", as a person sees them.
async function choose(scope: Page | Locator, picker: string, option: string): Promise<void> {
  await scope.getByRole("button", { name: picker, exact: true }).click();
  const wanted = scope.getByRole("option", { name: option, exact: true });
  const more = scope.getByRole("button", { name: "More", exact: true });
  await expect(wanted.or(more).first()).toBeVisible();
  while ((await wanted.count()) === 0 && (await more.count()) > 0) await more.click();
  await wanted.click();
}

test.describe("the Expense tab", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.setViewportSize({ width: 1440, height: 1400 });
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("an expense is added, edited and deleted through the form and the list", async ({ page }) => {
    const bank = await must<{ id: string }>(page, "CreateBankAccount", "Guest", {
      name: "Savings",
      bank: "State Bank",
      type: "savings",
    });
    await openExpenseTab(page);
    await expect(list(page).getByText("Nothing in this period.")).toBeVisible();

    await page.getByRole("button", { name: "Add Expense" }).click();
    const form = page.getByRole("dialog", { name: "Add expense" });
    const save = form.getByRole("button", { name: "Add expense" });
    await expect(form.getByLabel("Date")).toHaveValue(todayIso);
    // The account list arrived, so the form left cash for the first account and its default type.
    await expect(form.getByLabel("Account")).toHaveValue(bank.id);
    await expect(form.getByLabel("Type")).toHaveValue("upi");
    await expect(save).toBeDisabled();
    await form.getByLabel("Paid for").fill("Weekly groceries");
    await form.getByLabel("Amount").fill("1250.50");
    await choose(form, "Category", "Groceries");
    await form.getByLabel("Account").selectOption("cash");
    await expect(form.getByLabel("Type")).toHaveValue("cash");
    await expect(form.getByLabel("Type")).toBeDisabled();
    await form.getByLabel("Account").selectOption(bank.id);
    await form.getByLabel("Type").selectOption("cheque");
    await save.click();
    await expect(form).toHaveCount(0);

    const line = rowOf(list(page), "Weekly groceries");
    await expect(line).toContainText("Groceries · Savings · Cheque");
    await expect(line).toContainText("₹1,251");
    await expect(totalCard(page)).toContainText("₹1,251");
    await expect(totalCard(page)).toContainText("1 payment");

    // The next form keeps everything but what was paid and how much.
    await page.getByRole("button", { name: "Add Expense" }).click();
    await expect(form.getByLabel("Paid for")).toHaveValue("");
    await expect(form.getByRole("button", { name: "Category", exact: true })).toHaveText("Groceries");
    await expect(form.getByLabel("Type")).toHaveValue("cheque");
    await form.getByRole("button", { name: "Cancel" }).click();

    await line.getByRole("button", { name: "Weekly groceries" }).click();
    const edit = page.getByRole("dialog", { name: "Edit expense" });
    await edit.getByLabel("Amount").fill("900");
    await choose(edit, "Category", "Dining");
    await edit.getByRole("button", { name: "Save" }).click();
    await expect(edit).toHaveCount(0);
    await expect(line).toContainText("Dining · Savings · Cheque");
    await expect(line).toContainText("₹900");
    const [stored] = await must<Expense[]>(page, "ListExpenses", "Guest", "", "");
    const hand = await must<{ itemId: string; category: string }[]>(page, "ListHandMappings", "Guest", "expense");
    expect(hand).toEqual([expect.objectContaining({ itemId: stored!.id, category: "dining" })]);

    await line.getByRole("checkbox", { name: "Select Weekly groceries" }).check();
    await expect(list(page).getByRole("region", { name: "Selection" })).toContainText("1 selected · ₹900");
    await list(page).getByRole("button", { name: "Delete" }).click();
    const confirm = page.getByRole("dialog", { name: "Delete expenses" });
    await expect(confirm).toContainText("Delete 1 expense totalling ₹900?");
    await confirm.getByRole("button", { name: "Delete" }).click();
    await expect(line).toHaveCount(0);
    expect(await must<Expense[]>(page, "ListExpenses", "Guest", "", "")).toEqual([]);
  });

  test("a saving failure keeps the form open with the core's reason", async ({ page }) => {
    const card = await must<{ id: string }>(page, "CreateCreditCard", "Guest", {
      name: "Regalia",
      bank: "HDFC",
      type: "visa",
      billingDay: 12,
      paymentDays: 20,
    });
    await openExpenseTab(page);
    await page.getByRole("button", { name: "Add Expense" }).click();
    const form = page.getByRole("dialog", { name: "Add expense" });
    await expect(form.getByLabel("Account")).toHaveValue(card.id);
    await form.getByLabel("Paid for").fill("Shoes");
    await form.getByLabel("Amount").fill("3000");
    // The card disappears behind the form's back.
    await must(page, "DeleteCreditCard", "Guest", card.id);
    await form.getByRole("button", { name: "Add expense" }).click();
    await expect(form.getByRole("alert")).toContainText("Could not save this expense. unknown account");
    await expect(form).toBeVisible();
  });

  test("expenses are grouped, folded, expanded and taken out of the group again", async ({ page }) => {
    await seed(page, [
      record(monthsAgo(0, 1), "Flights to Goa", 12000),
      record(monthsAgo(0, 1), "Beach hotel", 8000),
      record(todayIso, "Milk", 60),
    ]);
    await openExpenseTab(page);

    await page.getByRole("button", { name: "New group" }).click();
    const dialog = page.getByRole("dialog", { name: "New group" });
    await dialog.getByLabel("Group name").fill("Goa trip");
    await dialog.getByRole("button", { name: "Create" }).click();
    await expect(dialog).toHaveCount(0);
    // The new group's own view opens.
    await expect(page.getByRole("button", { name: "Group", exact: true })).toHaveText("Goa trip");
    await expect(page.getByRole("region", { name: "Goa trip" }).getByText("Nothing in this period.")).toBeVisible();

    // A name that differs only in letter case is refused before asking the core.
    await page.getByRole("button", { name: "New group" }).click();
    await dialog.getByLabel("Group name").fill("GOA TRIP");
    await expect(dialog.getByText("That name is already used.")).toBeVisible();
    await expect(dialog.getByRole("button", { name: "Create" })).toBeDisabled();
    await dialog.getByRole("button", { name: "Cancel" }).click();

    await page.getByRole("main").getByRole("button", { name: "Dashboard", exact: true }).click();
    const expenses = list(page);
    await rowOf(expenses, "Flights to Goa").getByRole("checkbox").check();
    await rowOf(expenses, "Beach hotel").getByRole("checkbox").check();
    await expect(expenses.getByRole("region", { name: "Selection" })).toContainText("2 selected · ₹20,000");
    await expenses.getByRole("button", { name: "Add to group" }).click();
    const add = page.getByRole("dialog", { name: "Add 2 to a group" });
    await choose(add, "Group", "Goa trip");
    await add.getByRole("button", { name: "Add to group" }).click();
    await expect(add).toHaveCount(0);

    const folded = rowOf(expenses, "Goa trip");
    await expect(folded).toContainText("2 payments");
    await expect(folded).toContainText("₹20,000");
    await expect(rowOf(expenses, "Flights to Goa")).toHaveCount(0);
    await folded.getByRole("button", { name: "Expand group" }).click();
    await expect(rowOf(expenses, "Flights to Goa")).toContainText("Goa trip");
    await expect(rowOf(expenses, "Beach hotel")).toBeVisible();
    await folded.getByRole("button", { name: "Collapse group" }).click();
    await expect(rowOf(expenses, "Beach hotel")).toHaveCount(0);
    await expect(page.getByRole("region", { name: "Groups" })).toContainText("Goa trip");

    // Both payments have one group between them: removing asks nothing.
    await folded.getByRole("checkbox", { name: "Select Goa trip" }).check();
    await expenses.getByRole("button", { name: "Remove from group" }).click();
    await expect(rowOf(expenses, "Flights to Goa")).toBeVisible();
    await expect(rowOf(expenses, "Beach hotel")).toBeVisible();
    const stored = await must<Expense[]>(page, "ListExpenses", "Guest", "", "");
    expect(stored.every((e) => e.groupIds.length === 0)).toBe(true);
  });

  test("the period, the filters and an account that is gone decide what is in view", async ({ page }) => {
    const card = await must<{ id: string }>(page, "CreateCreditCard", "Guest", {
      name: "Old card",
      bank: "ICICI",
      type: "visa",
      billingDay: 12,
      paymentDays: 20,
    });
    await seed(page, [
      record(todayIso, "Auto fare", 100),
      record(monthsAgo(1, 10), "Last month", 1000),
      record(monthsAgo(2, 10), "Two months ago", 10000),
      record(monthsAgo(0, 1), "Card shopping", 500, { accountId: card.id, type: "card" }),
    ]);
    await must(page, "DeleteCreditCard", "Guest", card.id);
    await openExpenseTab(page);
    const total = totalCard(page);
    await expect(total).toContainText("₹600");

    await page.getByRole("radio", { name: "3M" }).click();
    await expect(total).toContainText("₹11,600");
    await expect(page.getByRole("heading", { name: "Spending by month" })).toBeVisible();

    await page.getByLabel("Filter by payment type").selectOption("cash");
    await expect(total).toContainText("₹11,100");
    await page.getByLabel("Filter by payment type").selectOption("");
    await page.getByLabel("Filter by account").selectOption({ label: "Unknown account" });
    await expect(total).toContainText("₹500");
    await expect(rowOf(list(page), "Card shopping")).toContainText("Unknown account");

    await page.getByRole("radio", { name: "Previous FY" }).click();
    await list(page).getByRole("button", { name: "Show all time" }).click();
    await expect(page.getByRole("radio", { name: "All" })).toHaveAttribute("aria-checked", "true");
    await expect(page.getByLabel("Filter by account")).toHaveValue("");
    await expect(total).toContainText("₹11,600");

    await list(page).getByLabel("Search expenses").fill("month");
    await expect(list(page).getByRole("row")).toHaveCount(3);
    await expect(list(page)).toContainText("2 payments");
    await list(page).getByLabel("Search expenses").fill("nothing like it");
    await expect(list(page).getByText("No expenses match your search.")).toBeVisible();
  });

  test("a category past its budget shows Over budget, in the panel and the table", async ({ page }) => {
    await must(page, "SetCategoryBudget", "Guest", "dining", 1000);
    await must(page, "SetCategoryBudget", "Guest", "groceries", 5000);
    await seed(page, [
      record(todayIso, "Dinner out", 1500, { category: "dining" }),
      record(todayIso, "Vegetables", 800, { category: "groceries" }),
    ]);
    await openExpenseTab(page);
    await expect(totalCard(page)).toContainText("2 payments · Groceries and Dining: 38% of ₹6,000 budget");
    const panel = page.getByRole("region", { name: "Categories" });
    await expect(rowOf(panel, "Dining")).toHaveCount(0);
    const dining = panel.getByRole("listitem").filter({ hasText: "Dining" });
    await expect(dining).toContainText("Over budget");
    await expect(dining).toContainText("₹500 over its ₹1,000 budget");
    await expect(panel.getByRole("listitem").filter({ hasText: "Groceries" })).not.toContainText("Over budget");

    await panel.getByRole("button", { name: "All categories" }).click();
    const table = page.getByRole("region", { name: "Expense categories" });
    await expect(rowOf(table, "Dining")).toContainText("Over by ₹500");
    await expect(rowOf(table, "Groceries")).toContainText("₹4,200 of ₹5,000 left");
    await expect(rowOf(table, "Pets")).toContainText("Never");

    // Budgets speak for all of a category's spending: a filter sets them aside.
    await page.getByLabel("Filter by payment type").selectOption("cash");
    await expect(rowOf(table, "Dining")).not.toContainText("Over by");

    await rowOf(table, "Dining").getByRole("button", { name: "Dining" }).click();
    await expect(page.getByRole("region", { name: "Dining" })).toContainText("Dinner out");
    await expect(page.getByRole("region", { name: "Dining" })).not.toContainText("Vegetables");
  });

  test("a monthly budget is set in the categories table with Enter, kept with Escape, and shown as over budget", async ({
    page,
  }) => {
    await seed(page, [record(todayIso, "Dinner out", 1500, { category: "dining" })]);
    await openExpenseTab(page);
    await page.getByRole("region", { name: "Categories" }).getByRole("button", { name: "All categories" }).click();
    const table = page.getByRole("region", { name: "Expense categories" });
    await expect(table.getByRole("columnheader", { name: "Monthly budget" })).toBeVisible();

    await rowOf(table, "Dining").getByRole("button", { name: "Set budget" }).click();
    const input = table.getByRole("spinbutton", { name: "Monthly budget for Dining" });
    await expect(input).toBeFocused();
    await input.fill("900");
    await input.press("Escape");
    await expect(input).toHaveCount(0);
    await expect(rowOf(table, "Dining")).not.toContainText("Over by");

    await rowOf(table, "Dining").getByRole("button", { name: "Set budget" }).click();
    await input.fill("1000");
    await input.press("Enter");
    await expect(rowOf(table, "Dining").getByRole("button", { name: "₹1,000" })).toBeVisible();
    await expect(rowOf(table, "Dining")).toContainText("Over by ₹500");
    await expect
      .poll(async () => (await must<Record<string, number>>(page, "GetCategoryBudgets", "Guest")).dining)
      .toBe(1000);
  });

  test("the quick actions open the add form, the new-group dialog and the import dialog", async ({ page }) => {
    await page.getByRole("button", { name: "Quick add" }).click();
    await page
      .getByRole("group", { name: "Quick Add" })
      .getByRole("button", { name: /^Expense/ })
      .click();
    await expect(page.getByRole("dialog", { name: "Add expense" })).toBeVisible();
    await page.getByRole("dialog", { name: "Add expense" }).getByRole("button", { name: "Cancel" }).click();

    await page.getByRole("button", { name: "Quick add" }).click();
    await page
      .getByRole("group", { name: "Quick Add" })
      .getByRole("button", { name: /Import expenses/ })
      .click();
    const importing = page.getByRole("dialog", { name: "Import expenses" });
    await expect(importing).toContainText("File to import");
    await importing.getByRole("button", { name: "Close" }).first().click();

    await page.keyboard.press("Control+K");
    const palette = page.getByRole("dialog", { name: "Command palette" });
    await palette.getByRole("option").filter({ hasText: "New expense group" }).click();
    await expect(page.getByRole("dialog", { name: "New group" })).toBeVisible();
  });
});

test.describe("screenshots", () => {
  test("the three views and the form, light and dark", async ({ coffrely, page }) => {
    test.setTimeout(120_000);
    await mkdir(screenshots, { recursive: true });
    await page.setViewportSize({ width: 1440, height: 1800 });
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    const bank = await must<{ id: string }>(page, "CreateBankAccount", "Guest", {
      name: "HDFC Savings",
      bank: "HDFC Bank",
      type: "savings",
    });
    const card = await must<{ id: string }>(page, "CreateCreditCard", "Guest", {
      name: "Regalia",
      bank: "HDFC Bank",
      type: "visa",
      billingDay: 12,
      paymentDays: 20,
    });
    await must(page, "SetCategoryBudget", "Guest", "dining", 4000);
    await must(page, "SetCategoryBudget", "Guest", "groceries", 9000);
    const spends: Expense[] = [];
    const items: Array<[string, string, string, string, number]> = [
      ["BigBasket order", "groceries", card.id, "card", 2300],
      ["Swiggy dinner", "dining", card.id, "upi", 850],
      ["Uber to office", "transport", bank.id, "upi", 320],
      ["Electricity bill", "utilities", bank.id, "netbanking", 2100],
      ["Vegetables", "groceries", "cash", "cash", 400],
    ];
    for (let back = 5; back >= 0; back--)
      for (let i = 0; i < 12; i++) {
        const [description, category, accountId, type, amount] = items[i % items.length]!;
        spends.push(
          record(monthsAgo(back, 1 + ((i * 5) % 28)), description, amount + i * 7, { category, accountId, type }),
        );
      }
    spends.push(
      record(monthsAgo(0, 2), "Flights to Goa", 14200, {
        category: "transport",
        accountId: card.id,
        type: "card",
        groups: ["Goa trip"],
      }),
    );
    spends.push(
      record(monthsAgo(0, 3), "Beach resort", 9600, {
        category: "housing",
        accountId: card.id,
        type: "card",
        groups: ["Goa trip"],
      }),
    );
    spends.push(record(todayIso, "Birthday dinner", 3800, { category: "dining", accountId: card.id, type: "card" }));
    await seed(page, spends);

    for (const theme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: theme });
      await page.reload();
      await openExpenseTab(page);
      // A reload keeps the scroll position of the light run's last view.
      await page.locator("main").evaluate((main) => main.scrollTo(0, 0));
      await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
      await page.getByRole("radio", { name: "3M" }).click();
      await screenScreenshot(page, { path: path.join(screenshots, `expense-dashboard-${theme}.png`) });
      await page.getByRole("region", { name: "Categories" }).getByRole("button", { name: "All categories" }).click();
      await screenScreenshot(page, { path: path.join(screenshots, `expense-categories-${theme}.png`) });
      await page.locator("main").evaluate((main) => main.scrollTo(0, 0));
      await choose(page, "Group", "Goa trip");
      await screenScreenshot(page, { path: path.join(screenshots, `expense-group-${theme}.png`) });
      await page.getByRole("button", { name: "Add Expense" }).click();
      await page.screenshot({ path: path.join(screenshots, `expense-form-${theme}.png`) });
      await page.getByRole("dialog", { name: "Add expense" }).getByRole("button", { name: "Cancel" }).click();
    }
  });
});

test.describe("a profile of 50,000 expenses", () => {
  test.setTimeout(300_000);

  test("opens, filters, searches and switches period; the times are reported, not judged", async ({
    page,
    coffrely,
  }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    const bank = await must<{ id: string }>(page, "CreateBankAccount", "Guest", {
      name: "Savings",
      bank: "State Bank",
      type: "savings",
    });
    const isCash = (i: number) => i % 3 === 0;
    const categories = ["groceries", "dining", "transport", "utilities", "shopping", "health", "pets", "misc"];
    const batch = 10_000;
    for (let start = 0; start < 50_000; start += batch) {
      const expenses = Array.from({ length: batch }, (_, k) => {
        const i = start + k;
        // Spread over five years, newest first.
        const date = isoDay(new Date(today.getFullYear(), today.getMonth(), today.getDate() - Math.floor(i / 28)));
        return record(date, `Payment ${i}`, 50 + (i % 997), {
          category: categories[i % categories.length]!,
          accountId: isCash(i) ? "cash" : bank.id,
        });
      });
      await seed(page, expenses);
    }

    const timings: Record<string, number> = {};
    const timed = async (name: string, action: () => Promise<void>) => {
      const started = performance.now();
      await action();
      timings[name] = Math.round(performance.now() - started);
    };
    const expenses = list(page);

    await timed("open the tab (load 50,000 and draw)", async () => {
      await page.getByRole("button", { name: "Expense", exact: true }).click();
      // The newest day's last stored payment comes first.
      await expect(rowOf(expenses, "Payment 27")).toBeVisible({ timeout: 60_000 });
    });
    await timed("switch the period to All", async () => {
      await page.getByRole("radio", { name: "All" }).click();
      await expect(totalCard(page)).toContainText("50000 payments");
    });
    await timed("filter by payment type", async () => {
      await page.getByLabel("Filter by payment type").selectOption("cash");
      await expect(totalCard(page)).toContainText("16667 payments");
    });
    await timed("search the list", async () => {
      await expenses.getByLabel("Search expenses").fill("payment 4999");
      const found = Array.from({ length: 50_000 }, (_, i) => i).filter(
        (i) => isCash(i) && `payment ${i}`.includes("payment 4999"),
      );
      await expect(expenses).toContainText(`${found.length} payments`);
    });
    await timed("switch the period to 12M", async () => {
      await page.getByRole("radio", { name: "12M" }).click();
      await expect(page.getByRole("heading", { name: "Spending by month" })).toBeVisible();
      await expect(expenses.getByLabel("Search expenses")).toHaveValue("");
    });
    await timed("open the category table", async () => {
      await page.getByRole("region", { name: "Categories" }).getByRole("button", { name: "All categories" }).click();
      await expect(page.getByRole("region", { name: "Expense categories" })).toBeVisible();
    });

    for (const [name, ms] of Object.entries(timings))
      test.info().annotations.push({ type: "timing", description: `${name}: ${ms} ms` });
    console.log("50,000 expenses:", JSON.stringify(timings));
  });
});
