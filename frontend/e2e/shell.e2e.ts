import { readFile } from "node:fs/promises";
import type { Page } from "@playwright/test";
import type { Profile } from "../src/core/types";
import { callInPage, expect, test } from "./coffrely";
import { zipEntryNames } from "./zip";

const profile = (name: string, extra: Partial<Profile> = {}): Profile => ({
  name,
  color: "",
  currency: "",
  baseTheme: "",
  themeColor: "",
  isAdmin: false,
  notifications: [],
  ...extra,
});

async function must<T>(page: Page, method: string, ...args: unknown[]): Promise<T> {
  const outcome = await callInPage(page, method, ...args);
  expect(outcome.error, `${method} failed`).toBeUndefined();
  return outcome.value as T;
}

async function open(page: Page, address: string) {
  await page.goto(address);
  await expect(page.getByTestId("current-profile")).toHaveText("Guest");
}

const current = (page: Page) => page.getByTestId("current-profile");
const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label });
const screenTitle = (page: Page) => page.getByRole("main").getByRole("heading", { level: 1 });

async function switchTo(page: Page, name: string) {
  await page.getByRole("button", { name: /^Profile / }).click();
  await page.getByRole("group", { name: "Switch Profile" }).getByRole("button", { name, exact: true }).click();
  await expect(current(page)).toHaveText(name);
}

test.describe("the frame", () => {
  test("a stored tab reopens after a restart, an unknown one shows the Dashboard", async ({ coffrely, page }) => {
    await open(page, coffrely.address);
    await tabButton(page, "Taxes").click();
    await expect(screenTitle(page)).toHaveText("Taxes");
    await expect(tabButton(page, "Taxes")).toHaveAttribute("aria-current", "page");

    await page.reload();
    await expect(screenTitle(page)).toHaveText("Taxes");

    await page.evaluate(() => localStorage.setItem("coffrely.currentTab", "reports"));
    await page.reload();
    await expect(screenTitle(page)).toHaveText("Dashboard");
    await expect(tabButton(page, "Dashboard")).toHaveAttribute("aria-current", "page");
  });

  test("the sidebar stays collapsed across a reload and names its tabs by tooltip", async ({ coffrely, page }) => {
    await open(page, coffrely.address);
    await page.getByRole("button", { name: "Collapse sidebar" }).click();
    await expect(tabButton(page, "Income")).toHaveAttribute("title", "Income");
    expect(await page.evaluate(() => localStorage.getItem("coffrely.sidebarCollapsed"))).toBe("true");
    await page.reload();
    await page.getByRole("button", { name: "Expand sidebar" }).click();
    expect(await page.evaluate(() => localStorage.getItem("coffrely.sidebarCollapsed"))).toBe("false");
    await expect(page.getByText("100% Private & Offline")).toBeVisible();
  });

  test("a quick action opens its tab and is performed there once", async ({ coffrely, page }) => {
    await open(page, coffrely.address);
    const quickAdd = async (label: RegExp) => {
      await page.getByRole("button", { name: "Quick add" }).click();
      await page.getByRole("group", { name: "Quick Add" }).getByRole("button", { name: label }).click();
    };

    // The Vault performs the action it is handed once, and a later visit opens nothing.
    await quickAdd(/Vault document/);
    await expect(screenTitle(page)).toHaveText("Vault");
    await expect(page.getByRole("dialog", { name: "Add document" })).toBeVisible();
    expect(await page.evaluate(() => localStorage.getItem("coffrely.currentTab"))).toBe("vault");
    await page.keyboard.press("Escape");
    await tabButton(page, "Dashboard").click();
    await tabButton(page, "Vault").click();
    await expect(screenTitle(page)).toHaveText("Vault");
    await expect(page.getByRole("dialog")).toHaveCount(0);

    // A built screen performs the action it is handed.
    await quickAdd(/Import expenses/);
    await expect(screenTitle(page)).toHaveText("Expense & Budget");
    await expect(page.getByRole("dialog", { name: "Import expenses" })).toBeVisible();
    await page.getByRole("dialog", { name: "Import expenses" }).getByRole("button", { name: "Close" }).first().click();

    // A bank statement belongs to an account.
    await quickAdd(/Import statement/);
    await expect(screenTitle(page)).toHaveText("Account & Credit Cards");
    await expect(page.getByRole("dialog", { name: /statement/i })).toBeVisible();
  });

  test("menus close on Escape and on a press outside", async ({ coffrely, page }) => {
    await open(page, coffrely.address);
    await page.getByRole("button", { name: "Quick add" }).click();
    await expect(page.getByRole("group", { name: "Quick Add" })).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(page.getByRole("group", { name: "Quick Add" })).toHaveCount(0);

    await page.getByRole("button", { name: /^Profile / }).click();
    await expect(page.getByRole("group", { name: "Switch Profile" })).toBeVisible();
    await screenTitle(page).click();
    await expect(page.getByRole("group", { name: "Switch Profile" })).toHaveCount(0);
  });

  test("the theme toggle flips the theme and saves it into the profile", async ({ coffrely, page }) => {
    await page.emulateMedia({ colorScheme: "light" });
    await open(page, coffrely.address);
    await page.getByRole("button", { name: "Switch to Dark Theme" }).click();
    await expect(page.locator("html")).toHaveAttribute("data-theme", "dark");
    await expect(page.getByRole("button", { name: "Switch to Light Theme" })).toBeVisible();
    await expect.poll(async () => (await must<Profile[]>(page, "ListProfiles"))[0]?.baseTheme).toBe("dark");
  });
});

test.describe("profiles from the frame", () => {
  test("the accent is saved into the profile and kept for a profile without one", async ({ coffrely, page }) => {
    await open(page, coffrely.address);
    await must(page, "CreateProfile", profile("Plain"));
    await page.reload();
    await expect(current(page)).toHaveText("Guest");

    await page.getByRole("button", { name: "Settings" }).click();
    const settings = page.getByRole("dialog", { name: "Settings" });
    await settings.getByRole("radio", { name: "Blue" }).click();
    await expect(settings.getByRole("radio", { name: "Blue" })).toHaveAttribute("aria-checked", "true");
    await expect
      .poll(async () => (await must<Profile[]>(page, "ListProfiles")).find((p) => p.name === "Guest")?.themeColor)
      .toBe("blue");
    const solid = () => page.evaluate(() => document.documentElement.style.getPropertyValue("--accent-solid"));
    const blueSolid = await solid();
    expect(["#3b82f6", "#2563eb"]).toContain(blueSolid);
    await settings.getByRole("button", { name: "Close" }).click();
    await expect(settings).toHaveCount(0);

    await switchTo(page, "Plain");
    expect(await solid()).toBe(blueSolid);
  });

  test("add, rename the current profile, then delete it", async ({ coffrely, page }) => {
    await open(page, coffrely.address);
    await page.getByRole("button", { name: /^Profile / }).click();
    await page.getByRole("button", { name: "Add Profile" }).click();
    const add = page.getByRole("dialog", { name: "Add Profile" });
    await expect(add.getByRole("button", { name: "Add" })).toBeDisabled();
    await add.getByLabel("Name").fill("  Meera  ");
    await add.getByLabel("Name").press("Enter");
    await expect(add).toHaveCount(0);
    // Adding does not change who is current.
    await expect(current(page)).toHaveText("Guest");
    const created = (await must<Profile[]>(page, "ListProfiles")).find((p) => p.name === "Meera");
    expect(created).toMatchObject({ color: "#ef4444", isAdmin: false });

    await switchTo(page, "Meera");
    await page.getByRole("button", { name: /^Profile / }).click();
    await page.getByRole("button", { name: "Edit Meera" }).click();
    const edit = page.getByRole("dialog", { name: "Edit Profile" });
    await edit.getByLabel("Name").fill("Guest");
    await edit.getByRole("button", { name: "Save" }).click();
    await expect(edit.getByRole("alert")).toHaveText("profile name already in use");
    await edit.getByLabel("Name").fill("Meera K");
    await edit.getByRole("button", { name: "Colour #3b82f6" }).click();
    await edit.getByRole("button", { name: "Save" }).click();
    await expect(edit).toHaveCount(0);
    await expect(current(page)).toHaveText("Meera K");
    expect((await must<Profile[]>(page, "ListProfiles")).map((p) => [p.name, p.color])).toEqual([
      ["Guest", ""],
      ["Meera K", "#3b82f6"],
    ]);

    await page.getByRole("button", { name: /^Profile / }).click();
    await page.getByRole("button", { name: "Edit Meera K" }).click();
    await page.getByRole("dialog", { name: "Edit Profile" }).getByRole("button", { name: "Delete" }).click();
    const confirm = page.getByRole("dialog", { name: "Delete Profile" });
    await expect(confirm).toContainText(
      "Are you sure you want to delete Meera K? All of its data will be permanently removed. This can't be undone.",
    );
    await confirm.getByRole("button", { name: "Delete" }).click();
    await expect(confirm).toHaveCount(0);
    // The administrator becomes current.
    await expect(current(page)).toHaveText("Guest");
  });

  test("deleting the only profile is refused in the confirmation", async ({ coffrely, page }) => {
    await open(page, coffrely.address);
    await page.getByRole("button", { name: /^Profile / }).click();
    await page.getByRole("button", { name: "Edit Guest" }).click();
    await page.getByRole("dialog", { name: "Edit Profile" }).getByRole("button", { name: "Delete" }).click();
    const confirm = page.getByRole("dialog", { name: "Delete Profile" });
    await confirm.getByRole("button", { name: "Delete" }).click();
    await expect(confirm.getByRole("alert")).toHaveText("cannot delete the guest profile while it is the only profile");
    await expect(confirm).toBeVisible();
  });

  test("Download exports the current profile as a ZIP of its files", async ({ coffrely, page }, info) => {
    await open(page, coffrely.address);
    await must(page, "CreateBankAccount", "Guest", {
      id: "",
      name: "Salary",
      bank: "HDFC Bank",
      type: "savings",
      accountNumber: "50100012345678",
      ifscCode: "HDFC0000123",
      branchName: "",
      nomineeName: "",
    });
    await must(page, "CreateExpense", "Guest", {
      id: "",
      date: "2026-03-05",
      description: "Groceries",
      category: "",
      accountId: "cash",
      type: "",
      amount: 640,
      recurring: false,
      groupIds: [],
      groups: [],
    });
    await page.getByRole("button", { name: "Settings" }).click();
    const downloading = page.waitForEvent("download");
    await page.getByRole("dialog", { name: "Settings" }).getByRole("button", { name: "Download" }).click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe("Guest-export.zip");
    const saved = info.outputPath("export.zip");
    await download.saveAs(saved);
    const names = zipEntryNames(await readFile(saved));
    expect(names).toEqual(expect.arrayContaining(["account/account.db", "db/expense.db"]));
  });
});

test.describe("support", () => {
  test("shows the app's details and opens the contact page in a new browser tab", async ({
    coffrely,
    page,
    context,
  }) => {
    await open(page, coffrely.address);
    await page.getByRole("button", { name: "Support" }).click();
    const support = page.getByRole("dialog", { name: "Support" });
    await expect(support).toContainText("v1.0.0");
    await expect(support).toContainText("nothing is uploaded, synced, or shared with any third party");
    // The machine has no network: the new tab is answered here, its address is what matters.
    await context.route("https://github.com/**", (route) =>
      route.fulfill({ contentType: "text/html", body: "<p>profile</p>" }),
    );
    const opening = context.waitForEvent("page");
    await support.getByRole("button", { name: /github\.com/ }).click();
    const tab = await opening;
    await expect.poll(() => tab.url()).toContain("github.com/coffrely");
    await tab.close();
    await page.keyboard.press("Escape");
    await expect(support).toHaveCount(0);
  });
});

test.describe("sample mode", () => {
  test("runs the frame and the Dashboard on sample records without calling the core", async ({ coffrely, page }) => {
    const calls: string[] = [];
    page.on("request", (request) => {
      if (new URL(request.url()).pathname.startsWith("/call/")) calls.push(request.url());
    });
    await page.goto(`${coffrely.origin}?mock=true#token=${coffrely.token}`);
    await expect(current(page)).toHaveText("Asha");
    await expect(screenTitle(page)).toHaveText("Dashboard");
    await expect(page.getByText("Sample data").first()).toBeVisible();
    await expect(page.getByText("Needs attention")).toBeVisible();
    await switchTo(page, "Ravi");
    expect(calls).toEqual([]);
  });
});
