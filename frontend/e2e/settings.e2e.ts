import { readFile } from "node:fs/promises";
import type { Page } from "@playwright/test";
import { callInPage, expect, test } from "./coffrely";

// Day, short month and year come out as "5 Mar 2025" in a British locale.
test.use({ locale: "en-GB" });

const SCREENSHOTS = "../build/screenshots";

// A small definition, written in the normalised order so that its export is predictable.
const definition = {
  version: 1,
  target: "account_statement",
  accepts: "pdf",
  detect: { phrases: ["Statement of account"] },
  fields: { closingBalance: { how: "after", label: "Closing balance" } },
};
const definitionText = JSON.stringify(definition);

async function openSettings(page: Page, address: string) {
  await page.goto(address);
  await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  await page.getByRole("button", { name: "Settings", exact: true }).click();
  const dialog = page.getByRole("dialog", { name: "Settings" });
  await expect(dialog).toBeVisible();
  return dialog;
}

async function chooseFile(
  page: Page,
  opener: () => Promise<void>,
  name: string,
  text: string,
  mimeType = "text/plain",
) {
  const chooser = page.waitForEvent("filechooser");
  await opener();
  await (await chooser).setFiles({ name, mimeType, buffer: Buffer.from(text) });
}

test.describe("settings: saved PDF passwords", () => {
  test("saves, refuses a name in use, cancels without keeping the password, and deletes", async ({
    coffrely,
    page,
  }) => {
    const dialog = await openSettings(page, coffrely.address);
    const panel = dialog.getByRole("region", { name: "Saved PDF passwords" });
    await expect(
      panel.getByText(
        "For this profile. Tried automatically when a locked PDF is opened; stored encrypted and never shown.",
      ),
    ).toBeVisible();
    const list = panel.getByRole("list", { name: "Saved PDF passwords" });
    await expect(list.getByRole("listitem")).toHaveText(["No saved passwords."]);

    await panel.getByRole("button", { name: "Add password" }).click();
    const name = panel.getByRole("textbox", { name: "Name" });
    const password = panel.getByLabel("Password", { exact: true });
    await expect(name).toHaveAttribute("placeholder", "Name, e.g. Bank statements");
    await expect(password).toHaveAttribute("type", "password");
    const save = panel.getByRole("button", { name: "Save" });
    await expect(save).toBeDisabled();
    await name.fill("  Bank statements ");
    await expect(save).toBeDisabled();
    await password.fill("s3cret pass");
    await save.click();

    const row = list.getByRole("listitem").filter({ hasText: "Bank statements" });
    await expect(row).toContainText("Never used");
    await expect(name).toHaveCount(0);

    // Names are unique per profile whatever their letter case; the form stays open to fix it.
    await panel.getByRole("button", { name: "Add password" }).click();
    await name.fill("BANK STATEMENTS");
    await password.fill("other");
    await save.click();
    await expect(panel.getByRole("alert")).toHaveText("a saved password with that name already exists");
    await expect(name).toHaveValue("BANK STATEMENTS");

    await panel.getByRole("button", { name: "Cancel" }).click();
    await expect(name).toHaveCount(0);
    await panel.getByRole("button", { name: "Add password" }).click();
    await expect(password).toHaveValue("");
    await panel.getByRole("button", { name: "Cancel" }).click();

    // Asked first; "Keep" leaves it alone.
    const deleteButton = row.getByRole("button", { name: "Delete", exact: true });
    await deleteButton.click();
    await expect(row).toContainText("Delete?");
    await row.getByRole("button", { name: "Keep" }).click();
    await expect(deleteButton).toBeFocused();

    await deleteButton.click();
    await deleteButton.click();
    await expect(list.getByRole("listitem")).toHaveText(["No saved passwords."]);
    expect((await callInPage(page, "ListPdfPasswords", "Guest")).value).toEqual([]);
  });

  test("shows when a password was last used, most recent first", async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    const older = await callInPage(page, "SavePdfPassword", "Guest", "Card", "1234");
    expect((await callInPage(page, "SavePdfPassword", "Guest", "Salary", "abcd")).error).toBeUndefined();
    expect((await callInPage(page, "UsePdfPassword", "Guest", (older.value as { id: string }).id)).value).toBe("1234");

    const dialog = await openSettings(page, coffrely.address);
    const rows = dialog.getByRole("list", { name: "Saved PDF passwords" }).getByRole("listitem");
    await expect(rows).toHaveCount(2);
    await expect(rows.nth(0)).toContainText("Card");
    await expect(rows.nth(0)).toContainText(/Last used \d{1,2} [A-Z][a-z]{2,3} \d{4}/);
    await expect(rows.nth(1)).toContainText("Salary");
    await expect(rows.nth(1)).toContainText("Never used");
  });
});

test.describe("settings: document formats", () => {
  test("imports a definition twice, exports it and deletes one copy", async ({ coffrely, page }) => {
    const dialog = await openSettings(page, coffrely.address);
    const panel = dialog.getByRole("region", { name: "Document formats" });
    const rows = panel.getByRole("list", { name: "Document formats" }).getByRole("listitem");
    await expect(rows).toHaveText(["No formats taught yet."]);

    const importJson = () => panel.getByRole("button", { name: "Import .json" }).click();
    await chooseFile(page, importJson, "my-format.json", definitionText, "application/json");
    await expect(rows).toHaveCount(1);
    await chooseFile(page, importJson, "my-format.json", definitionText, "application/json");
    await expect(rows).toHaveCount(2);
    await expect(rows.nth(0)).toContainText("my-format");
    await expect(rows.nth(1)).toContainText("my-format (2)");
    await expect(rows.nth(0)).toContainText(/Account statement · PDF · updated \d{1,2} [A-Z][a-z]{2,3} \d{4}/);

    const downloading = page.waitForEvent("download");
    await rows.nth(0).getByRole("button", { name: "Export as a .json file" }).click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe("my-format.json");
    expect(await readFile(await download.path(), "utf8")).toBe(`${JSON.stringify(definition, null, 2)}\n`);

    await rows.nth(1).getByRole("button", { name: "Delete", exact: true }).click();
    await expect(rows.nth(1)).toContainText("Delete?");
    await rows.nth(1).getByRole("button", { name: "Delete", exact: true }).click();
    await expect(rows).toHaveCount(1);
    await expect(rows.nth(0)).toContainText("my-format");
    await expect(rows.nth(0)).not.toContainText("(2)");
    const stored = (await callInPage(page, "ListDocFormats")).value as { name: string }[];
    expect(stored.map((format) => format.name)).toEqual(["my-format"]);
  });

  test("shows why an import or a sample is refused", async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    expect(
      (
        await callInPage(page, "SaveDocFormat", {
          id: "",
          name: "Card layout",
          target: "account_statement",
          spec: definitionText,
          createdAt: "",
          updatedAt: "",
        })
      ).error,
    ).toBeUndefined();

    const dialog = await openSettings(page, coffrely.address);
    const panel = dialog.getByRole("region", { name: "Document formats" });
    const rows = panel.getByRole("list", { name: "Document formats" }).getByRole("listitem");
    await expect(rows).toHaveCount(1);

    await chooseFile(
      page,
      () => panel.getByRole("button", { name: "Import .json" }).click(),
      "broken.json",
      "{ not json",
    );
    await expect(panel.getByRole("alert")).toHaveText("Not a valid document format: the file is not JSON.");

    const kinds = panel.getByRole("combobox", { name: "Kind of document" });
    await expect(kinds.getByRole("option")).toHaveText([
      "Kind of document…",
      "Account statement",
      "Expenses",
      "Investment statement (mutual funds, stocks)",
      "Fixed deposit advice / receipt",
      "Payslip",
      "Tax document",
    ]);
    const teach = panel.getByRole("button", { name: "Teach from a sample…" });
    await expect(teach).toBeDisabled();
    await kinds.selectOption({ label: "Payslip" });
    await chooseFile(page, () => teach.click(), "payslip.docx", "x");
    await expect(panel.getByRole("alert")).toHaveText("Use a PDF, Excel (.xlsx/.xls) or CSV file as the sample.");
    await chooseFile(page, () => teach.click(), "payslip.csv", "Employee,Net pay\n");
    await expect(panel.getByRole("alert")).toHaveCount(0);
    // An accepted sample opens the designer for that kind.
    const designer = page.getByRole("dialog", { name: "Teach this format · Payslip" });
    await expect(designer).toBeVisible({ timeout: 30_000 });
    await designer.getByRole("button", { name: "Cancel" }).click();
    await expect(designer).toHaveCount(0);

    const edit = () => rows.getByRole("button", { name: "Edit with a sample file" }).click();
    await chooseFile(page, edit, "statement.xlsx", "x");
    await expect(panel.getByRole("alert")).toHaveText(
      "\u201cCard layout\u201d reads PDFs; pick a sample of that type.",
    );

    // The built-in formats stay folded away until asked for.
    const summary = panel.getByText(/^Built-in formats \(\d+\)$/);
    const builtIns = panel.getByRole("group");
    await expect(builtIns).not.toHaveAttribute("open");
    const count = Number(/\((\d+)\)/.exec((await summary.textContent()) ?? "")?.[1]);
    await summary.click();
    await expect(builtIns).toHaveAttribute("open");
    if (count === 0) await expect(builtIns.getByText("None registered.")).toBeVisible();
    else await expect(builtIns.getByRole("listitem").first()).toContainText(/^[^:]+: \S/);
  });
});

test("settings panels look right in light and dark", async ({ coffrely, page }) => {
  await page.setViewportSize({ width: 1280, height: 1500 });
  await page.goto(coffrely.address);
  await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  await callInPage(page, "SavePdfPassword", "Guest", "Bank statements", "x");
  await callInPage(page, "SaveDocFormat", {
    id: "",
    name: "Co-op bank passbook",
    target: "account_statement",
    spec: definitionText,
    createdAt: "",
    updatedAt: "",
  });
  await page.emulateMedia({ colorScheme: "light" });
  const dialog = await openSettings(page, coffrely.address);
  await expect(dialog.getByRole("list", { name: "Saved PDF passwords" }).getByRole("listitem")).toHaveCount(1);
  await expect(dialog.getByRole("list", { name: "Document formats" }).getByRole("listitem")).toHaveCount(1);
  await dialog.getByText(/^Built-in formats/).click();
  // The inline form and a row asking "Delete?" are in the picture too.
  await dialog
    .getByRole("list", { name: "Document formats" })
    .getByRole("button", { name: "Delete", exact: true })
    .click();
  await dialog.getByRole("button", { name: "Add password" }).click();
  await dialog.getByRole("textbox", { name: "Name" }).fill("Card statements");
  await dialog.getByRole("region", { name: "Saved PDF passwords" }).scrollIntoViewIfNeeded();
  // Guest follows the system's scheme, so switching the emulated one switches the page.
  for (const scheme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: scheme });
    await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
    await dialog.screenshot({ path: `${SCREENSHOTS}/settings-${scheme}.png` });
  }
});
