import { readFile } from "node:fs/promises";
import type { Locator, Page } from "@playwright/test";
import { expect, test } from "./coffrely";

// The page's PDF reader in the real program: its worker, and the character maps it fetches
// from the program's own files when a document needs them.
test.describe.configure({ timeout: 120_000 });

const SCREENSHOTS = "../build/screenshots";
const FIXTURES = "src/import/fixtures/pdf";
// The first PDF fetches the reader's code, which takes a while on a busy machine.
const READING = { timeout: 30_000 };

async function openFormats(page: Page, address: string): Promise<Locator> {
  await page.goto(address);
  await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  await page.getByRole("button", { name: "Settings", exact: true }).click();
  const panel = page.getByRole("dialog", { name: "Settings" }).getByRole("region", { name: "Document formats" });
  await expect(panel.getByRole("combobox", { name: "Kind of document" }).getByRole("option")).not.toHaveCount(1);
  return panel;
}

async function teach(page: Page, panel: Locator, name: string) {
  await panel.getByRole("combobox", { name: "Kind of document" }).selectOption({ label: "Account statement" });
  const chooser = page.waitForEvent("filechooser");
  await panel.getByRole("button", { name: "Teach from a sample…" }).click();
  await (await chooser).setFiles({ name, mimeType: "application/pdf", buffer: await readFile(`${FIXTURES}/${name}`) });
}

test("a statement in Chinese reads in the page, its character maps fetched from the program", async ({
  coffrely,
  page,
}) => {
  await page.setViewportSize({ width: 1440, height: 960 });
  const fetched: string[] = [];
  page.on("requestfinished", (request) => {
    if (request.url().includes("/pdfjs/cmaps/")) fetched.push(new URL(request.url()).pathname);
  });
  const panel = await openFormats(page, coffrely.address);
  await teach(page, panel, "cjk.pdf");

  const designer = page.getByRole("dialog", { name: "Teach this format · Account statement" });
  await expect(designer).toBeVisible(READING);
  const sample = designer.getByRole("region", { name: "Sample" });
  for (const text of ["中国工商银行", "账户对账单", "工资", "12,500.00"]) {
    await expect(sample.getByRole("button", { name: text, exact: true })).toBeVisible();
  }
  expect(fetched).toContain("/pdfjs/cmaps/UniGB-UCS2-H.bcmap");
  for (const scheme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: scheme });
    await designer.screenshot({ path: `${SCREENSHOTS}/pdf-reading-cjk-${scheme}.png` });
  }
});

test("a damaged PDF is refused in the program's own words", async ({ coffrely, page }) => {
  const panel = await openFormats(page, coffrely.address);
  await teach(page, panel, "truncated.pdf");
  await expect(panel.getByRole("alert")).toHaveText(
    "This PDF is damaged or incomplete, so it could not be read.",
    READING,
  );
});
