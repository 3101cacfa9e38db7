import { readFile } from "node:fs/promises";
import type { Locator, Page } from "@playwright/test";
import { callInPage, expect, test } from "./coffrely";
import { textPdf } from "./textPdf";

// Teaching walks through many steps, each waiting on the page's reading of the sample.
test.describe.configure({ timeout: 120_000 });

const SCREENSHOTS = "../build/screenshots";
const FIXTURES = "src/import/fixtures";

function statementPdf(
  customer: string,
  closing: string,
  rows: [string, string, string, string, string, string][],
): Buffer {
  const columns = [40, 105, 250, 330, 410, 490];
  return textPdf([
    [
      { x: 40, y: 800, text: "Example Bank", size: 16 },
      { x: 330, y: 800, text: "Statement of Account", size: 12 },
      { x: 40, y: 770, text: "Account No: 50100123456789" },
      { x: 330, y: 770, text: "Statement Period: 01/03/2024 to 31/03/2024" },
      { x: 40, y: 756, text: `Customer: ${customer}` },
      { x: 40, y: 742, text: "Opening Balance: 10,000.00" },
      { x: 330, y: 742, text: `Closing Balance: ${closing}` },
      ...["Date", "Narration", "Chq./Ref.No.", "Withdrawal Amt.", "Deposit Amt.", "Closing Balance"].map(
        (text, at) => ({
          x: columns[at]!,
          y: 710,
          text,
        }),
      ),
      ...rows.flatMap((row, line) =>
        row.flatMap((text, at) => (text === "" ? [] : [{ x: columns[at]!, y: 694 - line * 14, text }])),
      ),
      { x: 270, y: 60, text: "Page 1 of 1" },
    ],
  ]);
}

const march = statementPdf("Asha Rao", "23,380.00", [
  ["01/03/2024", "UPI Coffee House", "UPI-4411", "120.00", "", "9,880.00"],
  ["02/03/2024", "Salary March", "NEFT-2231", "", "15,000.00", "24,880.00"],
  ["05/03/2024", "Electricity bill", "BBPS-0912", "1,500.00", "", "23,380.00"],
]);
const april = statementPdf("Ravi Kumar", "41,200.00", [
  ["03/04/2024", "Grocery store", "POS-1001", "800.00", "", "40,200.00"],
  ["04/04/2024", "Refund", "IMPS-777", "", "1,000.00", "41,200.00"],
]);

async function openFormats(page: Page, address: string): Promise<Locator> {
  await page.goto(address);
  await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  await page.getByRole("button", { name: "Settings", exact: true }).click();
  const panel = page.getByRole("dialog", { name: "Settings" }).getByRole("region", { name: "Document formats" });
  await expect(panel.getByRole("combobox", { name: "Kind of document" }).getByRole("option")).not.toHaveCount(1);
  return panel;
}

async function teach(
  page: Page,
  panel: Locator,
  kind: string,
  name: string,
  buffer: Buffer,
  mimeType = "application/pdf",
) {
  await panel.getByRole("combobox", { name: "Kind of document" }).selectOption({ label: kind });
  const chooser = page.waitForEvent("filechooser");
  await panel.getByRole("button", { name: "Teach from a sample…" }).click();
  await (await chooser).setFiles({ name, mimeType, buffer });
}

const designerOf = (page: Page) => page.getByRole("dialog", { name: /^(Teach this format|Edit format) · / });

// The first PDF or workbook fetches the reader's code (pdf.js and its worker, exceljs), which
// takes a while on a busy machine.
const READING = { timeout: 30_000 };

async function passwords(page: Page) {
  const listed = await callInPage(page, "ListPdfPasswords", "Guest");
  return listed.value as { id: string; label: string; lastUsedAt: string }[];
}

test.describe("locked sample PDFs", () => {
  test("open with a saved password without asking, each saved one tried being stamped", async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    await callInPage(page, "SavePdfPassword", "Guest", "Old bank", "not-this-one");
    const saved = await callInPage(page, "SavePdfPassword", "Guest", "Bank statements", "open-sesame");
    expect(saved.error).toBeUndefined();
    // The wrong one was used last, so it is listed, and tried, first.
    const wrong = (await passwords(page)).find((entry) => entry.label === "Old bank")!.id;
    await callInPage(page, "UsePdfPassword", "Guest", wrong);

    const panel = await openFormats(page, coffrely.address);
    await teach(page, panel, "Account statement", "locked.pdf", await readFile(`${FIXTURES}/locked.pdf`));
    const designer = designerOf(page);
    await expect(designer).toBeVisible(READING);
    await expect(
      designer.getByRole("region", { name: "Sample" }).getByRole("button", { name: "Coffee", exact: true }),
    ).toBeAttached();
    await expect(panel.getByRole("region", { name: "This PDF is password-protected" })).toHaveCount(0);
    const after = await passwords(page);
    expect(after.map((entry) => entry.label)).toEqual(["Bank statements", "Old bank"]);
    expect(after.every((entry) => entry.lastUsedAt !== "")).toBe(true);
  });

  test("ask for the password, remember it for the profile, and then open without asking", async ({
    coffrely,
    page,
  }) => {
    await page.setViewportSize({ width: 1280, height: 1100 });
    const panel = await openFormats(page, coffrely.address);
    const locked = await readFile(`${FIXTURES}/locked.pdf`);
    await teach(page, panel, "Account statement", "locked.pdf", locked);

    const unlock = panel.getByRole("region", { name: "This PDF is password-protected" });
    await expect(unlock.getByText("locked.pdf is locked.")).toBeVisible(READING);
    const password = unlock.getByRole("textbox", { name: "PDF password" });
    const unlockButton = unlock.getByRole("button", { name: "Unlock" });
    await expect(unlockButton).toBeDisabled();
    await password.fill("guess");
    await unlockButton.click();
    await expect(unlock.getByRole("alert")).toHaveText("That password is not right for this PDF.");

    await password.fill("open-sesame");
    await unlock.getByRole("checkbox", { name: "Remember for this profile (stored encrypted, never shown)" }).check();
    const name = unlock.getByRole("textbox", { name: "Name for the saved password" });
    await expect(name).toHaveValue("Account statement");
    await name.fill("  ");
    await expect(unlockButton).toBeDisabled();
    await name.fill("Statements");
    for (const scheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await unlock.screenshot({ path: `${SCREENSHOTS}/unlock-${scheme}.png` });
    }
    await unlockButton.click();

    const designer = designerOf(page);
    await expect(designer).toBeVisible();
    await expect(unlock).toHaveCount(0);
    await expect.poll(async () => (await passwords(page)).map((entry) => entry.label)).toEqual(["Statements"]);
    await designer.getByRole("button", { name: "Cancel" }).click();
    await expect(designer).toHaveCount(0);

    await teach(page, panel, "Account statement", "locked.pdf", locked);
    await expect(designerOf(page)).toBeVisible();
    await expect(unlock).toHaveCount(0);
  });
});

test("a statement layout taught from scratch is saved, listed, and matches the next month's PDF", async ({
  coffrely,
  page,
}) => {
  await page.setViewportSize({ width: 1440, height: 960 });
  const panel = await openFormats(page, coffrely.address);
  await teach(page, panel, "Account statement", "example-bank-march-2024.pdf", march);

  const designer = designerOf(page);
  await expect(designer).toBeVisible(READING);
  await expect(designer).toHaveAccessibleName("Teach this format · Account statement");
  await expect(designer.getByText("Sample: example-bank-march-2024.pdf.", { exact: false })).toBeVisible();
  const sample = designer.getByRole("region", { name: "Sample" });
  const cell = (text: string) => sample.getByRole("button", { name: text, exact: true });
  const phrases = designer.getByRole("list", { name: "Phrases" });

  // Start from no phrases, then pick two printed headings.
  while ((await phrases.getByRole("button").count()) > 0) await phrases.getByRole("button").first().click();
  await expect(designer.getByText("No phrases yet.")).toBeVisible();
  const pickPhrase = designer.getByRole("region", { name: "Recognise it by" }).getByRole("button", { name: "Pick" });
  for (const heading of ["Statement of Account", "Example Bank"]) {
    await pickPhrase.click();
    await expect(sample.getByRole("status")).toHaveText(
      "Click a heading or label printed on every document of this layout (Esc to cancel).",
    );
    await cell(heading).click();
  }
  await expect(phrases.getByRole("listitem")).toHaveText(["Statement of Account", "Example Bank"]);
  await expect(sample.getByRole("status")).toHaveText("Use a \u201cPick\u201d button, then click in the sample.");

  // A personal value is flagged, and removable.
  await designer.getByRole("textbox", { name: "Add a phrase" }).fill("Account No: 50100123456789");
  await designer.getByRole("button", { name: "Add", exact: true }).click();
  await expect(designer.getByText(/Some phrases look like personal values/)).toBeVisible();
  await designer.getByRole("button", { name: "Remove Account No: 50100123456789" }).click();
  await expect(designer.getByText(/Some phrases look like personal values/)).toHaveCount(0);

  // The header row: the columns are guessed from their names.
  const table = designer.getByRole("region", { name: "Table" });
  await table.getByRole("button", { name: "Pick header row" }).click();
  await cell("Narration").click();
  await expect(table.getByRole("button", { name: "Pick again" })).toBeVisible();
  const mapped = {
    Date: "Date *",
    Narration: "Description *",
    "Chq./Ref.No.": "— not used —",
    "Withdrawal Amt.": "Debit / withdrawal",
    "Deposit Amt.": "Credit / deposit",
  };
  for (const [header, field] of Object.entries(mapped)) {
    await expect(table.getByRole("combobox", { name: header, exact: true }).locator("option:checked")).toHaveText(
      field,
    );
  }
  await expect(table.getByRole("combobox", { name: "A row starts at a date in" }).locator("option:checked")).toHaveText(
    "Date",
  );

  // One value, found after its label.
  const closing = designer.getByRole("group", { name: "Closing balance" });
  await closing.getByRole("button", { name: "Pick" }).click();
  await expect(sample.getByRole("status")).toHaveText(
    "Click the label of \u201cClosing balance\u201d in the sample (Esc to cancel).",
  );
  await page.keyboard.press("Escape");
  await expect(designer).toBeVisible();
  await closing.getByRole("button", { name: "Pick" }).click();
  await cell("Closing Balance: 23,380.00").click();
  await expect(closing.getByRole("textbox", { name: "Label" })).toHaveValue("Closing Balance");
  await expect(closing.getByText("Value: 23,380.00")).toBeVisible();

  const preview = designer.getByRole("region", { name: "Preview" });
  await expect(preview.getByText("This sample matches the format.")).toBeVisible();
  await expect(preview.getByText("3 rows read.")).toBeVisible();
  await expect(preview.getByRole("table", { name: "Rows read" }).getByRole("row")).toHaveCount(4);
  await expect(preview.getByRole("table", { name: "Rows read" }).getByRole("row").nth(2)).toContainText("Salary March");

  await designer.getByRole("textbox", { name: "Format name" }).fill("Example Bank savings");
  for (const scheme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: scheme });
    await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
    await designer.screenshot({ path: `${SCREENSHOTS}/designer-pdf-${scheme}.png` });
  }
  await preview.scrollIntoViewIfNeeded();
  for (const scheme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: scheme });
    await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
    await designer.screenshot({ path: `${SCREENSHOTS}/designer-pdf-preview-${scheme}.png` });
  }

  // Removing a phrase the sample lacks is refused at save time.
  await designer.getByRole("textbox", { name: "Add a phrase" }).fill("Fixed deposit");
  await designer.getByRole("button", { name: "Add", exact: true }).click();
  const save = designer.getByRole("button", { name: "Save format" });
  await expect(save).toBeDisabled();
  await expect(designer.getByText("The detection settings don't match this sample.")).toBeVisible();
  await designer.getByRole("button", { name: "Remove Fixed deposit" }).click();
  await save.click();
  await expect(designer).toHaveCount(0);

  const rows = panel.getByRole("list", { name: "Document formats" }).getByRole("listitem");
  await expect(rows).toHaveCount(1);
  await expect(rows.first()).toContainText("Example Bank savings");
  await expect(rows.first()).toContainText("Account statement · PDF");

  // April's statement, opened on the saved format: same phrases, header and columns, read anew.
  const chooser = page.waitForEvent("filechooser");
  await rows.first().getByRole("button", { name: "Edit with a sample file" }).click();
  await (await chooser).setFiles({ name: "example-bank-april-2024.pdf", mimeType: "application/pdf", buffer: april });
  const editor = designerOf(page);
  await expect(editor).toHaveAccessibleName("Edit format · Account statement");
  await expect(editor.getByRole("textbox", { name: "Format name" })).toHaveValue("Example Bank savings");
  await expect(
    editor.getByRole("region", { name: "Preview" }).getByText("This sample matches the format."),
  ).toBeVisible();
  await expect(editor.getByText("2 rows read.")).toBeVisible();
  await expect(editor.getByRole("group", { name: "Closing balance" }).getByText("Value: 41,200.00")).toBeVisible();
  await editor.getByRole("button", { name: "Save changes" }).click();
  await expect(editor).toHaveCount(0);
  await expect(rows).toHaveCount(1);
});

test("the designer on a workbook looks right in light and dark", async ({ coffrely, page }) => {
  await page.setViewportSize({ width: 1440, height: 900 });
  const panel = await openFormats(page, coffrely.address);
  const xlsx = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  await teach(page, panel, "Expenses", "sheets.xlsx", await readFile(`${FIXTURES}/sheets.xlsx`), xlsx);
  const designer = designerOf(page);
  await expect(designer).toBeVisible(READING);
  await expect(designer).toHaveAccessibleName("Teach this format · Expenses");
  await expect(designer.getByRole("combobox", { name: "Sheet" })).toHaveValue("0");
  await expect(
    designer.getByRole("checkbox", { name: "Only read the sheet named \u201cStatement\u201d" }),
  ).toBeChecked();
  const table = designer.getByRole("region", { name: "Table" });
  await table.getByRole("button", { name: "Pick header row" }).click();
  await designer
    .getByRole("region", { name: "Sample" })
    .getByRole("button", { name: "Description", exact: true })
    .click();
  await expect(table.getByRole("combobox", { name: "Amount", exact: true }).locator("option:checked")).toHaveText(
    "Amount spent *",
  );
  await expect(designer.getByText(/^\d+ rows? read\.$/)).toBeVisible();
  for (const scheme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: scheme });
    await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
    await designer.screenshot({ path: `${SCREENSHOTS}/designer-sheet-${scheme}.png` });
  }
});
