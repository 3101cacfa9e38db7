// The Account tab driven as a person would: accounts and cards through their dialog,
// transactions added, edited, moved and deleted, the tables filtered, statements with their
// files, the quick actions, and a 100,000-row account scrolled to its end.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import type { Locator, Page } from "@playwright/test";
import { callInPage, expect, test } from "./coffrely";
import { screenScreenshot } from "./screenshots";

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");
const thisYear = new Date().getFullYear();

const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });
const dialog = (page: Page, name: string) => page.getByRole("dialog", { name });
const total = (page: Page, label: string) => page.getByRole("group", { name: label });
const txnTable = (page: Page) => page.getByLabel("Transactions table").getByRole("table");
const bodyRows = (table: Locator) => table.locator("tbody tr:not([aria-hidden])");

async function openAccountTab(page: Page, loadTimeout = 5_000): Promise<void> {
  await tabButton(page, "Account").click();
  await expect(page.getByRole("heading", { name: "Account & Credit Cards" })).toBeVisible();
  await expect(page.locator("[aria-busy]").first()).toHaveAttribute("aria-busy", "false", { timeout: loadTimeout });
}

async function chooseAccount(page: Page, name: string): Promise<void> {
  await page.locator(".acct-selector-button").click();
  await page
    .getByRole("list", { name: "Accounts" })
    .getByRole("button", { name: new RegExp(`^${name}`) })
    .click();
}

async function addBank(page: Page, name: string, bank: string): Promise<void> {
  await page.getByRole("button", { name: "Add Account" }).click();
  const form = dialog(page, "Add Account");
  await form.getByLabel("Account Name").fill(name);
  await form.getByLabel("Bank").selectOption(bank);
  await form.getByLabel("IFSC Code").fill("HDFC0001234");
  await form.getByRole("button", { name: "Submit" }).click();
  await expect(form).toBeHidden();
}

async function addCard(page: Page, name: string, limit: string): Promise<void> {
  await page.getByRole("button", { name: "Add Account" }).click();
  const form = dialog(page, "Add Account");
  await form.getByRole("radio", { name: "Credit Card" }).click();
  await form.getByLabel("Credit Card Name").fill(name);
  await form.getByLabel("Bank").selectOption("ICICI Bank");
  await form.getByLabel("Limit").fill(limit);
  await expect(form.getByRole("button", { name: "Submit" })).toBeDisabled();
  await form.getByLabel("Billing Day").selectOption("12");
  await form.getByRole("button", { name: "Submit" }).click();
  await expect(form).toBeHidden();
}

interface TxnInput {
  account: string;
  type: "Credit" | "Debit";
  amount: string;
  date: string;
  party: string;
  description?: string;
  category?: string;
}

async function addTransaction(page: Page, txn: TxnInput): Promise<void> {
  await page.getByRole("button", { name: "Add Transaction" }).click();
  const form = dialog(page, "Add Transaction");
  await form.getByLabel("Account").selectOption({ label: txn.account });
  await form.getByRole("radio", { name: txn.type }).click();
  await form.getByLabel("Amount").fill(txn.amount);
  await form.getByLabel("Date").fill(txn.date);
  await form.getByLabel(txn.type === "Credit" ? "Creditor" : "Receiver").fill(txn.party);
  if (txn.description) await form.getByLabel("Description").fill(txn.description);
  if (txn.category) {
    await form.getByRole("button", { name: "Category" }).click();
    await form.getByRole("option", { name: txn.category }).click();
  }
  await form.getByRole("button", { name: "Submit" }).click();
  await expect(form).toBeHidden();
}

async function pdfBytes(): Promise<Buffer> {
  return Buffer.from("%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n");
}

test.describe("the Account tab", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    await openAccountTab(page);
  });

  test("accounts and cards are added, clash by name, edited and deleted", async ({ page }) => {
    await expect(total(page, "Current Account Balance")).toContainText("₹0");
    await addBank(page, "HDFC Savings", "HDFC Bank");
    await addCard(page, "Regalia", "100000");
    await expect(total(page, "Total Credit Card Bill")).toContainText("Across 1 credit card · ₹1,00,000 limit");

    // A card whose folder would be the bank account's is refused inside the dialog.
    await page.getByRole("button", { name: "Add Account" }).click();
    const clash = dialog(page, "Add Account");
    await clash.getByRole("radio", { name: "Credit Card" }).click();
    await clash.getByLabel("Credit Card Name").fill("hdfc savings");
    await clash.getByLabel("Bank").selectOption("HDFC Bank");
    await clash.getByLabel("Billing Day").selectOption("05");
    await clash.getByRole("button", { name: "Submit" }).click();
    await expect(clash.getByRole("alert")).toHaveText("name already used by another account or credit card");
    await clash.getByRole("button", { name: "Cancel" }).click();

    await page.locator(".acct-selector-button").click();
    await page.getByRole("button", { name: "Edit Regalia" }).click();
    const edit = dialog(page, "Edit Account");
    await expect(edit.getByLabel("Billing Day")).toHaveValue("12");
    await edit.getByLabel("Credit Card Name").fill("Regalia Gold");
    await edit.getByRole("button", { name: "Save Changes" }).click();
    await expect(edit).toBeHidden();

    await page.locator(".acct-selector-button").click();
    await page.getByRole("button", { name: "Edit Regalia Gold" }).click();
    await dialog(page, "Edit Account").getByRole("button", { name: "Delete" }).click();
    const ask = dialog(page, "Delete Account");
    await expect(ask).toContainText('Are you sure you want to delete "Regalia Gold"? This can\'t be undone.');
    await ask.getByRole("button", { name: "Delete" }).click();
    await page.locator(".acct-selector-button").click();
    const menu = page.getByRole("list", { name: "Accounts" });
    await expect(menu.getByRole("button", { name: /^HDFC Savings/ })).toBeVisible();
    await expect(menu.getByRole("button", { name: /^Regalia/ })).toHaveCount(0);
  });

  test("an account and a card start from the balances entered with them, here and on the Dashboard", async ({
    page,
  }) => {
    await page.getByRole("button", { name: "Add Account" }).click();
    const bank = dialog(page, "Add Account");
    await bank.getByLabel("Account Name").fill("Axis Savings");
    await bank.getByLabel("Bank").selectOption("Axis Bank");
    await bank.getByLabel("Starting balance").fill("46000");
    await bank.getByLabel("Balance on").fill("2024-01-01");
    await bank.getByRole("button", { name: "Submit" }).click();
    await expect(bank).toBeHidden();

    await page.getByRole("button", { name: "Add Account" }).click();
    const card = dialog(page, "Add Account");
    await card.getByRole("radio", { name: "Credit Card" }).click();
    await card.getByLabel("Credit Card Name").fill("Ace");
    await card.getByLabel("Bank").selectOption("Axis Bank");
    await card.getByLabel("Billing Day").selectOption("12");
    await card.getByLabel("Amount owed now").fill("8200");
    await card.getByRole("button", { name: "Submit" }).click();
    await expect(card).toBeHidden();

    await addTransaction(page, {
      account: "Axis Savings",
      type: "Debit",
      amount: "1000",
      date: "2024-02-01",
      party: "Grocer",
    });
    await expect(total(page, "Current Account Balance")).toContainText("₹45,000");
    await expect(total(page, "Total Credit Card Bill")).toContainText("₹8,200");
    await chooseAccount(page, "Axis Savings");
    await expect(bodyRows(txnTable(page)).filter({ hasText: "Starting balance" })).toHaveCount(1);

    await tabButton(page, "Dashboard").click();
    await expect(page.getByTitle("Open Cash in Bank")).toContainText("₹45,000");
  });

  test("the totals say they are loading rather than show zeros", async ({ page }) => {
    await callInPage(page, "CreateBankAccount", "Guest", { name: "Slow", bank: "HDFC Bank", type: "savings" });
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route("**/call/ListBankAccounts", async (route) => {
      await held;
      await route.continue();
    });
    await tabButton(page, "Dashboard").click();
    await tabButton(page, "Account").click();
    const balance = total(page, "Current Account Balance");
    await expect(balance).toHaveAttribute("aria-busy", "true");
    await expect(balance).toContainText("Loading…");
    await expect(total(page, "Total Account Credit")).not.toContainText(/₹0|0 credit entries/);
    release();
    await expect(balance).not.toHaveAttribute("aria-busy", "true");
    await expect(balance).toContainText("₹0");
  });

  test("transactions are added, filtered, edited, moved and deleted, and the totals follow", async ({ page }) => {
    test.setTimeout(120_000);
    await addBank(page, "HDFC Savings", "HDFC Bank");
    await addCard(page, "Regalia", "100000");
    await addTransaction(page, {
      account: "HDFC Savings",
      type: "Credit",
      amount: "50000",
      date: `${thisYear}-01-03`,
      party: "Employer",
      description: "Salary",
    });
    await addTransaction(page, {
      account: "HDFC Savings",
      type: "Debit",
      amount: "1200",
      date: `${thisYear}-01-05`,
      party: "Landlord",
      description: "Rent",
      category: "Housing",
    });
    await addTransaction(page, {
      account: "Regalia",
      type: "Debit",
      amount: "3000",
      date: `${thisYear}-01-07`,
      party: "Amazon",
      description: "Books",
    });
    await addTransaction(page, {
      account: "HDFC Savings",
      type: "Debit",
      amount: "800",
      date: `${thisYear - 2}-06-15`,
      party: "Grocer",
      description: "Old groceries",
    });

    await expect(total(page, "Current Account Balance")).toContainText("₹48,000");
    await expect(total(page, "Total Account Credit")).toContainText("1 credit entry in range");
    await expect(total(page, "Total Account Debit")).toContainText("₹2,000");
    await expect(total(page, "Total Credit Card Bill")).toContainText("₹3,000");
    await expect(total(page, "Total Credit Card Bill")).toContainText("3% of limit used");

    await chooseAccount(page, "All Accounts");
    const table = txnTable(page);
    await expect(bodyRows(table)).toHaveCount(4);
    await expect(bodyRows(table).first()).toContainText("Regalia");
    await expect(bodyRows(table).filter({ hasText: "Rent" })).toContainText("Housing");

    await chooseAccount(page, "HDFC Savings");
    await expect(bodyRows(table)).toHaveCount(3);
    const typeFilter = page.getByRole("radiogroup", { name: "Type" });
    await typeFilter.getByRole("radio", { name: "Debit" }).click();
    await expect(bodyRows(table)).toHaveCount(2);
    await typeFilter.getByRole("radio", { name: "All" }).click();

    // Custom dates: only last year onwards, then only two years back.
    await page.getByRole("radiogroup", { name: "Date range" }).getByRole("radio", { name: "Custom" }).click();
    await page.getByLabel("Start year").selectOption(String(thisYear - 1));
    await expect(bodyRows(table)).toHaveCount(2);
    await page.getByLabel("Start year").selectOption("");
    await page.getByLabel("End year").selectOption(String(thisYear - 2));
    await expect(bodyRows(table)).toHaveCount(1);
    await expect(bodyRows(table)).toContainText("Old groceries");
    await page.getByRole("radiogroup", { name: "Date range" }).getByRole("radio", { name: "All" }).click();

    await bodyRows(table).filter({ hasText: "Rent" }).getByRole("button", { name: "Edit transaction" }).click();
    const edit = dialog(page, "Edit Transaction");
    await edit.getByLabel("Amount").fill("0");
    await expect(edit.getByText("Amount must be at least 0.01.")).toBeVisible();
    await expect(edit.getByRole("button", { name: "Save Changes" })).toBeDisabled();
    await edit.getByLabel("Amount").fill("1500");
    await edit.getByRole("button", { name: "Save Changes" }).click();
    await expect(bodyRows(table).filter({ hasText: "Rent" })).toContainText("₹1,500.00");

    // Moving a row to the card takes it out of this account's table.
    await bodyRows(table).filter({ hasText: "Rent" }).getByRole("button", { name: "Edit transaction" }).click();
    await dialog(page, "Edit Transaction").getByLabel("Account").selectOption({ label: "Regalia" });
    await dialog(page, "Edit Transaction").getByRole("button", { name: "Save Changes" }).click();
    await expect(bodyRows(table).filter({ hasText: "Rent" })).toHaveCount(0);
    await chooseAccount(page, "Regalia");
    await expect(bodyRows(table).filter({ hasText: "Rent" })).toContainText("Regalia");

    await bodyRows(table).filter({ hasText: "Books" }).getByRole("button", { name: "Delete transaction" }).click();
    const ask = dialog(page, "Delete Transaction");
    await expect(ask).toContainText('Are you sure you want to delete "Books"? This can\'t be undone.');
    await ask.getByRole("button", { name: "Delete" }).click();
    await expect(bodyRows(table)).toHaveCount(1);

    await chooseAccount(page, "All Accounts");
    await expect(bodyRows(table)).toHaveCount(3);
    await mkdir(screenshots, { recursive: true });
    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await page.screenshot({
        path: path.join(screenshots, `account-transactions-${scheme}.png`),
        animations: "disabled",
      });
    }

    await page.getByRole("main").getByRole("button", { name: "Dashboard", exact: true }).click();
    await expect(total(page, "Current Account Balance")).toContainText("₹49,200");
    await expect(total(page, "Total Credit Card Bill")).toContainText("₹1,500");

    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await screenScreenshot(page, {
        path: path.join(screenshots, `account-overview-${scheme}.png`),
        animations: "disabled",
      });
    }
  });

  test("a statement is added with its file, opened, downloaded, stripped of it, re-attached and deleted", async ({
    page,
  }) => {
    test.setTimeout(90_000);
    await addBank(page, "HDFC Savings", "HDFC Bank");
    await addCard(page, "Regalia", "100000");

    await page.getByRole("button", { name: "Add Statement" }).click();
    const form = dialog(page, "Add Statement");
    await expect(form.getByText("Choose a file")).toBeVisible();
    await form.getByLabel("Account").selectOption({ label: "HDFC Savings" });
    await expect(form.getByLabel("Billing Amount")).toHaveCount(0);
    await form.getByLabel("Account").selectOption({ label: "Regalia" });
    await form.getByLabel("Start month").selectOption("01");
    await form.getByLabel("Start year").selectOption(String(thisYear));
    // Choosing the start proposed the following month as the end.
    await expect(form.getByLabel("End month")).toHaveValue("02");
    await form.getByLabel("End month").selectOption("01");
    await expect(form.getByRole("alert")).toHaveText("End date must be after the start date.");
    await form.getByLabel("End month").selectOption("02");
    await form.getByLabel("Billing Amount").fill("4250.5");
    await expect(form.getByRole("button", { name: "Submit" })).toBeDisabled();
    await form
      .getByLabel("Statement File")
      .setInputFiles({ name: "jan.pdf", mimeType: "application/pdf", buffer: await pdfBytes() });
    await expect(form.getByText("jan.pdf")).toBeVisible();
    await expect(form.getByRole("status")).toContainText(
      "Couldn't read this file. Fill in the details by hand; the file is still saved.",
    );

    await mkdir(screenshots, { recursive: true });
    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await page.screenshot({
        path: path.join(screenshots, `account-statement-dialog-${scheme}.png`),
        animations: "disabled",
      });
    }
    await form.getByRole("button", { name: "Submit" }).click();
    await expect(form).toBeHidden();

    await chooseAccount(page, "Regalia");
    await page.getByRole("tab", { name: "Bill & Books" }).click();
    const books = page.getByRole("table");
    const row = bodyRows(books).filter({ hasText: "Regalia" });
    await expect(row).toContainText(`Jan ${thisYear} - Feb ${thisYear}`);
    await expect(row).toContainText(`Regalia_${thisYear}-01_${thisYear}-02.pdf`);
    await expect(row).toContainText("₹4,250.50");
    await expect(row.getByRole("button", { name: "Attachment already added" })).toBeDisabled();

    const popup = page.waitForEvent("popup");
    await row.getByRole("button", { name: "View attachment" }).click();
    await expect.poll(async () => (await popup).url()).toMatch(/^blob:/);
    await (await popup).close();

    const download = page.waitForEvent("download");
    await row.getByRole("button", { name: "Download attachment" }).click();
    expect((await download).suggestedFilename()).toBe(`Regalia_${thisYear}-01_${thisYear}-02.pdf`);

    await row.getByRole("button", { name: "Remove attachment" }).click();
    const remove = dialog(page, "Remove Attachment");
    await expect(remove).toContainText(
      `Remove "Regalia_${thisYear}-01_${thisYear}-02.pdf"? The statement itself is kept. This can't be undone.`,
    );
    await remove.getByRole("button", { name: "Remove" }).click();
    await expect(row.getByRole("button", { name: "View attachment" })).toBeDisabled();

    await row
      .getByLabel("Attachment file")
      .setInputFiles({ name: "again.pdf", mimeType: "application/pdf", buffer: await pdfBytes() });
    await expect(row.getByRole("button", { name: "View attachment" })).toBeEnabled();

    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await page.screenshot({ path: path.join(screenshots, `account-books-${scheme}.png`), animations: "disabled" });
    }

    await row.getByRole("button", { name: "Delete statement" }).click();
    await dialog(page, "Delete Statement").getByRole("button", { name: "Delete" }).click();
    await expect(bodyRows(books)).toHaveText(["No statements added yet."]);
  });

  test("the quick actions open the account, transaction and statement dialogs", async ({ page }) => {
    for (const [action, title] of [
      ["Add account", "Add Account"],
      ["Add transaction", "Add Transaction"],
      ["Add statement", "Add Statement"],
    ] as const) {
      await tabButton(page, "Dashboard").click();
      await page.keyboard.press("Control+K");
      const palette = dialog(page, "Command palette");
      await palette.getByRole("combobox").fill(action);
      await palette
        .getByRole("option", { name: new RegExp(action) })
        .first()
        .click();
      await expect(dialog(page, title)).toBeVisible();
      await dialog(page, title).getByRole("button", { name: "Cancel" }).click();
      await expect(dialog(page, title)).toBeHidden();
    }
  });

  test("an account with 100,000 transactions keeps few rows in the page and scrolls to its oldest", async ({
    coffrely,
    page,
  }) => {
    test.setTimeout(300_000);
    const created = await callInPage(page, "CreateBankAccount", "Guest", {
      id: "",
      name: "Big",
      bank: "HDFC Bank",
      type: "savings",
      accountNumber: "",
      ifscCode: "",
      branchName: "",
      nomineeName: "",
    });
    expect(created.error).toBeUndefined();
    const accountId = (created.value as { id: string }).id;
    const start = Date.UTC(2000, 0, 1);
    for (let chunk = 0; chunk < 4; chunk++) {
      const rows = Array.from({ length: 25_000 }, (_, k) => {
        const i = chunk * 25_000 + k;
        return {
          id: "",
          entityId: accountId,
          type: i % 3 === 0 ? "credit" : "debit",
          amount: 100 + (i % 50),
          date: new Date(start + Math.floor(i / 10) * 86_400_000).toISOString().slice(0, 10),
          receiver: `Party ${i % 97}`,
          description: `Row ${i}`,
          category: "",
        };
      });
      // Straight to the program's endpoint: handing 25,000 rows through the page's bridge
      // would only measure the browser's message passing.
      const response = await page.request.post(`${coffrely.origin}call/BulkCreateAccountTransactions`, {
        headers: { Authorization: `Bearer ${coffrely.token}` },
        data: ["Guest", "Big", rows],
      });
      expect(response.ok()).toBe(true);
    }

    await page.reload();
    const asked = Date.now();
    await openAccountTab(page, 120_000);
    console.log(`100,000 rows loaded and shown in ${Date.now() - asked} ms`);
    await chooseAccount(page, "Big");
    const table = txnTable(page);
    await expect(bodyRows(table).first()).toContainText("Row 99999");
    const inPage = await bodyRows(table).count();
    expect(inPage).toBeLessThan(200);

    const box = page.getByLabel("Transactions table");
    await box.evaluate((element) => element.scrollTo({ top: element.scrollHeight }));
    await expect(bodyRows(table).last()).toContainText("Row 0");
    expect(await bodyRows(table).count()).toBeLessThan(200);
    // A scroll to the middle draws the rows there.
    await box.evaluate((element) => element.scrollTo({ top: element.scrollHeight / 2 }));
    await expect(
      bodyRows(table)
        .filter({ hasText: /Row 4\d{4}\b/ })
        .first(),
    ).toBeVisible();
    await mkdir(screenshots, { recursive: true });
    await page.screenshot({ path: path.join(screenshots, "account-100k-light.png"), animations: "disabled" });
  });
});
