// A statement among the account's others, and statements the reader must still make sense of:
// one whose period overlaps a statement already imported says so in the review table, a card
// statement reconciles through the previous balance of its summary box, and a scan is reported
// as holding no text to read.
import path from "node:path";
import type { Locator, Page } from "@playwright/test";
import { expect, test } from "./coffrely";
import { type PrintedText, textPdf } from "./textPdf";

test.describe.configure({ timeout: 120_000 });
const READING = { timeout: 30_000 };
const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

type Row = [date: string, narration: string, withdrawal: string, deposit: string, balance: string];
const COLUMNS = [40, 105, 330, 410, 490];

function savingsStatement(from: string, to: string, opening: string, rows: Row[]): Buffer {
  const header = ["Date", "Narration", "Withdrawal Amt.", "Deposit Amt.", "Closing Balance"];
  const texts: PrintedText[] = [
    { x: 40, y: 800, text: "HDFC Bank Ltd", size: 16 },
    { x: 330, y: 800, text: "Statement of Account", size: 12 },
    { x: 40, y: 770, text: "Account No: 50100123456789" },
    { x: 330, y: 770, text: `Statement From: ${from} To: ${to}` },
    { x: 40, y: 756, text: "IFSC: HDFC0001234" },
    { x: 40, y: 742, text: `Opening Balance: ${opening}` },
    ...header.map((text, at) => ({ x: COLUMNS[at]!, y: 710, text })),
    ...rows.flatMap((row, line) =>
      row.flatMap((text, at) => (text === "" ? [] : [{ x: COLUMNS[at]!, y: 694 - line * 16, text }])),
    ),
  ];
  return textPdf([texts]);
}

const march = savingsStatement("01/03/2024", "31/03/2024", "10,000.00", [
  ["04/03/2024", "UPI-COFFEE HOUSE-REF1", "120.00", "", "9,880.00"],
  ["20/03/2024", "NEFT-N123-ACME LTD-SALARY", "", "15,000.00", "24,880.00"],
]);
// Half of it lies in March, which the statement above already covers.
const overlapping = savingsStatement("16/03/2024", "15/04/2024", "9,880.00", [
  ["20/03/2024", "NEFT-N123-ACME LTD-SALARY", "", "15,000.00", "24,880.00"],
  ["02/04/2024", "ELECTRICITY BILL", "500.00", "", "24,380.00"],
]);

// A card statement without a running balance: only the summary box's previous balance and total
// due let it reconcile.
const card = textPdf([
  [
    { x: 40, y: 800, text: "SBI Card", size: 16 },
    { x: 330, y: 800, text: "Credit Card Statement", size: 12 },
    { x: 40, y: 770, text: "Card Number : XXXX XXXX XXXX 4321" },
    { x: 330, y: 770, text: "Statement Date : 15/04/2024" },
    { x: 40, y: 740, text: "Previous Balance" },
    { x: 160, y: 740, text: "Payments/Credits" },
    { x: 280, y: 740, text: "Purchases/Debits" },
    { x: 400, y: 740, text: "Total Amount Due" },
    { x: 40, y: 728, text: "5,000.00" },
    { x: 160, y: 728, text: "5,000.00" },
    { x: 280, y: 728, text: "3,250.50" },
    { x: 400, y: 728, text: "3,250.50" },
    { x: 40, y: 706, text: "Minimum Amount Due" },
    { x: 40, y: 694, text: "200.00" },
    { x: 40, y: 664, text: "Date" },
    { x: 120, y: 664, text: "Transaction Details" },
    { x: 450, y: 664, text: "Amount (Rs.)" },
    { x: 40, y: 648, text: "18/03/2024" },
    { x: 120, y: 648, text: "PAYMENT RECEIVED - THANK YOU" },
    { x: 450, y: 648, text: "5,000.00 Cr" },
    { x: 40, y: 632, text: "20/03/2024" },
    { x: 120, y: 632, text: "AMAZON PAY INDIA" },
    { x: 450, y: 632, text: "1,250.50" },
    { x: 40, y: 616, text: "02/04/2024" },
    { x: 120, y: 616, text: "SWIGGY BANGALORE" },
    { x: 450, y: 616, text: "2,000.00" },
  ],
]);

const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });
const dialog = (page: Page, name: string) => page.getByRole("dialog", { name });
const review = (form: Locator) => form.getByRole("region", { name: "Transactions in this file" });

async function chooseStatement(page: Page, name: string, buffer: Buffer): Promise<Locator> {
  await page.getByRole("button", { name: "Add Statement" }).click();
  const form = dialog(page, "Add Statement");
  await form.getByLabel("Statement File").setInputFiles({ name, mimeType: "application/pdf", buffer });
  return form;
}

test.describe("statements among each other", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    await tabButton(page, "Account").click();
    await expect(page.getByRole("heading", { name: "Account & Credit Cards" })).toBeVisible();
    await page.getByRole("button", { name: "Add Account" }).click();
    const form = dialog(page, "Add Account");
    await form.getByLabel("Account Name").fill("HDFC Savings");
    await form.getByLabel("Bank").selectOption("HDFC Bank");
    await form.getByLabel("Account Number").fill("50100123456789");
    await form.getByRole("button", { name: "Submit" }).click();
    await expect(form).toBeHidden();
  });

  test("a statement whose period overlaps an imported one says so before importing", async ({ page }) => {
    const first = await chooseStatement(page, "march.pdf", march);
    await expect(review(first).getByText("2 rows · 2 to import", { exact: true })).toBeVisible(READING);
    await expect(review(first).getByText(/overlaps/)).toHaveCount(0);
    await first.getByRole("button", { name: "Submit & import 2" }).click();
    await expect(first).toBeHidden();

    const second = await chooseStatement(page, "overlapping.pdf", overlapping);
    const table = review(second);
    await expect(table.getByText("2 rows · 1 to import · 1 already recorded", { exact: true })).toBeVisible(READING);
    await expect(
      table.getByText("This statement overlaps the one for 1 Mar 2024 to 31 Mar 2024.", { exact: true }),
    ).toBeVisible();
    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await page.screenshot({
        path: path.join(screenshots, `account-statement-overlap-${scheme}.png`),
        animations: "disabled",
      });
    }
  });

  test("a card statement reconciles through its summary box's previous balance", async ({ page }) => {
    const form = await chooseStatement(page, "sbi-card.pdf", card);
    await expect(form.getByRole("status")).toContainText("Read as: Credit card statement", READING);
    const table = review(form);
    await expect(table.getByText("3 rows · 3 to import", { exact: true })).toBeVisible();
    await expect(
      table.getByText("Opening balance + credits − debits matches the closing balance.", { exact: true }),
    ).toBeVisible();
  });

  test("a scanned statement is reported as holding no text, and the form is left to fill by hand", async ({ page }) => {
    const form = await chooseStatement(page, "scan.pdf", textPdf([[]]));
    await expect(form.getByRole("status")).toHaveText(
      /^\s*This PDF holds no readable text: it looks like a scanned image\. Fill in the details by hand; the file is still saved\.$/,
      READING,
    );
    await expect(form.getByLabel("Start day")).toBeVisible();
  });
});
