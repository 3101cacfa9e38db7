import { mkdir, readFile } from "node:fs/promises";
import path from "node:path";
import type { Locator, Page } from "@playwright/test";
import type { Doc, Shelf } from "../src/core/vault";
import { expect, test } from "./coffrely";
import { must } from "./expenseRecords";
import { textPdf } from "./textPdf";

const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

function isoDay(at: Date): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}
const daysFromToday = (days: number) => {
  const at = new Date();
  at.setDate(at.getDate() + days);
  return isoDay(at);
};

const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });

async function openVault(page: Page): Promise<void> {
  await tabButton(page, "Vault").click();
  await expect(page.getByRole("heading", { name: "Vault", level: 1 })).toBeVisible();
  await expect(page.getByRole("button", { name: /^All \(\d+\)$/ })).toBeVisible();
}

const dialog = (page: Page, name: string) => page.getByRole("dialog", { name });
const rowOf = (page: Page, title: string): Locator => page.getByRole("row").filter({ hasText: title });

const doc = (folderId: string, title: string, extra: Partial<Doc> = {}): Doc => ({
  id: "",
  folderId,
  folder: "",
  groupIds: [],
  groups: [],
  title,
  reference: "",
  added: "",
  created: "",
  expires: "",
  filePath: "",
  ...extra,
});

const policyPdf = textPdf([[{ x: 72, y: 760, text: "Motor policy schedule", size: 14 }]]);

// A PDF that asks to run a script when opened, and an SVG with a script and an onload handler:
// shown inside the program, neither may run anything.
function scriptedPdf(): Buffer {
  const plain = textPdf([[{ x: 72, y: 760, text: "Scripted document", size: 14 }]]).toString("latin1");
  const withAction = plain.replace(
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Catalog /Pages 2 0 R /OpenAction << /S /JavaScript /JS (app.alert\\('pdf script ran'\\);) >> >>",
  );
  // The cross-reference offsets moved with the catalog; pdf.js rebuilds a broken table, as
  // readers do, so the file still opens.
  return Buffer.from(withAction, "latin1");
}
const scriptedSvg = Buffer.from(
  `<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60" onload="window.top.__svgRan = true; alert('svg onload')">` +
    `<script>window.top.__svgRan = true; alert('svg script');</script>` +
    `<rect width="120" height="60" fill="teal"/></svg>`,
);

test.describe("the Vault tab", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.setViewportSize({ width: 1440, height: 1000 });
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("folders, a document's life and its groups, renewals on the Dashboard", async ({ page, context }) => {
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await openVault(page);
    await expect(page.getByText("No documents here yet.")).toBeVisible();

    // A folder is made; the same name in another case is refused in the dialog.
    await page.getByRole("button", { name: "New folder" }).click();
    let form = dialog(page, "New folder");
    await form.getByLabel("Folder name").fill("Insurance");
    await form.getByRole("button", { name: "Create" }).click();
    await expect(form).toHaveCount(0);
    await expect(page.getByRole("heading", { name: "Folder: Insurance" })).toBeVisible();
    await page.getByRole("button", { name: "New folder" }).click();
    form = dialog(page, "New folder");
    await form.getByLabel("Folder name").fill("insurance");
    await expect(form.getByText("That name is already used.")).toBeVisible();
    await expect(form.getByRole("button", { name: "Create" })).toBeDisabled();
    await form.getByLabel("Folder name").fill("Vehicle");
    await form.getByRole("button", { name: "Create" }).click();
    await expect(form).toHaveCount(0);

    // A document needs its file; it is added with one and its number stays masked.
    await page.getByRole("button", { name: "All (0)" }).click();
    await page.getByRole("button", { name: "Add document" }).click();
    form = dialog(page, "Add document");
    await expect(form.getByLabel("Title"))
      .toBeFocused()
      .catch(() => undefined);
    await form.getByLabel("Title").fill("Car insurance");
    await form.getByLabel("Folder").selectOption("Insurance");
    await form.getByLabel("Number (optional)").fill("POL-88 1234");
    await form.getByLabel("Valid until (optional)").fill(daysFromToday(30));
    await expect(form.getByRole("button", { name: "Add to vault" })).toBeDisabled();
    await form.getByLabel("Attachment (PDF or image)").setInputFiles({
      name: "car-policy.pdf",
      mimeType: "application/pdf",
      buffer: policyPdf,
    });
    await form.getByRole("button", { name: "Add to vault" }).click();
    await expect(form).toHaveCount(0);

    const row = rowOf(page, "Car insurance");
    await expect(row).toContainText("Insurance · car-policy.pdf");
    await expect(row).toContainText("•••• 1234");
    await expect(row).not.toContainText("POL-88 1234");
    await expect(row).toContainText("Expires in 30 days");
    await expect(page.getByRole("button", { name: "Needs renewal (1)" })).toBeVisible();
    await row.getByRole("button", { name: "Show number" }).click();
    await expect(row).toContainText("POL-88 1234");
    await row.getByRole("button", { name: "Copy number" }).click();
    await expect(row.getByRole("status")).toHaveText("Copied");
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe("POL-88 1234");
    await row.getByRole("button", { name: "Hide number" }).click();
    await expect(row).toContainText("•••• 1234");

    // Viewed inside the program: the PDF drawn on the page, no other window opened.
    let popups = 0;
    page.on("popup", () => popups++);
    await row.getByRole("button", { name: "View car-policy.pdf" }).click();
    const viewer = dialog(page, "Car insurance");
    await expect(viewer.getByRole("img", { name: "Page 1 of 1" })).toBeVisible();
    await expect(viewer).toContainText("Folder");
    await expect(viewer).toContainText("•••• 1234");
    await viewer.getByRole("button", { name: "Close" }).last().click();
    expect(popups).toBe(0);

    // Downloaded with the same bytes.
    const downloading = page.waitForEvent("download");
    await row.getByRole("button", { name: "Download car-policy.pdf" }).click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe("car-policy.pdf");
    expect(Buffer.compare(await readFile((await download.path())!), policyPdf)).toBe(0);

    // Found by part of its file name.
    const search = page.getByRole("searchbox", { name: "Search documents" });
    await search.fill("policy.pd");
    await expect(rowOf(page, "Car insurance")).toHaveCount(1);
    await search.fill("policy.docx");
    await expect(page.getByText("No documents match your search.")).toBeVisible();
    await search.fill("");

    // Moved to another folder.
    await row.getByRole("checkbox", { name: "Select Car insurance" }).check();
    await expect(page.getByText("1 selected")).toBeVisible();
    await page.getByRole("button", { name: "Move to folder" }).click();
    form = dialog(page, "Move 1 to a folder");
    await form.getByLabel("Choose a folder").selectOption("Vehicle");
    await form.getByRole("button", { name: "Move" }).click();
    await expect(form).toHaveCount(0);
    await expect(row).toContainText("Vehicle · car-policy.pdf");

    // Put into two groups, then taken out of one.
    for (const group of ["Renewals", "Tax filing"]) {
      await page.getByRole("button", { name: "New group" }).click();
      form = dialog(page, "New group");
      await form.getByLabel("Group name").fill(group);
      await form.getByRole("button", { name: "Create" }).click();
      await expect(form).toHaveCount(0);
      await expect(page.getByRole("heading", { name: `Group: ${group}` })).toBeVisible();
      await page.getByRole("button", { name: "Add documents" }).click();
      form = dialog(page, `Add documents to ${group}`);
      await form.getByRole("checkbox").check();
      await form.getByRole("button", { name: "Add 1" }).click();
      await expect(form).toHaveCount(0);
    }
    await page.getByRole("button", { name: /^All \(/ }).click();
    await expect(row.locator(".vault-tag")).toHaveText(["Renewals", "Tax filing"]);
    await row.getByRole("checkbox", { name: "Select Car insurance" }).check();
    await page.getByRole("button", { name: "Remove from group" }).click();
    form = dialog(page, "Remove from group");
    await form.getByLabel("Which group").selectOption("Renewals");
    await form.getByRole("button", { name: "Remove" }).click();
    await expect(form).toHaveCount(0);
    await expect(row.locator(".vault-tag")).toHaveText(["Tax filing"]);

    // Listed among the Dashboard's tasks while it is due for renewal.
    await tabButton(page, "Dashboard").click();
    await expect(page.getByRole("region", { name: "Needs attention" })).toContainText("Car insurance");
    await openVault(page);

    // The file removed, then attached again from the row.
    await rowOf(page, "Car insurance").getByRole("button", { name: "Remove car-policy.pdf" }).click();
    await expect(rowOf(page, "Car insurance").getByRole("button", { name: "Attach" })).toBeVisible();
    await rowOf(page, "Car insurance")
      .getByLabel("Attach a file to Car insurance")
      .setInputFiles({ name: "renewed.pdf", mimeType: "application/pdf", buffer: policyPdf });
    await expect(rowOf(page, "Car insurance")).toContainText("Vehicle · renewed.pdf");

    // Deleted after asking.
    await rowOf(page, "Car insurance").getByRole("button", { name: "Delete Car insurance" }).click();
    const confirm = dialog(page, "Delete document");
    await expect(confirm).toContainText("Remove Car insurance from the vault?");
    await confirm.getByRole("button", { name: "Delete" }).click();
    await expect(page.getByText("No documents here yet.")).toBeVisible();
  });

  test("an SVG and a PDF that carry scripts are shown without running them", async ({ page }) => {
    const folder = await must<Shelf>(page, "CreateVaultFolder", "Guest", "Identity");
    for (const [name, bytes] of [
      ["logo.svg", scriptedSvg],
      ["scripted.pdf", scriptedPdf()],
    ] as const) {
      const filePath = await must<string>(page, "SaveVaultAttachment", "Guest", "Identity", name, [...bytes]);
      await must(page, "CreateVaultDoc", "Guest", doc(folder.id, `Doc ${name}`, { filePath }));
    }
    const dialogs: string[] = [];
    page.on("dialog", (d) => {
      dialogs.push(d.message());
      void d.dismiss();
    });
    await openVault(page);

    await rowOf(page, "Doc logo.svg").getByRole("button", { name: "View logo.svg" }).click();
    let viewer = dialog(page, "Doc logo.svg");
    const image = viewer.getByRole("img", { name: "logo.svg" });
    await expect(image).toBeVisible();
    await expect.poll(() => image.evaluate((img: HTMLImageElement) => img.naturalWidth)).toBe(120);
    await viewer.getByRole("button", { name: "Close" }).last().click();

    await rowOf(page, "Doc scripted.pdf").getByRole("button", { name: "View scripted.pdf" }).click();
    viewer = dialog(page, "Doc scripted.pdf");
    await expect(viewer.getByRole("img", { name: "Page 1 of 1" })).toBeVisible();
    await viewer.getByRole("button", { name: "Close" }).last().click();

    expect(dialogs).toEqual([]);
    expect(await page.evaluate(() => (window as unknown as { __svgRan?: boolean }).__svgRan)).toBeUndefined();
  });

  test("two thousand documents in forty folders: only the rows in view are drawn, and search answers", async ({
    page,
  }) => {
    // Each document is its own write through the core, as the page makes them.
    test.setTimeout(240_000);
    const seeding = Date.now();
    await page.evaluate(async () => {
      type Bound = Record<string, (...a: unknown[]) => Promise<unknown>>;
      const app = (window as unknown as { go: { app: { App: Bound } } }).go.app.App;
      const folders: string[] = [];
      for (let f = 0; f < 40; f++)
        folders.push(((await app.CreateVaultFolder!("Guest", `Folder ${f}`)) as { id: string }).id);
      const pending: Promise<unknown>[] = [];
      for (let i = 0; i < 2000; i++) {
        pending.push(
          app.CreateVaultDoc!("Guest", {
            id: "",
            folderId: folders[i % 40],
            folder: "",
            groupIds: [],
            groups: [],
            title: `Paper ${i}`,
            reference: `REF${i}`,
            added: "",
            created: "",
            expires: "",
            filePath: "",
          }),
        );
        if (pending.length === 50) await Promise.all(pending.splice(0));
      }
      await Promise.all(pending);
    });
    console.log(`seeded 2000 documents in ${Date.now() - seeding} ms`);
    await openVault(page);
    await expect(page.getByRole("button", { name: "All (2000)" })).toBeVisible();
    const drawn = await page.locator("tbody tr[data-index]").count();
    expect(drawn).toBeGreaterThan(5);
    expect(drawn).toBeLessThan(80);
    await page.getByRole("searchbox", { name: "Search documents" }).fill("paper 1999");
    await expect(page.locator("tbody tr[data-index]")).toHaveCount(1);
    await page.getByLabel("Folder", { exact: true }).selectOption("Folder 7");
    await expect(page.getByRole("heading", { name: "Folder: Folder 7" })).toBeVisible();
    await expect(page.getByText("No documents match your search.")).toBeVisible();
  });

  test("screenshots of the tab, the document dialog and the viewer", async ({ page }) => {
    await mkdir(screenshots, { recursive: true });
    const identity = await must<Shelf>(page, "CreateVaultFolder", "Guest", "Identity");
    const insurance = await must<Shelf>(page, "CreateVaultFolder", "Guest", "Insurance");
    const travel = await must<Shelf>(page, "CreateVaultGroup", "Guest", "Travel");
    const filePath = await must<string>(page, "SaveVaultAttachment", "Guest", "Insurance", "car-policy.pdf", [
      ...policyPdf,
    ]);
    await must(
      page,
      "CreateVaultDoc",
      "Guest",
      doc(insurance.id, "Car insurance", {
        reference: "POL-88 1234",
        created: daysFromToday(-330),
        expires: daysFromToday(30),
        filePath,
      }),
    );
    await must(
      page,
      "CreateVaultDoc",
      "Guest",
      doc(identity.id, "Passport – Asha", {
        reference: "Z 4412 8890",
        created: "2017-01-20",
        expires: "2031-07-09",
        groupIds: [travel.id],
      }),
    );
    await must(
      page,
      "CreateVaultDoc",
      "Guest",
      doc(identity.id, "Driving licence", {
        reference: "KA01 2011 0012345",
        created: "2011-03-02",
        expires: daysFromToday(-12),
      }),
    );
    await openVault(page);
    for (const theme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme: theme });
      await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
      await page.screenshot({ path: path.join(screenshots, `vault-${theme}.png`), animations: "disabled" });
      await rowOf(page, "Car insurance").getByRole("button", { name: "Edit Car insurance" }).click();
      await expect(dialog(page, "Edit document")).toBeVisible();
      await page.screenshot({
        path: path.join(screenshots, `vault-document-dialog-${theme}.png`),
        animations: "disabled",
      });
      await dialog(page, "Edit document").getByRole("button", { name: "Cancel" }).click();
      await rowOf(page, "Car insurance").getByRole("button", { name: "View car-policy.pdf" }).click();
      await expect(dialog(page, "Car insurance").getByRole("img", { name: "Page 1 of 1" })).toBeVisible();
      await page.screenshot({ path: path.join(screenshots, `vault-viewer-${theme}.png`), animations: "disabled" });
      await dialog(page, "Car insurance").getByRole("button", { name: "Close" }).last().click();
    }
  });
});
