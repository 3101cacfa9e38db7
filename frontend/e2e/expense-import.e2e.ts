import { mkdir, readFile } from "node:fs/promises";
import path from "node:path";
import type { Locator, Page } from "@playwright/test";
import ExcelJS from "exceljs";
import type { Expense } from "../src/core/expense";
import { expect, test } from "./coffrely";
import { must, record } from "./expenseRecords";

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");
const XLSX = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
const FIXTURES = path.resolve(import.meta.dirname, "../src/import/fixtures/expenses");

interface Truth {
  rows: Array<{ date: string; description: string; amount: number }>;
  problems: string[];
  notes: string[];
}

type Cell = string | number | null;

async function workbook(sheets: Record<string, Cell[][]>): Promise<Buffer> {
  const book = new ExcelJS.Workbook();
  for (const [name, rows] of Object.entries(sheets)) {
    const sheet = book.addWorksheet(name);
    for (const row of rows) sheet.addRow(row);
  }
  return Buffer.from(await book.xlsx.writeBuffer());
}

async function openExpenseTab(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Expense", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Expense & Budget" })).toBeVisible();
  await expect(page.getByText("Loading…")).toHaveCount(0);
}

async function openImport(page: Page): Promise<Locator> {
  await page.getByRole("button", { name: "Import Data" }).click();
  const dialog = page.getByRole("dialog", { name: "Import expenses" });
  await expect(dialog).toBeVisible();
  return dialog;
}

async function chooseFile(dialog: Locator, name: string, buffer: Buffer, mimeType = XLSX): Promise<void> {
  await dialog.getByLabel("File to import").setInputFiles({ name, mimeType, buffer });
}

// Reading starts by loading the workbook reader, which takes a moment on a cold page.
const READING = { timeout: 30_000 };
const banner = (page: Page) =>
  page
    .locator("main")
    .getByRole("status")
    .filter({ hasText: /^Imported/ });
const list = (page: Page) => page.getByRole("region", { name: "Expenses" });
const rowOf = (scope: Locator, text: string) => scope.getByRole("row").filter({ hasText: text });

// A month of spending as a household keeps it: a rupee-marked amount column, a paid-with column
// naming banks or methods, an income row, an unreadable amount and a total line.
const HEADER: Cell[] = ["Date", "Paid for", "Amount (₹)", "Income", "Category", "Paid with", "Group"];
const MARCH: Cell[][] = [
  HEADER,
  ["01/03/2025", "Weekly groceries", "2,340.50", null, "Groceries", "HDFC Bank", null],
  ["02/03/2025", "Dinner with friends", 1800, null, "Dining", "UPI", "Goa trip"],
  ["03/03/2025", "Auto fare", 120, null, "Transport", "Cash", null],
  ["04/03/2025", "Electricity bill", 2100, null, "Utilities", "Axis", null],
  ["05/03/2025", "Salary", null, 50000, null, "HDFC Bank", null],
  ["06/03/2025", "Medicines", 640, null, "Health", "HDFC Bank", null],
  ["07/03/2025", "Movie tickets", 700, null, "Food", "HDFC Bank", null],
  ["08/03/2025", "Milk", "abc", null, "Groceries", "Cash", null],
  ["09/03/2025", "Petrol", 1500, null, "Transport", "HDFC Bank", null],
  ["10/03/2025", "Books", 450, null, "Education", "HDFC Bank", null],
  [null, "Total", 9650.5, 50000, null, null, null],
];

test.describe("importing expenses", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.setViewportSize({ width: 1440, height: 1200 });
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("an ExpenseNote export is imported through Import Data, and skipped row for row the second time", async ({
    page,
  }) => {
    const file = await readFile(path.join(FIXTURES, "expensenote-monthly.xlsx"));
    const truth = JSON.parse(
      await readFile(path.join(FIXTURES, "expensenote-monthly.xlsx.truth.json"), "utf8"),
    ) as Truth;
    const count = truth.rows.length;
    await openExpenseTab(page);

    const dialog = await openImport(page);
    await chooseFile(dialog, "expensenote-monthly.xlsx", file);
    await expect(dialog.getByText("Read as: ExpenseNote export")).toBeVisible(READING);
    for (const note of truth.notes) await expect(dialog.getByText(note, { exact: true })).toBeVisible();
    await expect(dialog.getByRole("list", { name: "Problems" }).getByRole("listitem")).toHaveText(truth.problems);
    // Every row is previewed, only those in view drawn.
    await expect(dialog.getByRole("table", { name: "Expenses to import" })).toHaveAttribute(
      "aria-rowcount",
      String(count + 1),
    );
    // The export names no accounts: one account is picked for every row.
    await dialog.getByLabel(`Account for ${count} entries with no known account`).selectOption("cash");
    await dialog.getByRole("button", { name: `Import ${count}` }).click();
    await expect(dialog).toHaveCount(0);

    await expect(banner(page)).toContainText(`Imported ${count} expenses.`);
    const total = page.getByRole("region", { name: "Total Spent" });
    await expect(total).toContainText(`${count} payments`);
    const sum = truth.rows.reduce((all, row) => all + row.amount, 0);
    await expect(total).toContainText(`₹${Math.round(sum).toLocaleString("en-IN")}`);
    const first = truth.rows[0]!;
    await expect(rowOf(list(page), first.description).first()).toBeVisible();

    const again = await openImport(page);
    await chooseFile(again, "expensenote-monthly.xlsx", file);
    await expect(
      again.getByText(`${count} already recorded (same date, description and amount) will be skipped.`),
    ).toBeVisible(READING);
    await expect(again.getByRole("table", { name: "Expenses to import" })).toHaveCount(0);
    await expect(again.getByRole("button", { name: /^Import/ })).toHaveText("Import");
    await expect(again.getByRole("button", { name: /^Import/ })).toBeDisabled();
    await again.getByRole("button", { name: "Cancel" }).click();
    await expect(again).toHaveCount(0);
    expect(await must<Expense[]>(page, "ListExpenses", "Guest", "", "")).toHaveLength(count);
  });

  test("a household workbook is previewed with what was left out, and imported with the picked account", async ({
    page,
  }) => {
    const bank = await must<{ id: string }>(page, "CreateBankAccount", "Guest", {
      name: "HDFC Savings",
      bank: "HDFC Bank",
      type: "savings",
    });
    await must(page, "BulkCreateExpenses", "Guest", [record("2025-03-03", "Auto fare", 120)]);
    const file = await workbook({ March: MARCH });
    await openExpenseTab(page);

    const dialog = await openImport(page);
    await expect(dialog.getByLabel("File to import")).toHaveAttribute("accept", ".csv,.tsv,.xlsx,.xls,.json,.xml");
    await expect(dialog.locator("code")).toHaveText([
      "date",
      "description",
      "amount",
      "category",
      "account",
      "type",
      "group",
      ";",
    ]);
    const importButton = dialog.getByRole("button", { name: /^Import/ });
    await expect(importButton).toHaveText("Import");
    await expect(importButton).toBeDisabled();

    await chooseFile(dialog, "march.xlsx", file);
    await expect(dialog.getByText("Read as: Expense table (Date, Paid for, Amount columns)")).toBeVisible(READING);
    await expect(dialog.getByRole("button", { name: "Misread? Teach this format" })).toBeVisible();
    await expect(dialog.getByText("1 income entry was left out; only expenses are imported.")).toBeVisible();
    await expect(
      dialog.getByText("1 already recorded (same date, description and amount) will be skipped."),
    ).toBeVisible();
    await expect(dialog.getByRole("list", { name: "Problems" })).toHaveText("Row 9: amount is not a positive number");

    const preview = dialog.getByRole("table", { name: "Expenses to import" });
    await expect(preview.getByRole("columnheader")).toHaveText([
      "Date",
      "Paid for",
      "Category",
      "Account",
      "Type",
      "Groups",
      "Amount",
    ]);
    await expect(preview.getByRole("row")).toHaveCount(8);
    await expect(preview.getByRole("row").nth(1)).toHaveText(
      /1 Mar 2025\s*Weekly groceries\s*Groceries\s*HDFC Savings\s*Account's usual\s*₹2,341/,
    );
    // The recorded auto fare is not among the rows to import.
    await expect(preview.getByRole("row").nth(3)).toContainText("Electricity bill");
    // A category that is not an expense one is shown with what it becomes.
    await expect(preview.getByRole("row").filter({ hasText: "Movie tickets" })).toContainText("Misc (file: Food)");
    await expect(
      dialog.getByText("Categories that are not expense categories are imported as Misc: Food."),
    ).toBeVisible();

    // The UPI row names no account, and Axis is none of ours.
    const picker = dialog.getByLabel("Account for 2 entries with no known account (Axis)");
    await expect(picker).toHaveValue("");
    await expect(picker.locator("option:checked")).toHaveText("Choose an account");
    await expect(importButton).toHaveText("Import 7");
    await expect(importButton).toBeDisabled();
    await picker.selectOption(bank.id);
    await expect(importButton).toBeEnabled();

    // The call is held for a moment so the sending state can be seen.
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route("**/call/BulkCreateExpenses", async (route) => {
      await held;
      await route.continue();
    });
    await importButton.click();
    await expect(importButton).toHaveText("Importing…");
    await expect(importButton).toBeDisabled();
    release();
    await expect(dialog).toHaveCount(0);
    await page.unroute("**/call/BulkCreateExpenses");

    await expect(banner(page)).toContainText("Imported 7 expenses; 1 already recorded was skipped.");
    await expect(page.getByRole("radio", { name: "All" })).toBeChecked();
    await expect(rowOf(list(page), "Weekly groceries")).toContainText("Groceries · HDFC Savings · UPI");
    await expect(rowOf(list(page), "Electricity bill")).toContainText("Utilities · HDFC Savings");
    await expect(rowOf(list(page), "Movie tickets")).toContainText("Misc · HDFC Savings");
    await expect(page.getByRole("region", { name: "Total Spent" })).toContainText("₹9,651");
    await expect(page.getByRole("region", { name: "Total Spent" })).toContainText("8 payments");
    await expect(page.getByRole("region", { name: "Groups" })).toContainText("Goa trip");
    const stored = await must<Expense[]>(page, "ListExpenses", "Guest", "", "");
    expect(stored.find((e) => e.description === "Dinner with friends")).toMatchObject({
      accountId: bank.id,
      type: "upi",
      groups: ["Goa trip"],
    });
  });

  test("a CSV row whose category is income is left out and not stored; Payment and extra columns are told", async ({
    page,
  }) => {
    await must(page, "CreateBankAccount", "Guest", { name: "HDFC Savings", bank: "HDFC Bank", type: "savings" });
    const csv = [
      "Date,Description,Amount,Category,Account,Payment,Ref",
      "01/04/2025,Salary April,120000,Income,HDFC Savings,NEFT,from employer",
      "02/04/2025,Vegetables,450,Groceries,HDFC Savings,Cash,",
      "03/04/2025,Concert,1500,Entertainment,HDFC Savings,Card,",
    ].join("\n");
    await openExpenseTab(page);
    const dialog = await openImport(page);
    await chooseFile(dialog, "april.csv", Buffer.from(csv), "text/csv");
    await expect(dialog.getByText("1 income entry was left out; only expenses are imported.")).toBeVisible(READING);
    await expect(dialog.getByText("Column not imported: ref.")).toBeVisible();
    const preview = dialog.getByRole("table", { name: "Expenses to import" });
    await expect(preview.getByRole("row")).toHaveCount(3);
    await expect(preview).not.toContainText("Salary");
    await expect(preview.getByRole("row").nth(1)).toContainText("Cash");
    await expect(preview.getByRole("row").nth(2)).toContainText("Misc (file: Entertainment)");
    await expect(preview.getByRole("row").nth(2)).toContainText("Card");
    await dialog.getByRole("button", { name: "Import 2" }).click();
    await expect(dialog).toHaveCount(0);
    const stored = await must<Expense[]>(page, "ListExpenses", "Guest", "", "");
    expect(stored.map((e) => [e.description, e.category, e.type]).sort()).toEqual([
      ["Concert", "misc", "card"],
      ["Vegetables", "groceries", "cash"],
    ]);
  });

  test("a refused row imports nothing and is named by its place in the file", async ({ page }) => {
    await must(page, "CreateCreditCard", "Guest", {
      name: "Regalia",
      bank: "HDFC Bank",
      type: "visa",
      billingDay: 12,
      paymentDays: 20,
    });
    const file = await workbook({
      Spends: [
        ["Date", "Description", "Amount", "Account", "Type"],
        ["01/03/2025", "Shoes", 3000, "Regalia", "Card"],
        ["02/03/2025", "School fees", 25000, "Regalia", "Cheque"],
      ],
    });
    await openExpenseTab(page);
    const dialog = await openImport(page);
    await chooseFile(dialog, "fees.xlsx", file);
    await dialog.getByRole("button", { name: "Import 2" }).click();
    await expect(dialog.getByRole("alert")).toHaveText(/^Nothing was imported\. Row 3 in the file: \S/);
    await expect(dialog.getByRole("button", { name: "Import 2" })).toBeEnabled();
    expect(await must<Expense[]>(page, "ListExpenses", "Guest", "", "")).toEqual([]);

    // Another file starts afresh.
    await chooseFile(dialog, "broken.xlsx", Buffer.from("not a workbook"));
    await expect(dialog.getByRole("alert")).toHaveCount(0);
    await expect(dialog.getByRole("list", { name: "Problems" })).toContainText("Could not read the file.", READING);
  });

  test("a layout nobody knows is taught from the dialog and then read", async ({ page }) => {
    const csv = Buffer.from("When,What,How much\n05/03/2025,Milk,60\n06/03/2025,Bread,45\n");
    await openExpenseTab(page);
    const dialog = await openImport(page);
    await chooseFile(dialog, "household-spend-2025.csv", csv, "text/csv");
    await expect(dialog.getByText("No known layout matched. Show the app which columns hold what.")).toBeVisible();
    await expect(dialog.getByRole("button", { name: /^Import/ })).toBeDisabled();

    await dialog.getByRole("button", { name: "Teach this format" }).click();
    const designer = page.getByRole("dialog", { name: "Teach this format · Expenses" });
    await expect(designer).toBeVisible();
    const table = designer.getByRole("region", { name: "Table" });
    await table.getByRole("button", { name: "Pick header row" }).click();
    await designer.getByRole("region", { name: "Sample" }).getByRole("button", { name: "What", exact: true }).click();
    await table.getByRole("combobox", { name: "When", exact: true }).selectOption({ label: "Date *" });
    await table
      .getByRole("combobox", { name: "What", exact: true })
      .selectOption({ label: "Paid for (description) *" });
    await table.getByRole("combobox", { name: "How much", exact: true }).selectOption({ label: "Amount spent *" });
    await expect(designer.getByRole("textbox", { name: "Format name" })).toHaveValue("household spend");
    await designer.getByRole("button", { name: "Save format" }).click();
    await expect(designer).toHaveCount(0);

    await expect(dialog.getByText("Read as: household spend")).toBeVisible();
    await expect(dialog.getByRole("table", { name: "Expenses to import" }).getByRole("row")).toHaveCount(3);
    await dialog.getByLabel("Account for 2 entries with no known account").selectOption("cash");
    await dialog.getByRole("button", { name: "Import 2" }).click();
    await expect(banner(page)).toContainText("Imported 2 expenses.");
    await expect(rowOf(list(page), "Bread")).toContainText("Misc · Cash");
  });
});

test.describe("screenshots", () => {
  test("the import preview, light and dark", async ({ coffrely, page }) => {
    await mkdir(screenshots, { recursive: true });
    await page.setViewportSize({ width: 1280, height: 1000 });
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    await must(page, "CreateBankAccount", "Guest", { name: "HDFC Savings", bank: "HDFC Bank", type: "savings" });
    await must(page, "BulkCreateExpenses", "Guest", [record("2025-03-03", "Auto fare", 120)]);
    const file = await workbook({ March: MARCH });
    for (const theme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: theme });
      await page.reload();
      await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
      await openExpenseTab(page);
      const dialog = await openImport(page);
      await chooseFile(dialog, "march.xlsx", file);
      await expect(dialog.getByRole("table", { name: "Expenses to import" })).toBeVisible(READING);
      await page.screenshot({ path: path.join(screenshots, `expense-import-${theme}.png`) });
    }
  });
});

test.describe("a workbook of 20,000 expenses", () => {
  test.setTimeout(300_000);

  test("is read, previewed and imported in one call; the times are reported, not judged", async ({
    coffrely,
    page,
  }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    const count = 20_000;
    const pad = (n: number) => String(n).padStart(2, "0");
    const rows: Cell[][] = [["Date", "Paid for", "Amount", "Category", "Paid with"]];
    for (let i = 0; i < count; i++) {
      const day = new Date(Date.UTC(2023, 0, 1 + (i % 730)));
      rows.push([
        `${pad(day.getUTCDate())}/${pad(day.getUTCMonth() + 1)}/${day.getUTCFullYear()}`,
        `Item ${i}`,
        10 + (i % 990),
        "Groceries",
        "Cash",
      ]);
    }
    const file = await workbook({ Spends: rows });
    await openExpenseTab(page);
    const dialog = await openImport(page);

    // A long read can be given up, and the same file chosen again.
    await chooseFile(dialog, "two-years.xlsx", file);
    await expect(dialog.getByRole("status")).toHaveText("Reading two-years.xlsx…");
    await dialog.getByRole("button", { name: "Stop reading" }).click();
    await expect(dialog.getByRole("status")).toHaveCount(0);
    await expect(dialog.getByLabel("File to import")).toHaveValue("");

    const chosen = Date.now();
    await chooseFile(dialog, "two-years.xlsx", file);
    const importButton = dialog.getByRole("button", { name: `Import ${count}` });
    await expect(importButton).toBeEnabled({ timeout: 120_000 });
    const previewed = Date.now();
    await importButton.click();
    await expect(banner(page)).toContainText(`Imported ${count} expenses.`, { timeout: 120_000 });
    const imported = Date.now();
    await expect(page.getByRole("region", { name: "Total Spent" })).toContainText(`${count} payments`);

    const times = `read and previewed in ${previewed - chosen} ms, imported and shown in ${imported - previewed} ms`;
    console.log(`20,000-row workbook: ${times}`);
    test.info().annotations.push({ type: "timing", description: times });
  });
});
