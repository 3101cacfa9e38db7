// The Investment tab as a person uses it: a fixed deposit filled from its advice PDF and saved
// with the file; a transaction and a holding statement imported together through the plan,
// and the same import again adding nothing; a value update and a withdrawal; the portfolio
// total against the Dashboard's Investments card; screenshots of each view in both themes.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import type { Page } from "@playwright/test";
import { callInPage, expect, test } from "./coffrely";
import { textPdf } from "./textPdf";

test.describe.configure({ timeout: 120_000 });
const READING = { timeout: 30_000 };
const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });

async function must<T>(page: Page, method: string, ...args: unknown[]): Promise<T> {
  const outcome = await callInPage(page, method, ...args);
  if (outcome.error !== undefined) throw new Error(`${method}: ${outcome.error}`);
  return outcome.value as T;
}

async function start(page: Page, address: string): Promise<string> {
  await page.goto(address);
  await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  const bank = await must<{ id: string }>(page, "CreateBankAccount", "Guest", {
    name: "SBI Savings",
    bank: "State Bank of India",
    type: "savings",
  });
  return bank.id;
}

async function openTab(page: Page): Promise<void> {
  await tabButton(page, "Investment").click();
  await expect(page.getByRole("heading", { name: "Investment Transactions & Retirement" })).toBeVisible();
}

const view = (page: Page, name: "Dashboard" | "Current" | "Transaction") =>
  page.getByRole("radiogroup", { name: "View" }).getByRole("radio", { name }).click();

const advice = textPdf([
  [
    { x: 40, y: 800, text: "ARAVALI BANK", size: 14 },
    { x: 40, y: 780, text: "Fixed Deposit Advice", size: 12 },
    { x: 40, y: 750, text: "Customer Name: Meera Joshi" },
    { x: 40, y: 730, text: "Deposit Amount" },
    { x: 220, y: 730, text: "Rs. 1,00,000.00" },
    { x: 40, y: 712, text: "Date of Deposit" },
    { x: 220, y: 712, text: "05-Apr-2024" },
    { x: 40, y: 694, text: "Rate of Interest" },
    { x: 220, y: 694, text: "7.25% p.a." },
    { x: 40, y: 676, text: "Maturity Date" },
    { x: 220, y: 676, text: "05-Apr-2025" },
    { x: 40, y: 658, text: "Maturity Amount" },
    { x: 220, y: 658, text: "Rs. 1,07,450.00" },
  ],
]);

const transactions = [
  "Transaction Statement",
  "",
  "Date,Scheme Name,Transaction Type,Amount,Units",
  '05-Apr-2024,Alpha Flexi Cap Fund,Purchase,"10,000.00",100.123',
  "05-Apr-2024,Alpha Flexi Cap Fund,*** Stamp Duty ***,0.50,",
  '05-May-2024,Alpha Flexi Cap Fund,SIP Purchase,"5,000.00",48.5',
  '10-Jun-2024,Beta Gilt Fund,Purchase,"20,000.00",1500.2501',
].join("\r\n");

const holdings = [
  "Holding Statement",
  "Scheme Name,Folio No.,Invested Value,Value as on 31-Mar-2025",
  'Alpha Flexi Cap Fund,12345/67,"15,000.00","18,000.00"',
  'Beta Gilt Fund,88776/10,"20,000.00","21,000.00"',
  'Total,,"35,000.00","39,000.00"',
].join("\r\n");

async function chooseStatements(page: Page) {
  await page.getByRole("button", { name: "Import Investments" }).click();
  const dialog = page.getByRole("dialog", { name: "Import Investments" });
  await dialog.getByLabel("Statement files").setInputFiles([
    { name: "transactions.csv", mimeType: "text/csv", buffer: Buffer.from(transactions) },
    { name: "holdings.csv", mimeType: "text/csv", buffer: Buffer.from(holdings) },
  ]);
  const files = dialog.getByRole("list", { name: "Chosen statements" }).getByRole("listitem");
  await expect(files.nth(0)).toContainText("Read as: Mutual fund transaction statement · 3 rows, 1 skipped", READING);
  await expect(files.nth(1)).toContainText("Read as: Mutual fund holding statement · 2 rows", READING);
  await expect(files.nth(1)).toContainText("Totals match the statement's own");
  await dialog.getByLabel("Select the account these were paid from").selectOption("SBI Savings");
  return dialog;
}

test("a fixed deposit filled from its advice PDF and saved with the file", async ({ coffrely, page }) => {
  await start(page, coffrely.address);
  await openTab(page);
  await page.getByRole("button", { name: "Import Investments" }).click();
  const dialog = page.getByRole("dialog", { name: "Import Investments" });
  await dialog.getByRole("radio", { name: "Add manually" }).click();
  await expect(
    dialog.getByText("Have the FD advice or receipt? Attach the PDF to fill this form; it is saved with the deposit."),
  ).toBeVisible();
  await dialog
    .getByLabel("FD advice file")
    .setInputFiles({ name: "aravali-fd.pdf", mimeType: "application/pdf", buffer: advice });
  await expect(dialog.getByRole("region", { name: "FD advice" })).toContainText(
    "Read as: FD advice (generic labels) · filled bank, principal, start date, maturity date, maturity amount, rate",
    READING,
  );
  await expect(dialog.getByLabel("Name")).toHaveValue("Aravali Bank FD @ 7.25%");
  await expect(dialog.getByLabel("Invested Amount")).toHaveValue("100000");
  await expect(dialog.getByLabel("Current Value")).toHaveValue("107450");
  await expect(dialog.getByLabel("Investment Period")).toHaveValue("2024-04-05");
  await expect(dialog.getByLabel("Maturity Date")).toHaveValue("2025-04-05");
  await expect(dialog.getByRole("button", { name: "Submit" })).toBeDisabled();
  await dialog.getByLabel("Account Id").selectOption("SBI Savings");
  await mkdir(screenshots, { recursive: true });
  await page.setViewportSize({ width: 1440, height: 1100 });
  for (const theme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: theme });
    await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
    await page.screenshot({ path: path.join(screenshots, `investment-fd-form-${theme}.png`), animations: "disabled" });
  }
  await dialog.getByRole("button", { name: "Submit" }).click();
  await expect(dialog).toBeHidden();

  await view(page, "Current");
  const table = page.getByRole("table", { name: "Current holdings" });
  const row = table.getByRole("row").filter({ hasText: "Aravali Bank FD @ 7.25%" });
  await expect(row).toContainText("SBI Savings");
  await expect(row).toContainText("₹1,07,450.00");
  await expect(row.getByRole("button", { name: "Attachment already added" })).toBeDisabled();
  // The proof file is shown inside the program, drawn by the page's own PDF reader.
  await row.getByRole("button", { name: "View attachment" }).click();
  const preview = page.getByRole("dialog", { name: "Aravali Bank FD @ 7.25%" });
  await expect(preview.locator("canvas").first()).toBeVisible(READING);
  await preview.getByRole("button", { name: "Close" }).first().click();
  await expect(preview).toBeHidden();
  const stored = await must<{ name: string; attachment: string }[]>(page, "ListInvestments", "Guest");
  expect(stored).toHaveLength(1);
  expect(stored[0]!.attachment).toMatch(/aravali-fd\.pdf$/);
  const bytes = await must<string>(page, "ReadInvestmentAttachment", stored[0]!.attachment);
  expect(Buffer.from(bytes, "base64").equals(advice)).toBe(true);
});

test("a transaction and a holding statement imported together, and the same import again adding nothing", async ({
  coffrely,
  page,
}) => {
  await page.setViewportSize({ width: 1440, height: 1100 });
  await start(page, coffrely.address);
  await openTab(page);
  let dialog = await chooseStatements(page);
  const plan = dialog.getByRole("table", { name: "Import plan" });
  await expect(plan.getByRole("row")).toHaveCount(6);
  await expect(plan.getByRole("row").filter({ hasText: "Holding" }).first()).toContainText("Value spread over 2 rows");
  await expect(dialog.getByText("5 of 5 selected · 3 new, 0 updated")).toBeVisible();

  await mkdir(screenshots, { recursive: true });
  for (const theme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: theme });
    await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
    await page.screenshot({
      path: path.join(screenshots, `investment-import-plan-${theme}.png`),
      animations: "disabled",
    });
  }
  await page.emulateMedia({ colorScheme: "light" });

  await dialog.getByRole("button", { name: "Import 3" }).click();
  await expect(dialog).toBeHidden();
  await view(page, "Current");
  await page.getByRole("radiogroup", { name: "Category" }).getByRole("radio", { name: "Mutual Funds" }).click();
  const table = page.getByRole("table", { name: "Current holdings" });
  await expect(table.getByRole("row")).toHaveCount(4);
  const values = await must<{ name: string; currentValue: number; valueDate: string }[]>(
    page,
    "ListInvestments",
    "Guest",
  );
  expect(values.map((r) => [r.name, r.currentValue, r.valueDate]).sort()).toEqual([
    ["Alpha Flexi Cap Fund", 12000, "2025-03-31"],
    ["Alpha Flexi Cap Fund", 6000, "2025-03-31"],
    ["Beta Gilt Fund", 21000, "2025-03-31"],
  ]);

  dialog = await chooseStatements(page);
  await expect(dialog.getByText("0 of 5 selected · 0 new, 0 updated")).toBeVisible();
  await expect(dialog.getByRole("table", { name: "Import plan" }).getByText("Already saved")).toHaveCount(3);
  await expect(dialog.getByRole("table", { name: "Import plan" }).getByText("Already up to date")).toHaveCount(2);
  await expect(dialog.getByRole("button", { name: "Import", exact: true })).toBeDisabled();
  await dialog.getByRole("button", { name: "Cancel" }).click();
  expect(await must<unknown[]>(page, "ListInvestments", "Guest")).toHaveLength(3);
});

test("a value update and a withdrawal, and the portfolio total equal to the Dashboard's Investments card", async ({
  coffrely,
  page,
}) => {
  const bank = await start(page, coffrely.address);
  const base = {
    id: "",
    type: "invest",
    accountId: bank,
    maturityDate: "",
    attachment: "",
    status: "active",
    parentId: "",
    valueDate: "",
  };
  await must(page, "CreateInvestment", "Guest", {
    ...base,
    category: "fixed_deposit",
    name: "SBI FD",
    investedAmount: 100000,
    currentValue: 100000,
    investmentDate: "2024-06-01",
    maturityDate: "2027-06-01",
  });
  await must(page, "CreateInvestment", "Guest", {
    ...base,
    category: "equity_mf",
    name: "Gamma Index Fund",
    investedAmount: 50000,
    currentValue: 55000,
    investmentDate: "2023-08-10",
  });
  await must(page, "CreateInvestment", "Guest", {
    ...base,
    category: "retirement",
    name: "Provident Fund",
    investedAmount: 200000,
    currentValue: 240000,
    investmentDate: "2020-04-01",
  });
  await openTab(page);
  await view(page, "Current");
  const row = page.getByRole("table", { name: "Current holdings" }).getByRole("row").filter({ hasText: "SBI FD" });

  await row.getByRole("button", { name: "Update: matured, withdrawn or new value" }).click();
  let update = page.getByRole("dialog", { name: "Update Investment" });
  await expect(update.getByRole("radio", { name: "Matured" })).toHaveAttribute("aria-checked", "true");
  await update.getByRole("radio", { name: "Value update" }).click();
  await update.getByLabel("Current Value").fill("104000");
  await expect(update.getByText("Sets the current value to ₹1,04,000.00 as of this date.")).toBeVisible();
  await update.getByRole("button", { name: "Save" }).click();
  await expect(update).toBeHidden();
  await expect(row).toContainText("₹1,04,000.00");

  await row.getByRole("button", { name: "Update: matured, withdrawn or new value" }).click();
  update = page.getByRole("dialog", { name: "Update Investment" });
  await update.getByRole("radio", { name: "Withdrawn" }).click();
  await update.getByLabel("Amount Withdrawn").fill("30000");
  await update.getByRole("radio", { name: "Partial" }).click();
  await update.getByLabel("Remaining Value").fill("74000");
  await expect(update.getByText("Records a redemption of ₹30,000.00, leaves ₹74,000.00 invested.")).toBeVisible();
  await update.getByRole("button", { name: "Save" }).click();
  await expect(update).toBeHidden();
  await expect(row).toContainText("₹74,000.00");
  await expect(row).toContainText("+₹4,000.00 (+4.0%)");

  await view(page, "Transaction");
  const history = page.getByRole("table", { name: "Transactions" });
  await expect(history.getByRole("row").filter({ hasText: "Redemption" })).toContainText("₹30,000.00");
  await expect(
    history
      .getByRole("row")
      .filter({ hasText: "Redemption" })
      .getByRole("button", { name: "Update the holding this came from" }),
  ).toBeDisabled();

  await view(page, "Dashboard");
  const total = page.getByRole("group", { name: "Total" });
  // Open holdings only: 74,000 + 55,000 + 2,40,000.
  await expect(total).toContainText("₹3,69,000");
  await expect(total).toContainText("Invested ₹3,50,000 · across all categories");
  await tabButton(page, "Dashboard").click();
  await expect(page.getByTitle("Open Investments")).toContainText("₹3,69,000");

  await mkdir(screenshots, { recursive: true });
  await page.setViewportSize({ width: 1440, height: 1100 });
  for (const theme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: theme });
    await page.reload();
    await openTab(page);
    await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
    await expect(page.getByRole("group", { name: "Total" })).toContainText("₹3,69,000");
    await page.screenshot({
      path: path.join(screenshots, `investment-overview-${theme}.png`),
      fullPage: true,
      animations: "disabled",
    });
    await view(page, "Current");
    await page.screenshot({
      path: path.join(screenshots, `investment-holdings-${theme}.png`),
      fullPage: true,
      animations: "disabled",
    });
    await view(page, "Transaction");
    await page.screenshot({
      path: path.join(screenshots, `investment-history-${theme}.png`),
      fullPage: true,
      animations: "disabled",
    });
  }
});

test("the palette's Import investments opens the import", async ({ coffrely, page }) => {
  await start(page, coffrely.address);
  await page.keyboard.press("Control+K");
  const palette = page.getByRole("dialog", { name: "Command palette" });
  await palette.getByRole("option").filter({ hasText: "Import investments" }).click();
  await expect(page.getByRole("dialog", { name: "Import Investments" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Choose statements" })).toBeVisible();
});
