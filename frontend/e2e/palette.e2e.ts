import { mkdir } from "node:fs/promises";
import path from "node:path";
import type { Page, Route } from "@playwright/test";
import { callInPage, expect, test } from "./coffrely";

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

const QUICK_LABELS = [
  "Add expense",
  "Import expenses",
  "New expense group",
  "Add transaction",
  "Import bank statement",
  "Add statement",
  "Add account",
  "Add income entry",
  "Add income stream",
  "Import investments",
  "New mapping rule",
  "Add document to vault",
  "New vault folder",
  "New vault group",
  "Add tax document",
];

function today(): string {
  const at = new Date();
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

async function call(page: Page, method: string, ...args: unknown[]): Promise<unknown> {
  const outcome = await callInPage(page, method, ...args);
  expect(outcome.error, `${method} failed`).toBeUndefined();
  return outcome.value;
}

async function spend(page: Page, description: string, amount: number): Promise<void> {
  await call(page, "CreateExpense", "Guest", {
    id: "",
    date: today(),
    description,
    category: "dining",
    accountId: "cash",
    type: "",
    amount,
    recurring: false,
    groupIds: [],
    groups: [],
  });
}

const palette = (page: Page) => page.getByRole("dialog", { name: "Command palette" });
const input = (page: Page) => palette(page).getByRole("combobox");
const options = (page: Page) => palette(page).getByRole("option");
const selectedOption = (page: Page) => palette(page).getByRole("option", { selected: true });
const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });

async function openPalette(page: Page): Promise<void> {
  await page.keyboard.press("Control+K");
  await expect(palette(page)).toBeVisible();
  await expect(input(page)).toBeFocused();
}

test.describe("the command palette", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("opens with Control+K on the quick actions and is driven by the keyboard", async ({ page }) => {
    await openPalette(page);
    await expect(input(page)).toHaveAttribute("placeholder", "Add, import or search accounts, expenses, documents…");
    await expect(palette(page).getByRole("group", { name: "Add & import" })).toBeVisible();
    await expect(options(page)).toHaveText(QUICK_LABELS.map((label) => new RegExp(`^${label}`)));
    await expect(selectedOption(page)).toHaveText(/^Add expense/);
    await expect(palette(page)).toContainText("↑↓ move");
    await expect(palette(page)).toContainText("Enter open");
    await expect(palette(page)).toContainText("Esc close");
    await expect(palette(page)).toContainText("CtrlK anywhere");

    // Up from the first wraps to the last, Down from the last back to the first.
    await page.keyboard.press("ArrowUp");
    await expect(selectedOption(page)).toHaveText(/^Add tax document/);
    await page.keyboard.press("ArrowDown");
    await expect(selectedOption(page)).toHaveText(/^Add expense/);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await expect(selectedOption(page)).toHaveText(/^New expense group/);

    // The pointer selects what it moves over; a change of text goes back to the first item.
    await options(page).filter({ hasText: "Add income entry" }).hover();
    await expect(selectedOption(page)).toHaveText(/^Add income entry/);
    await page.keyboard.type("vault");
    await expect(options(page)).toHaveText([/^Add document to vault/, /^New vault folder/, /^New vault group/]);
    await expect(selectedOption(page)).toHaveText(/^Add document to vault/);

    // Escape closes; the next opening starts with an empty text.
    await page.keyboard.press("Escape");
    await expect(palette(page)).toHaveCount(0);
    await openPalette(page);
    await expect(input(page)).toHaveValue("");
    await expect(options(page)).toHaveCount(QUICK_LABELS.length);

    await page.keyboard.type("vault folder");
    await expect(selectedOption(page)).toHaveText(/^New vault folder/);
    await page.keyboard.press("Enter");
    await expect(palette(page)).toHaveCount(0);
    await expect(tabButton(page, "Vault")).toHaveAttribute("aria-current", "page");
  });

  test("a press outside closes it, and the header pill opens it", async ({ page }) => {
    await page.getByRole("button", { name: /Search commands, assets, or reports/ }).click();
    await expect(palette(page)).toBeVisible();
    await page.mouse.click(5, 5);
    await expect(palette(page)).toHaveCount(0);
  });

  test("finds records with the core, five to a group, and opens their tab", async ({ page }) => {
    // The last one's word is one no date can hold: the long date ("17 Dec 2026") is searched
    // too, so a digit would also find every record dated with it.
    for (let i = 1; i <= 7; i++) await spend(page, i === 7 ? "Masala chai special" : `Masala chai ${i}`, 20 * i);
    await call(page, "CreateBankAccount", "Guest", { name: "Chai fund", bank: "HDFC Bank", type: "savings" });

    await openPalette(page);
    await page.keyboard.type("chai");
    const expenses = palette(page).getByRole("group", { name: "Expenses" });
    await expect(expenses.getByRole("option")).toHaveCount(5);
    await expect(palette(page).getByText("2 more in expenses, refine the search to narrow down")).toBeVisible();
    await expect(palette(page).getByRole("group", { name: "Accounts" }).getByRole("option")).toHaveText([
      /^Chai fundHDFC Bank₹0$/,
    ]);
    // A dated hit shows its date after the category.
    const [year, month, day] = today().split("-").map(Number) as [number, number, number];
    const monthName = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"][month - 1];
    await expect(expenses.getByRole("option").first()).toContainText(`Dining · ${day} ${monthName} ${year} · Cash`);

    await page.keyboard.type(" special");
    await expect(options(page)).toHaveText([/^Masala chai special.*₹140$/]);
    await expect(palette(page).getByText(/more in expenses/)).toHaveCount(0);
    await page.keyboard.press("Enter");
    await expect(palette(page)).toHaveCount(0);
    await expect(tabButton(page, "Expense")).toHaveAttribute("aria-current", "page");
  });

  test("typing add lists every quick action, then the records holding add", async ({ page }) => {
    await spend(page, "Address proof courier", 150);
    await openPalette(page);
    await page.keyboard.type("add");
    await expect(palette(page).getByRole("group", { name: "Expenses" }).getByRole("option")).toHaveText([
      /^Address proof courier/,
    ]);
    await expect(palette(page).getByRole("group", { name: "Add & import" }).getByRole("option")).toHaveCount(
      QUICK_LABELS.length,
    );
  });

  test("says Searching… until the core answers, then that nothing matched", async ({ page }) => {
    let release: () => void = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route("**/call/Search", async (route: Route) => {
      await held;
      await route.continue();
    });
    await openPalette(page);
    await page.keyboard.type("zebra");
    await expect(palette(page).getByText("Searching…")).toBeVisible();
    release();
    await expect(palette(page).getByText("No matches for “zebra”.")).toBeVisible();
  });

  test("an answer to an older text is never shown for the newer one", async ({ page }) => {
    // Words that cannot turn up in a date: the core also matches an expense's date texts.
    for (const [i, word] of ["alpha", "beta", "gamma"].entries()) await spend(page, `Lunch ${word}`, 100 * (i + 1));
    const waiting = new Map<string, () => void>();
    const asked: string[] = [];
    // The answer for "lunch" is held back until the one for "lunch beta" is on screen.
    await page.route("**/call/Search", async (route: Route) => {
      const [, query] = route.request().postDataJSON() as [string, string];
      asked.push(query);
      if (query === "lunch") await new Promise<void>((resolve) => waiting.set(query, resolve));
      await route.continue();
    });

    await openPalette(page);
    await page.keyboard.type("lunch");
    await expect.poll(() => asked).toEqual(["lunch"]);
    await page.keyboard.type(" beta");
    await expect(options(page)).toHaveText([/^Lunch beta/]);

    // Watch the list from here on: no option of the older answer may ever appear.
    await page.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { seenOptions: string[] }).seenOptions = seen;
      new MutationObserver(() => {
        document.querySelectorAll('[role="option"]').forEach((option) => seen.push(option.textContent ?? ""));
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    // The held answer itself: on a busy machine " beta" can be asked for in two steps.
    const late = page.waitForResponse(
      (response) =>
        response.url().endsWith("/call/Search") &&
        (response.request().postDataJSON() as [string, string])[1] === "lunch",
    );
    waiting.get("lunch")!();
    await late;
    // Two frames later the page has handled the late answer, whatever it did with it.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const seen = await page.evaluate(() => (window as unknown as { seenOptions: string[] }).seenOptions);
    expect(seen.filter((text) => /^Lunch (alpha|gamma)/.test(text))).toEqual([]);
    await expect(options(page)).toHaveText([/^Lunch beta/]);
  });

  test("offers a switch to every other profile", async ({ page }) => {
    for (const name of ["Asha", "Ravi"]) {
      await call(page, "CreateProfile", {
        name,
        color: "",
        currency: "INR",
        baseTheme: "",
        themeColor: "",
        isAdmin: false,
        notifications: [],
      });
    }
    await page.reload();
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    await openPalette(page);
    await page.keyboard.type("switch");
    await expect(palette(page).getByRole("group", { name: "Profiles" }).getByRole("option")).toHaveText([
      "Switch to Asha",
      "Switch to Ravi",
    ]);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await expect(page.getByTestId("current-profile")).toHaveText("Ravi");
    await openPalette(page);
    await page.keyboard.type("profile");
    await expect(options(page)).toHaveText(["Switch to Guest", "Switch to Asha"]);
  });

  test("screenshots of the open palette", async ({ page }) => {
    for (let i = 1; i <= 7; i++) await spend(page, `Masala chai ${i}`, 20 * i);
    await openPalette(page);
    await page.keyboard.type("chai");
    await expect(palette(page).getByText("2 more in expenses, refine the search to narrow down")).toBeVisible();
    await page.keyboard.press("ArrowDown");
    await mkdir(screenshots, { recursive: true });
    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await page.screenshot({ path: path.join(screenshots, `palette-${scheme}.png`) });
    }
    await page.keyboard.press("Control+A");
    await page.keyboard.press("Backspace");
    await page.screenshot({ path: path.join(screenshots, "palette-quick-dark.png") });
  });
});
