import { mkdir } from "node:fs/promises";
import path from "node:path";
import { callInPage, expect, test } from "./coffrely";

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

// A profile exported, then read back through the profile menu as a new profile.
test("a profile is restored from its export through the profile menu", async ({ coffrely, page }) => {
  await page.goto(coffrely.address);
  await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  await callInPage(page, "CreateProfile", { name: "Home", color: "#ef4444", isAdmin: false });
  await callInPage(page, "CreateExpense", "Home", {
    date: "2025-01-01",
    description: "Milk from the corner shop",
    amount: 40,
    accountId: "cash",
  });
  const exported = await callInPage(page, "ExportProfileData", "Home");
  const archive = exported.value as { filename: string; data: string };

  await page.getByRole("button", { name: /^Profile / }).click();
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Restore from a backup…" }).click();
  await (
    await chooser
  ).setFiles({
    name: archive.filename,
    mimeType: "application/zip",
    buffer: Buffer.from(archive.data, "base64"),
  });
  await expect(page.getByRole("status")).toContainText("Restored the backup as “Home (2)”.");
  await expect(page.getByTestId("current-profile")).toHaveText("Home (2)");
  const expenses = await callInPage(page, "ListExpenses", "Home (2)", "", "");
  expect((expenses.value as { description: string }[]).map((e) => e.description)).toEqual([
    "Milk from the corner shop",
  ]);

  await mkdir(screenshots, { recursive: true });
  for (const scheme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: scheme });
    await page.getByRole("button", { name: /^Profile / }).click();
    await expect(page.getByRole("button", { name: "Restore from a backup…" })).toBeVisible();
    await page.screenshot({ path: path.join(screenshots, `restore-menu-${scheme}.png`), animations: "disabled" });
    await page.keyboard.press("Escape");
  }

  // A file that is no export is refused in words, and no profile appears.
  await page.getByLabel("Backup file to restore").setInputFiles({
    name: "notes-export.zip",
    mimeType: "application/zip",
    buffer: Buffer.from("not an archive"),
  });
  await expect(page.getByRole("status")).toContainText("Could not restore the backup:");
  const listed = await callInPage(page, "ListProfiles");
  expect((listed.value as { name: string }[]).map((p) => p.name)).toEqual(["Guest", "Home", "Home (2)"]);
});
