// Reading a statement file in the Account tab's statement dialog: the form fills itself, the
// rows are reviewed and imported, a second reading of the same file finds them all recorded,
// a locked statement opens with a saved password, and a long statement stays light to scroll.
import { mkdir, readFile } from "node:fs/promises";
import path from "node:path";
import type { Locator, Page } from "@playwright/test";
import { callInPage, expect, test } from "./coffrely";
import { type PrintedText, textPdf } from "./textPdf";

// The first PDF fetches the reader's code (pdf.js and its worker), which takes a while on a
// busy machine.
test.describe.configure({ timeout: 120_000 });
const READING = { timeout: 30_000 };

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

type Row = [date: string, narration: string, ref: string, withdrawal: string, deposit: string, balance: string];
const COLUMNS = [40, 105, 250, 330, 410, 490];

/** An HDFC Bank savings statement for March 2024; `rowsPerPage` splits long ones over pages. */
function hdfcStatement(opening: string, closing: string, rows: Row[], rowsPerPage = 40): Buffer {
  const header = ["Date", "Narration", "Chq./Ref.No.", "Withdrawal Amt.", "Deposit Amt.", "Closing Balance"];
  const pages: PrintedText[][] = [];
  for (let first = 0; first === 0 || first < rows.length; first += rowsPerPage) {
    const top = first === 0 ? 710 : 800;
    const preamble: PrintedText[] =
      first === 0
        ? [
            { x: 40, y: 800, text: "HDFC Bank Ltd", size: 16 },
            { x: 330, y: 800, text: "Statement of Account", size: 12 },
            { x: 40, y: 770, text: "Account No: 50100123456789" },
            { x: 330, y: 770, text: "Statement From: 01/03/2024 To: 31/03/2024" },
            { x: 40, y: 756, text: "IFSC: HDFC0001234" },
            { x: 40, y: 742, text: `Opening Balance: ${opening}` },
            { x: 330, y: 742, text: `Closing Balance: ${closing}` },
          ]
        : [];
    pages.push([
      ...preamble,
      ...header.map((text, at) => ({ x: COLUMNS[at]!, y: top, text })),
      ...rows
        .slice(first, first + rowsPerPage)
        .flatMap((row, line) =>
          row.flatMap((text, at) => (text === "" ? [] : [{ x: COLUMNS[at]!, y: top - 16 - line * 16, text }])),
        ),
      { x: 270, y: 40, text: `Page ${pages.length + 1}` },
    ]);
  }
  return textPdf(pages);
}

const march = hdfcStatement("10,000.00", "23,380.00", [
  ["01/03/2024", "UPI-COFFEE HOUSE-REF1", "UPI-4411", "120.00", "", "9,880.00"],
  ["02/03/2024", "NEFT-N123-ACME LTD-SALARY", "NEFT-2231", "", "15,000.00", "24,880.00"],
  ["05/03/2024", "FD BOOKING 123456789", "FD-0001", "1,000.00", "", "23,880.00"],
  ["06/03/2024", "ELECTRICITY BILL", "BBPS-0912", "500.00", "", "23,380.00"],
]);

const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });
const dialog = (page: Page, name: string) => page.getByRole("dialog", { name });
const review = (form: Locator) => form.getByRole("region", { name: "Transactions in this file" });
const rowsOf = (table: Locator) => table.locator("tbody tr:not([aria-hidden])");

async function openAccountTab(page: Page): Promise<void> {
  await tabButton(page, "Account").click();
  await expect(page.getByRole("heading", { name: "Account & Credit Cards" })).toBeVisible();
  await expect(page.locator("[aria-busy]").first()).toHaveAttribute("aria-busy", "false");
}

async function addHdfcSavings(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Add Account" }).click();
  const form = dialog(page, "Add Account");
  await form.getByLabel("Account Name").fill("HDFC Savings");
  await form.getByLabel("Bank").selectOption("HDFC Bank");
  await form.getByLabel("Account Number").fill("50100123456789");
  await form.getByRole("button", { name: "Submit" }).click();
  await expect(form).toBeHidden();
}

async function chooseStatement(page: Page, name: string, buffer: Buffer): Promise<Locator> {
  await page.getByRole("button", { name: "Add Statement" }).click();
  const form = dialog(page, "Add Statement");
  await form.getByLabel("Statement File").setInputFiles({ name, mimeType: "application/pdf", buffer });
  return form;
}

test.describe("reading a statement in the statement dialog", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    await openAccountTab(page);
    await addHdfcSavings(page);
  });

  test("fills the form, imports the picked rows and an FD, and finds them all recorded the second time", async ({
    page,
  }) => {
    const form = await chooseStatement(page, "hdfc-march-2024.pdf", march);
    await expect(form.getByRole("status")).toHaveText(
      /^\s*Read as: HDFC Bank statement · filled account, start date, end date\s+Misread\? Teach this format$/,
      READING,
    );
    await expect(form.getByLabel("Account").locator("option:checked")).toHaveText("HDFC Savings");
    const period = [
      ["Start day", "01"],
      ["Start month", "03"],
      ["Start year", "2024"],
      ["End day", "31"],
      ["End month", "03"],
      ["End year", "2024"],
    ] as const;
    for (const [field, value] of period) await expect(form.getByLabel(field)).toHaveValue(value);

    const table = review(form);
    await expect(table.getByText("4 rows · 4 to import", { exact: true })).toBeVisible();
    await expect(table.getByText("Opening balance + credits − debits matches the closing balance.")).toBeVisible();
    await expect(form.getByRole("note")).toHaveText(
      "Adds a Starting balance of ₹10,000.00 on 29 Feb 2024: the statement's opening balance, since the account has no earlier transaction.",
    );
    await expect(
      table.getByText("Rows that look like fixed deposits can also be recorded as an FD investment on this account."),
    ).toBeVisible();
    await expect(table.getByRole("columnheader")).toHaveText([
      "",
      "Date",
      "Description",
      "Amount",
      "Balance",
      "Also FD",
    ]);
    const rows = rowsOf(table.getByRole("table"));
    await expect(rows).toHaveCount(4);
    await expect(rows.nth(0)).toContainText("−₹120.00");
    await expect(rows.nth(1)).toContainText("+₹15,000.00");
    await expect(rows.nth(1)).toContainText("₹24,880.00");

    // One row left out, then all picked again through the heading's box.
    await rows.nth(3).getByRole("checkbox").first().uncheck();
    await expect(table.getByText("4 rows · 3 to import", { exact: true })).toBeVisible();
    await expect(form.getByRole("button", { name: "Submit & import 3" })).toBeVisible();
    await table.getByRole("checkbox", { name: "Select all" }).check();
    await expect(table.getByText("4 rows · 4 to import", { exact: true })).toBeVisible();
    const booking = table.getByRole("checkbox", { name: "Booking", exact: true });
    await expect(booking).toHaveAttribute("title", "Also record as an FD investment");
    await booking.check();
    await expect(form.getByRole("button", { name: "Submit & import 4 + 1 FD" })).toBeEnabled();

    await mkdir(screenshots, { recursive: true });
    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await page.screenshot({
        path: path.join(screenshots, `account-statement-review-${scheme}.png`),
        animations: "disabled",
      });
    }

    await form.getByRole("button", { name: "Submit & import 4 + 1 FD" }).click();
    await expect(form).toBeHidden();
    // What the account held before March comes in with it: the balance is the statement's closing one.
    await expect(page.getByRole("group", { name: "Current Account Balance" })).toContainText("₹23,380");
    await expect
      .poll(
        async () =>
          ((await callInPage(page, "ListInvestments", "Guest")).value as {
            name: string;
            type: string;
            investedAmount: number;
          }[]) ?? [],
      )
      .toEqual([
        expect.objectContaining({
          name: "HDFC FD 6789",
          type: "invest",
          investedAmount: 1000,
          category: "fixed_deposit",
        }),
      ]);

    // The same file again: every row is already recorded, and nothing is imported.
    const again = await chooseStatement(page, "hdfc-march-2024.pdf", march);
    const second = review(again);
    await expect(second.getByText("4 rows · 0 to import · 4 already recorded", { exact: true })).toBeVisible(READING);
    await expect(again.getByRole("note")).toHaveCount(0);
    await expect(again.getByText(/^A statement for this account and period is already recorded/)).toBeVisible();
    await expect(again.getByRole("radio", { name: "Keep both" })).toHaveAttribute("aria-checked", "true");
    await expect(second.getByText("Already recorded", { exact: true })).toHaveCount(4);
    await expect(second.getByRole("checkbox", { name: "Select all" })).not.toBeChecked();
    await expect(again.getByRole("button", { name: "Submit", exact: true })).toBeEnabled();
    await again.getByRole("button", { name: "Submit", exact: true }).click();
    await expect(again).toBeHidden();
    // The second statement is stored before any rows would be sent, with a file of its own.
    const statements = async () =>
      (await callInPage(page, "ListAccountStatements", "Guest", "HDFC Savings")).value as {
        id: string;
        filePath: string;
      }[];
    await expect.poll(async () => (await statements()).length).toBe(2);
    const kept = await statements();
    expect(new Set(kept.map((s) => s.filePath)).size).toBe(2);

    // A third time, replacing: one of the two makes way for it.
    const third = await chooseStatement(page, "hdfc-march-2024.pdf", march);
    await expect(third.getByText(/^A statement for this account and period is already recorded/)).toBeVisible(READING);
    await third.getByRole("radio", { name: "Replace it" }).click();
    await third.getByRole("button", { name: "Submit", exact: true }).click();
    await expect(third).toBeHidden();
    await expect.poll(async () => (await statements()).length).toBe(2);
    await expect.poll(async () => (await statements()).filter((s) => kept.some((k) => k.id === s.id)).length).toBe(1);
    const listed = await callInPage(page, "ListAccountTransactions", "Guest", "HDFC Savings");
    expect((listed.value as unknown[]).length).toBe(5);
    await expect(page.getByRole("group", { name: "Current Account Balance" })).toContainText("₹23,380");
    await page
      .getByRole("navigation", { name: "Tabs" })
      .getByRole("button", { name: "Dashboard", exact: true })
      .click();
    await expect(page.getByTitle("Open Cash in Bank")).toContainText("₹23,380");
  });

  test("a locked statement opens with the profile's saved password", async ({ page }) => {
    const saved = await callInPage(page, "SavePdfPassword", "Guest", "Bank statements", "open-sesame");
    expect(saved.error).toBeUndefined();
    const form = await chooseStatement(page, "locked.pdf", await readFile("src/import/fixtures/locked.pdf"));
    await expect(form.getByRole("status")).toContainText("unlocked with saved password 'Bank statements'", READING);
    await expect(form.getByRole("status")).toContainText("Read as: ");
    await expect(form.getByRole("region", { name: "This PDF is password-protected" })).toHaveCount(0);
    await expect(review(form).getByText(/^\d+ rows · \d+ to import$/)).toBeVisible();
  });

  test("a locked statement without a saved password asks for one and then reads", async ({ page }) => {
    await page.getByRole("button", { name: "Add Statement" }).click();
    const form = dialog(page, "Add Statement");
    // With an account chosen the statement could be submitted: the panel's own form must not do it.
    await form.getByLabel("Account").selectOption({ label: "HDFC Savings" });
    await form.getByLabel("Statement File").setInputFiles({
      name: "locked.pdf",
      mimeType: "application/pdf",
      buffer: await readFile("src/import/fixtures/locked.pdf"),
    });
    const unlock = form.getByRole("region", { name: "This PDF is password-protected" });
    await expect(
      unlock.getByText("The statement is still saved if you skip this; it just won't fill the form."),
    ).toBeVisible(READING);
    await unlock.getByRole("textbox", { name: "PDF password" }).fill("guess");
    await unlock.getByRole("button", { name: "Unlock" }).click();
    await expect(unlock.getByRole("alert")).toHaveText("That password is not right for this PDF.");
    await expect(form).toBeVisible();
    await expect(form.getByRole("button", { name: "Submit", exact: true })).toBeEnabled();
    await unlock.getByRole("textbox", { name: "PDF password" }).fill("open-sesame");
    // Remembered under the chosen account's bank, never under a placeholder.
    await unlock.getByRole("checkbox", { name: /Remember for this profile/ }).check();
    await expect(unlock.getByRole("textbox", { name: "Name for the saved password" })).toHaveValue(
      "HDFC Bank statement",
    );
    await unlock.getByRole("button", { name: "Unlock" }).click();
    await expect(form.getByRole("status")).toContainText("Read as: ", READING);
    await expect(unlock).toHaveCount(0);
    await expect
      .poll(async () =>
        ((await callInPage(page, "ListPdfPasswords", "Guest")).value as { label: string }[]).map((p) => p.label),
      )
      .toEqual(["HDFC Bank statement"]);
  });

  test("a file of no known layout offers to teach it, and an unreadable one is only attached", async ({ page }) => {
    const form = await chooseStatement(
      page,
      "notes.pdf",
      textPdf([[{ x: 40, y: 800, text: "Shopping list: milk, bread" }]]),
    );
    await expect(form.getByRole("status")).toHaveText(
      /^\s*No known statement layout matched\. Fill in the details by hand, or\s+Teach this format$/,
      READING,
    );
    await form.getByRole("button", { name: "Teach this format" }).click();
    const designer = page.getByRole("dialog", { name: /^Teach this format · Account statement/ });
    await expect(designer).toBeVisible();
    await designer.getByRole("button", { name: "Cancel" }).click();
    await expect(designer).toBeHidden();

    await form.getByLabel("Statement File").setInputFiles({
      name: "broken.pdf",
      mimeType: "application/pdf",
      buffer: Buffer.from("%PDF-1.4\nnot really\n"),
    });
    await expect(form.getByRole("status")).toHaveText(
      /^\s*Couldn't read this file\. Fill in the details by hand; the file is still saved\.$/,
      READING,
    );
    await expect(form.getByRole("button", { name: "Submit", exact: true })).toBeVisible();
  });

  test("a statement of 1,500 rows keeps few rows in the page and scrolls to its last", async ({ page }) => {
    let balance = 100_000;
    const rows: Row[] = Array.from({ length: 1500 }, (_, i) => {
      balance -= 10;
      // Dates never go back, so the rows keep their printed order.
      const day = String(1 + Math.floor((i * 28) / 1500)).padStart(2, "0");
      return [
        `${day}/03/2024`,
        `SHOP ${i + 1}`,
        `REF-${i}`,
        "10.00",
        "",
        balance.toLocaleString("en-IN", { minimumFractionDigits: 2 }),
      ];
    });
    const form = await chooseStatement(page, "long.pdf", hdfcStatement("1,00,000.00", "85,000.00", rows));
    const table = review(form);
    await expect(table.getByText("1500 rows · 1500 to import", { exact: true })).toBeVisible({ timeout: 60_000 });
    const body = rowsOf(table.getByRole("table"));
    expect(await body.count()).toBeLessThan(100);
    await table.getByLabel("Statement rows").evaluate((box) => box.scrollTo(0, box.scrollHeight));
    await expect(body.last()).toContainText("SHOP 1500");
    await expect(form.getByRole("button", { name: "Submit & import 1500" })).toBeVisible();
  });
});
