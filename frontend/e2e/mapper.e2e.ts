// The Mapper tab against the real program: filing by hand, rules made from lines, rule order,
// switching rules off, long review lists, the keyboard, and the page's matching held equal to
// the core's.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import type { Locator, Page } from "@playwright/test";
import type { MapperReview, MapRule } from "../src/core/mapper";
import type { Transaction } from "../src/core/transaction";
import { ruleOutcome } from "../src/screens/mapper/match";
import { CASE_RULES, MATCH_CASES } from "../src/screens/mapper/matchCases";
import { callInPage, expect, test } from "./coffrely";

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");
const PROFILE = "Guest";

async function value<T>(page: Page, method: string, ...args: unknown[]): Promise<T> {
  const outcome = await callInPage(page, method, PROFILE, ...args);
  expect(outcome.error, `${method} failed`).toBeUndefined();
  return outcome.value as T;
}

async function bankAccount(page: Page, name: string): Promise<string> {
  const account = await value<{ id: string }>(page, "CreateBankAccount", { name, bank: "HDFC Bank", type: "savings" });
  return account.id;
}

async function debit(page: Page, entity: string, entityId: string, date: string, description: string, amount = 100) {
  const row: Transaction = {
    id: "",
    entityId,
    type: "debit",
    amount,
    date,
    receiver: "Merchant",
    description,
    category: "",
  };
  return value<Transaction>(page, "CreateAccountTransaction", entity, row);
}

async function expense(page: Page, date: string, description: string, amount = 100) {
  return value(page, "CreateExpense", {
    id: "",
    date,
    description,
    category: "misc",
    accountId: "cash",
    type: "cash",
    amount,
    recurring: false,
    groupIds: [],
    groups: [],
  });
}

async function openMapper(page: Page) {
  await page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: "Mapper" }).click();
  await expect(page.getByRole("main").getByRole("heading", { level: 1 })).toHaveText("Mapper");
}

const lineTable = (page: Page) =>
  page.getByRole("main").getByRole("region", { name: /need a category|without a rule|mapped$/ });
const line = (page: Page, text: string) => lineTable(page).getByRole("row", { name: new RegExp(text) });
const rulesTable = (page: Page) => page.getByRole("main").getByRole("region", { name: "Rules" });
const status = (page: Page) => page.getByRole("main").getByRole("status");

// Opens a chooser and picks an entry, pressing "More" while the entry is still hidden.
async function choose(page: Page, chooser: Locator, option: string) {
  await chooser.click();
  const entry = page.getByRole("option", { name: option, exact: true });
  const more = page.getByRole("button", { name: "More", exact: true });
  while ((await entry.count()) === 0 && (await more.count()) > 0) await more.click();
  await entry.click();
}

async function storedCategories(page: Page, entity: string): Promise<Record<string, string>> {
  const rows = await value<Transaction[]>(page, "ListAccountTransactions", entity);
  return Object.fromEntries(rows.map((row) => [row.description, row.category]));
}

test.describe("Mapper", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText(PROFILE);
  });

  test("the core's review list files the shared cases exactly as the page's matching does", async ({
    coffrely,
    page,
  }) => {
    void coffrely;
    // Stored newest first, so the table's first rule ends at the top.
    const coreId = new Map<string, string>();
    for (const rule of [...CASE_RULES].reverse()) {
      const created = await value<MapRule>(page, "CreateMapRule", { ...rule, id: "", position: 0 });
      coreId.set(rule.id, created.id);
    }
    const stored = await value<MapRule[]>(page, "ListMapRules");
    expect(stored.map((rule) => rule.id)).toEqual(CASE_RULES.map((rule) => coreId.get(rule.id)));

    const accountId = await bankAccount(page, "Cases");
    for (const c of MATCH_CASES) {
      if (c.source === "transaction") await debit(page, "Cases", accountId, c.date, c.text);
      else await expense(page, c.date, c.text);
    }
    const review = await value<MapperReview>(page, "ListMapperReview", "", "", "");
    const items = [...review.toReview, ...review.mapped];
    expect(items).toHaveLength(MATCH_CASES.length);

    // The page's matching runs on the rules as the core read them back.
    const caseIdOf = new Map([...coreId].map(([caseId, id]) => [id, caseId]));
    for (const c of MATCH_CASES) {
      const item = items.find((i) => i.source === c.source && i.text === c.text && i.date === c.date);
      expect(item, c.name).toBeDefined();
      const page_ = ruleOutcome(stored, c.source, "", c.text, c.date);
      const core = {
        categoryRuleId: item!.categoryRuleId,
        ruleCategory: item!.ruleCategory,
        groupRuleIds: item!.groupRuleIds,
        ruleGroups: item!.ruleGroups,
        mapped: item!.mapped,
      };
      expect(core, c.name).toEqual(page_);
      expect(
        { category: caseIdOf.get(core.categoryRuleId) ?? "", groups: core.groupRuleIds.map((id) => caseIdOf.get(id)) },
        c.name,
      ).toEqual({
        category: c.categoryRuleId,
        groups: c.groupRuleIds,
      });
    }
  });

  test("filing by hand, rules from lines, rule order, switching off, and a reload", async ({ coffrely, page }) => {
    void coffrely;
    const accountId = await bankAccount(page, "HDFC Savings");
    await debit(page, "HDFC Savings", accountId, "2025-03-03", "UPI/433812907/ZEPTO MARKETPLACE", 842);
    await debit(page, "HDFC Savings", accountId, "2025-03-09", "UPI/433899001/ZEPTO MARKETPLACE", 391);
    await debit(page, "HDFC Savings", accountId, "2025-03-05", "UPI/512200341/SWIGGY LIMITED", 516);
    await debit(page, "HDFC Savings", accountId, "2025-03-07", "POS 4411 UBER INDIA SYSTEMS", 298);
    await expense(page, "2025-03-06", "Weekly groceries, BigBasket", 2140);
    await expense(page, "2025-03-08", "Dinner, Swiggy", 620);
    await openMapper(page);

    await expect(page.getByRole("tab", { name: "To review (4)" })).toBeVisible();
    await expect(lineTable(page)).toHaveAccessibleName("4 transactions need a category");

    // One line filed by hand leaves the review list and shows among the mapped ones.
    await choose(page, page.getByRole("button", { name: "Category for UPI/512200341/SWIGGY LIMITED" }), "Dining");
    await expect(line(page, "SWIGGY LIMITED")).toHaveCount(0);
    await expect(page.getByRole("tab", { name: "To review (3)" })).toBeVisible();
    await page.getByRole("tab", { name: /^Mapped/ }).click();
    await expect(line(page, "SWIGGY LIMITED")).toContainText("Set by hand");
    await expect(line(page, "SWIGGY LIMITED")).toContainText("Dining");
    await expect
      .poll(() => storedCategories(page, "HDFC Savings"))
      .toMatchObject({ "UPI/512200341/SWIGGY LIMITED": "dining" });

    // A rule made from a line files every line it matches once the rules are applied.
    await page.getByRole("tab", { name: /^To review/ }).click();
    await line(page, "433812907").getByRole("button", { name: "Make rule" }).click();
    const form = page.getByRole("dialog", { name: "New rule" });
    await expect(form.getByRole("button", { name: "Remove ZEPTO" })).toBeVisible();
    await choose(page, form.getByRole("button", { name: "Category (optional)" }), "Groceries");
    await expect(form).toContainText("Will map 2 transactions and 0 expenses:");
    await form.getByRole("button", { name: "Save rule" }).click();
    await expect(form).toHaveCount(0);
    await expect(page.getByRole("tab", { name: "To review (1)" })).toBeVisible();
    await page.getByRole("tab", { name: /^Mapped/ }).click();
    for (const ref of ["433812907", "433899001"]) await expect(line(page, ref)).toContainText("GroceriesRule: ZEPTO");
    await expect
      .poll(() => storedCategories(page, "HDFC Savings"))
      .toMatchObject({
        "UPI/433812907/ZEPTO MARKETPLACE": "groceries",
        "UPI/433899001/ZEPTO MARKETPLACE": "groceries",
      });

    // A newer rule comes first and wins; moving the older one up gives it the lines back.
    await page.getByRole("button", { name: "New rule" }).click();
    await form.getByLabel("Contains (any of)").fill("marketplace");
    await choose(page, form.getByRole("button", { name: "Category (optional)" }), "Shopping");
    await form.getByRole("button", { name: "Save rule" }).click();
    await expect(line(page, "433812907")).toContainText("ShoppingRule: marketplace");
    await expect(rulesTable(page).getByRole("row").nth(1)).toContainText("marketplace");
    await rulesTable(page).getByRole("button", { name: "Move rule ZEPTO up" }).click();
    await expect(rulesTable(page).getByRole("row").nth(1)).toContainText("ZEPTO");
    await expect(line(page, "433812907")).toContainText("GroceriesRule: ZEPTO");
    await expect
      .poll(() => storedCategories(page, "HDFC Savings"))
      .toMatchObject({ "UPI/433812907/ZEPTO MARKETPLACE": "groceries" });

    // A rule switched off files nothing: its lines go back to review.
    await page.getByRole("tab", { name: /^To review/ }).click();
    await line(page, "UBER").getByRole("button", { name: "Make rule" }).click();
    await expect(form.getByRole("button", { name: "Remove UBER" })).toBeVisible();
    await choose(page, form.getByRole("button", { name: "Category (optional)" }), "Transport");
    await form.getByRole("button", { name: "Save rule" }).click();
    await expect(page.getByRole("tab", { name: "To review (0)" })).toBeVisible();
    await expect(lineTable(page)).toContainText("Everything is mapped.");
    const uberSwitch = rulesTable(page).getByRole("switch", { name: "Rule UBER on" });
    await uberSwitch.click();
    await expect(uberSwitch).not.toBeChecked();
    await expect(line(page, "UBER")).toBeVisible();
    await expect(page.getByRole("tab", { name: "To review (1)" })).toBeVisible();

    // The rules, their order and their switches are stored.
    const order = ["UBER", "ZEPTO", "marketplace"];
    await page.reload();
    await openMapper(page);
    const rows = rulesTable(page).getByRole("row");
    await expect(rows).toHaveCount(order.length + 1);
    for (const [index, tag] of order.entries()) await expect(rows.nth(index + 1)).toContainText(tag);
    await expect(rulesTable(page).getByRole("switch", { name: "Rule UBER on" })).not.toBeChecked();
    await expect(rulesTable(page).getByRole("switch", { name: "Rule ZEPTO on" })).toBeChecked();

    // The expenses are listed apart; no rule touches them.
    await page.getByRole("radio", { name: "Expenses" }).click();
    await expect(lineTable(page)).toHaveAccessibleName("2 expenses without a rule");

    await mkdir(screenshots, { recursive: true });
    await page.setViewportSize({ width: 1400, height: 1100 });
    await page.getByRole("radio", { name: "Transactions" }).click();
    for (const theme of ["light", "dark"] as const) {
      if (theme === "dark") await page.getByRole("button", { name: "Switch to Dark Theme" }).click();
      await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
      await page.getByRole("tab", { name: /^To review/ }).click();
      await page.screenshot({ path: path.join(screenshots, `mapper-review-${theme}.png`) });
      await page.getByRole("tab", { name: /^Mapped/ }).click();
      await page.screenshot({ path: path.join(screenshots, `mapper-mapped-${theme}.png`) });
      await line(page, "433812907").click({ position: { x: 10, y: 10 } });
      await page.keyboard.press("n");
      await form.getByLabel("Contains (any of)").fill("swiggy");
      await form.getByLabel("Contains (any of)").press("Enter");
      await form.getByLabel("Doesn’t contain (none of)").fill("instamart");
      await choose(page, form.getByRole("button", { name: "Category (optional)" }), "Dining");
      await expect(form).toContainText("Will map 0 transactions and 1 expenses:");
      await page.screenshot({ path: path.join(screenshots, `mapper-rule-editor-${theme}.png`) });
      await form.getByRole("button", { name: "Cancel" }).click();
    }
  });

  test("the keyboard files a line, moves on and opens the rule editor", async ({ coffrely, page }) => {
    void coffrely;
    const accountId = await bankAccount(page, "HDFC Savings");
    await debit(page, "HDFC Savings", accountId, "2025-03-09", "POS 1 FIRST SHOP");
    await debit(page, "HDFC Savings", accountId, "2025-03-08", "POS 2 SECOND SHOP");
    await debit(page, "HDFC Savings", accountId, "2025-03-07", "POS 3 THIRD SHOP");
    await openMapper(page);

    await line(page, "FIRST").focus();
    await page.keyboard.press("j");
    await expect(line(page, "SECOND")).toBeFocused();
    await page.keyboard.press("ArrowUp");
    await expect(line(page, "FIRST")).toBeFocused();
    await page.keyboard.press("ArrowDown");

    // C opens the chooser; the arrows and Enter pick a category.
    await page.keyboard.press("c");
    const list = page.getByRole("listbox", { name: "Category for POS 2 SECOND SHOP" });
    await expect(list).toBeVisible();
    for (let step = 0; step < 12; step++) {
      const active = await list.getAttribute("aria-activedescendant");
      if (active && (await page.locator(`[id="${active}"]`).textContent()) === "Transport") break;
      await page.keyboard.press("ArrowDown");
    }
    await page.keyboard.press("Enter");
    await expect(line(page, "SECOND")).toHaveCount(0);
    // The line that took its place has the keyboard now.
    await expect(line(page, "THIRD")).toBeFocused();
    await expect.poll(() => storedCategories(page, "HDFC Savings")).toMatchObject({ "POS 2 SECOND SHOP": "transport" });

    await page.keyboard.press("r");
    const form = page.getByRole("dialog", { name: "New rule" });
    await expect(form.getByRole("button", { name: "Remove THIRD" })).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(form).toHaveCount(0);
    await page.keyboard.press("n");
    await expect(form).toBeVisible();
    await expect(form.getByLabel("Contains (any of)")).toBeFocused();
    // A word typed and saved without Enter is still a tag of the rule.
    await page.keyboard.type("SHOP");
    await page.keyboard.press("Tab");
    await form.getByLabel("Contains (any of)").fill("FIRST");
    await form.getByRole("button", { name: "Save rule" }).click();
    await expect
      .poll(async () => (await value<MapRule[]>(page, "ListMapRules")).map((r) => r.contains))
      .toEqual([["SHOP", "FIRST"]]);

    // The palette's quick action opens the same empty form, from any tab.
    await page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: "Dashboard" }).click();
    await page.keyboard.press("Control+K");
    await expect(page.getByRole("dialog", { name: "Command palette" }).getByRole("combobox")).toBeFocused();
    await page.keyboard.type("New mapping rule");
    await expect(page.getByRole("option", { selected: true })).toHaveText(/^New mapping rule/);
    await page.keyboard.press("Enter");
    await expect(form).toBeVisible();
    await expect(form.getByRole("button", { name: "Category (optional)" })).toHaveText("Misc");
    await expect(form).toContainText("Add a tag or a date, and a category or groups.");
  });

  test("twenty thousand lines: only the rows in view are drawn, and applying shows it is at work", async ({
    coffrely,
    page,
  }) => {
    void coffrely;
    // Each review list of this size is several megabytes; the program's answer takes its time.
    test.setTimeout(240_000);
    const count = 20_000;
    const start = new Date(2024, 0, 1);
    const expenses = Array.from({ length: count }, (_, i) => {
      const day = new Date(start);
      day.setDate(day.getDate() + (i % 600));
      const date = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, "0")}-${String(day.getDate()).padStart(2, "0")}`;
      const merchant = i % 2 === 0 ? "Chai Point" : "Third Wave";
      return {
        id: "",
        date,
        description: `Snack run ${i}, ${merchant}`,
        category: "misc",
        accountId: "cash",
        type: "cash",
        amount: 50 + (i % 90),
        recurring: false,
        groupIds: [],
        groups: [],
      };
    });
    const result = await value<{ created: number }>(page, "BulkCreateExpenses", expenses);
    expect(result.created).toBe(count);

    await openMapper(page);
    await page.getByRole("radio", { name: "Expenses" }).click();
    await expect(lineTable(page)).toHaveAccessibleName(`${count} expenses without a rule`, { timeout: 90_000 });
    const more = lineTable(page).getByRole("button", { name: /^Show more/ });
    await expect(more).toHaveText(`Show more (${count - 25} left)`);
    for (let i = 0; i < 20; i++) await more.click();
    await expect(more).toHaveText(`Show more (${count - 25 * 21} left)`);
    const drawn = await lineTable(page).getByRole("row").count();
    expect(drawn).toBeLessThan(60);

    // End walks to the last of all twenty thousand; still only the rows around it are drawn.
    await line(page, "Snack run").first().focus();
    await page.keyboard.press("End");
    await expect(more).toHaveCount(0);
    const last = lineTable(page).getByRole("row").last();
    await expect(last).toBeFocused();
    await expect(last).toContainText("1 Jan 2024");
    expect(await lineTable(page).getByRole("row").count()).toBeLessThan(60);

    // Every text the status line shows while a rule is saved and applied.
    await page.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { statusSeen: string[] }).statusSeen = seen;
      const target = document.querySelector("main [role='status']")!;
      new MutationObserver(() => seen.push(target.textContent ?? "")).observe(target, {
        subtree: true,
        childList: true,
        characterData: true,
      });
    });
    await page.getByRole("button", { name: "New rule" }).click();
    const form = page.getByRole("dialog", { name: "New rule" });
    await form.getByLabel("Contains (any of)").fill("chai point");
    await choose(page, form.getByRole("button", { name: "Category (optional)" }), "Dining");
    await expect(form).toContainText(`Will map 0 transactions and ${count / 2} expenses:`);
    await form.getByRole("button", { name: "Save rule" }).click();
    await expect(lineTable(page)).toHaveAccessibleName(`${count / 2} expenses without a rule`, { timeout: 120_000 });
    await expect(status(page)).toHaveText("");
    const seen = await page.evaluate(() => (window as unknown as { statusSeen: string[] }).statusSeen);
    expect(seen).toContain("Applying the rules to every transaction and expense…");
    await expect(rulesTable(page).getByRole("row").nth(1).getByRole("cell").nth(5)).toHaveText(String(count / 2));
  });
});
