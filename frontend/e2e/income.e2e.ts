// The Income tab as a person uses it: a stream added, an entry filled from a payslip and saved
// with its file (read back byte for byte), a locked payslip opened with a saved password, the
// period cards with their badges, both charts and the detailed view's rows.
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
const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
const LONG_MONTHS = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];

const today = new Date();
const pad = (value: number) => String(value).padStart(2, "0");
/** "MM/YY" of the month `back` months before this one. */
function monthYear(back: number): string {
  const when = new Date(today.getFullYear(), today.getMonth() - back, 1);
  return `${pad(when.getMonth() + 1)}/${String(when.getFullYear()).slice(2)}`;
}

/** A side-by-side payslip for this month, paid on the 28th into HDFC Bank. */
function payslip(): Buffer {
  const month = today.getMonth();
  const year = today.getFullYear();
  const row = (y: number, cells: [number, string][]): PrintedText[] => cells.map(([x, text]) => ({ x, y, text }));
  return textPdf([
    [
      { x: 40, y: 800, text: "Zenvora Systems Pvt Ltd", size: 14 },
      { x: 40, y: 780, text: `Payslip for the month of ${LONG_MONTHS[month]} ${year}` },
      ...row(760, [
        [40, "Employee Name: Asha Rao"],
        [320, `Pay Date: 28/${pad(month + 1)}/${year}`],
      ]),
      ...row(746, [
        [40, "Bank Name"],
        [120, ": HDFC Bank"],
        [320, "A/c No: XXXX4821"],
      ]),
      ...row(720, [
        [40, "Earnings"],
        [190, "Amount"],
        [260, "YTD"],
        [320, "Deductions"],
        [460, "Amount"],
        [530, "YTD"],
      ]),
      ...row(706, [
        [40, "Basic"],
        [185, "30,000.00"],
        [250, "3,60,000.00"],
        [320, "Provident Fund"],
        [455, "1,800.00"],
        [520, "21,600.00"],
      ]),
      ...row(692, [
        [40, "House Rent Allowance"],
        [185, "12,000.00"],
        [250, "1,44,000.00"],
        [320, "Income Tax"],
        [455, "5,000.00"],
        [520, "60,000.00"],
      ]),
      ...row(678, [
        [40, "Special Allowance"],
        [190, "8,000.00"],
        [255, "96,000.00"],
        [320, "Professional Tax"],
        [460, "200.00"],
        [525, "2,400.00"],
      ]),
      ...row(664, [
        [40, "Gross Earnings"],
        [185, "50,000.00"],
        [250, "6,00,000.00"],
        [320, "Total Deductions"],
        [455, "7,000.00"],
        [520, "84,000.00"],
      ]),
      { x: 40, y: 640, text: "Net Pay : 43,000.00" },
    ],
  ]);
}

const tabButton = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });
const dialog = (page: Page, name: string) => page.getByRole("dialog", { name });
const bodyRows = (page: Page) => page.locator("table tbody tr:not([aria-hidden])");

async function openIncome(page: Page): Promise<void> {
  await tabButton(page, "Income").click();
  await expect(page.getByRole("heading", { name: "Income Stream & Payslips" })).toBeVisible();
}

async function addStream(page: Page, name: string): Promise<void> {
  await page.getByRole("button", { name: "Add Income Stream" }).click();
  const form = dialog(page, "Add Income Stream");
  await form.getByLabel("Income Stream Name").fill(name);
  await form.getByLabel("Bank").selectOption("HDFC Bank");
  await form.getByRole("button", { name: "Add Stream" }).click();
  await expect(form).toBeHidden();
}

async function shoot(page: Page, name: string, target?: Locator): Promise<void> {
  await mkdir(screenshots, { recursive: true });
  for (const scheme of ["light", "dark"] as const) {
    await page.emulateMedia({ colorScheme: scheme });
    await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
    const file = path.join(screenshots, `${name}-${scheme}.png`);
    if (target) await target.screenshot({ path: file, animations: "disabled" });
    else await page.screenshot({ path: file, animations: "disabled" });
  }
}

test.describe("the Income tab", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("fills an entry from a payslip and keeps the file byte for byte", async ({ page }) => {
    await openIncome(page);
    await addStream(page, "Zenvora Systems");
    await page.getByRole("button", { name: "Add Income Entry" }).click();
    const form = dialog(page, "Add Income Entry");
    const slip = payslip();
    await form
      .getByLabel("Upload Payslip / Proof of Income")
      .setInputFiles({ name: "July slip.pdf", mimeType: "application/pdf", buffer: slip });
    await expect(form.getByText(/^Filled from payslip:/)).toHaveText(
      "Filled from payslip: stream (Zenvora Systems), pay month, day, received (net pay), deductions, tax, bank, earnings & deductions breakdown. " +
        "Read as: Payslip (earnings and deductions side by side). Check them before saving. Teach this format",
      READING,
    );
    await expect(form.getByLabel("Income Stream *").locator("option:checked")).toHaveText("Zenvora Systems");
    const date = form.getByRole("group", { name: "Date" });
    await expect(date.getByRole("combobox", { name: "Day" })).toHaveValue("28");
    await expect(date.getByRole("combobox", { name: "Month" })).toHaveValue(String(today.getMonth() + 1));
    await expect(date.getByRole("combobox", { name: "Year" })).toHaveValue(String(today.getFullYear()));
    await expect(form.getByRole("spinbutton", { name: "Received *" })).toHaveValue("43000");
    await expect(form.getByRole("spinbutton", { name: "Deductions" })).toHaveValue("2000");
    await expect(form.getByRole("spinbutton", { name: "Tax", exact: true })).toHaveValue("5000");
    await expect(form.getByLabel("Bank")).toHaveValue("HDFC Bank");
    const earnings = form.getByRole("region", { name: "Earnings" });
    await expect(earnings.getByRole("listitem")).toHaveText([
      "Basic₹30,000.00YTD ₹3,60,000.00",
      "House Rent Allowance₹12,000.00YTD ₹1,44,000.00",
      "Special Allowance₹8,000.00YTD ₹96,000.00",
      "Total₹50,000.00YTD ₹6,00,000.00",
    ]);
    await expect(form.getByRole("region", { name: "Deductions" }).getByRole("listitem").last()).toHaveText(
      "Total₹7,000.00YTD ₹84,000.00",
    );
    await shoot(page, "income-entry-filled");
    await earnings.scrollIntoViewIfNeeded();
    await shoot(page, "income-entry-breakdown", form);

    await form.getByRole("button", { name: "Submit" }).click();
    await expect(form).toBeHidden();
    const mm = pad(today.getMonth() + 1);
    const yy = String(today.getFullYear()).slice(2);
    let stored: { directories: string[] | null; breakdown: string }[] = [];
    await expect
      .poll(async () => {
        stored = ((await callInPage(page, "ListIncomeEntries", "Guest", "", "")).value as typeof stored) ?? [];
        return stored.map((entry) => entry.directories?.length ?? 0);
      })
      .toEqual([1]);
    expect(stored[0]).toMatchObject({
      monthYear: `${mm}/${yy}`,
      day: "28",
      sourceType: "account",
      taxStatus: "taxed",
      bankAccount: "HDFC Bank",
      amount: 43000,
      taxAmount: 5000,
      deductions: 2000,
    });
    expect(JSON.parse(stored[0]!.breakdown)).toMatchObject({
      v: 1,
      gross: 50000,
      totalDeductions: 7000,
      net: 43000,
      ytd: { gross: 600000, deductions: 84000, tax: 60000 },
    });
    const file = stored[0]!.directories![0]!;
    expect(file.replace(/\\/g, "/")).toMatch(
      new RegExp(`Zenvora Systems/20${yy}/Zenvora_Systems_28-${mm}-${yy}_1\\.pdf$`),
    );
    const read = await callInPage(page, "ReadIncomeAttachment", file);
    expect(Buffer.from(read.value as string, "base64").equals(slip)).toBe(true);

    // The detailed view of the stream shows the entry with its file's buttons.
    await page.getByRole("button", { name: "All Income Streams" }).click();
    await page.getByRole("button", { name: "Zenvora Systems", exact: true }).click();
    await expect(bodyRows(page)).toHaveCount(1);
    await expect(bodyRows(page).first().locator("td").nth(0)).toHaveText(
      `${MONTHS[today.getMonth()]} 28, ${today.getFullYear()}`,
    );
    await expect(bodyRows(page).first().getByRole("button", { name: "Add attachment" })).toBeDisabled();
    await bodyRows(page).first().getByRole("button", { name: "View attachment" }).click();
    const viewer = dialog(page, `Zenvora_Systems_28-${mm}-${yy}_1.pdf`);
    await expect(viewer.locator("canvas").first()).toBeVisible(READING);
    await viewer.getByRole("button", { name: "Close" }).last().click();
    await bodyRows(page).first().getByRole("button", { name: "Remove attachment" }).click();
    await dialog(page, "Remove Attachment").getByRole("button", { name: "Remove" }).click();
    await expect(bodyRows(page).first().getByRole("button", { name: "View attachment" })).toBeDisabled();
  });

  test("the quick actions open the stream and entry dialogs; an entry needs a stream first", async ({ page }) => {
    for (const [action, title] of [
      ["Add income stream", "Add Income Stream"],
      ["Add income entry", "Add Income Entry"],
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
      if (title === "Add Income Stream") await dialog(page, title).getByRole("button", { name: "Cancel" }).click();
    }
    // With no streams the entry dialog offers only to add one.
    const form = dialog(page, "Add Income Entry");
    await expect(form.getByLabel("Income Stream *")).toBeDisabled();
    await expect(form.getByRole("button", { name: "Submit" })).toBeDisabled();
    await form.getByRole("button", { name: "+ Add an income stream first" }).click();
    await expect(form).toBeHidden();
    await expect(dialog(page, "Add Income Stream")).toBeVisible();
  });

  test("opens a locked payslip with a saved password", async ({ page }) => {
    const saved = await callInPage(page, "SavePdfPassword", "Guest", "Payslips", "salary-Jul25");
    expect(saved.error).toBeUndefined();
    await openIncome(page);
    await addStream(page, "Zenvora Systems");
    await page.getByRole("button", { name: "Add Income Entry" }).click();
    const form = dialog(page, "Add Income Entry");
    const locked = await readFile("src/import/fixtures/payslips/slip-locked.pdf");
    await form
      .getByLabel("Upload Payslip / Proof of Income")
      .setInputFiles({ name: "locked.pdf", mimeType: "application/pdf", buffer: locked });
    await expect(form.getByText(/^Filled from payslip:/)).toContainText(
      "Unlocked with saved password 'Payslips'.",
      READING,
    );
    await expect(form.getByRole("spinbutton", { name: "Received *" })).not.toHaveValue("");
  });

  test("shows the period's cards with their badges, both charts and the detailed rows", async ({ page }) => {
    const stream = (
      await callInPage(page, "CreateIncomeStream", {
        id: "",
        profileId: "Guest",
        name: "Salary",
        sourceType: "account",
        taxStatus: "taxed",
        bankAccount: "HDFC Bank",
        lastUpdated: "",
      })
    ).value as { id: string };
    const rent = (
      await callInPage(page, "CreateIncomeStream", {
        id: "",
        profileId: "Guest",
        name: "Flat Rent",
        sourceType: "cash",
        taxStatus: "non_taxed",
        bankAccount: "",
        lastUpdated: "",
      })
    ).value as { id: string };
    const entry = (
      name: string,
      streamId: string,
      month: string,
      day: string,
      amount: number,
      deductions: number,
      taxAmount: number,
      cash = false,
    ) =>
      callInPage(page, "CreateIncomeEntry", "Guest", {
        id: "",
        name,
        incomeStreamId: streamId,
        monthYear: month,
        day,
        sourceType: cash ? "cash" : "account",
        taxStatus: cash ? "non_taxed" : "taxed",
        bankAccount: cash ? "" : "None",
        amount,
        taxAmount,
        deductions,
        directories: [],
        breakdown: "",
        lastUpdated: "",
      });
    await entry("now", stream.id, monthYear(0), "05", 50000, 2000, 5000);
    await entry("a year ago", stream.id, monthYear(13), "", 40000, 2000, 4000);
    await entry("rent", rent.id, monthYear(2), "01", 10000, 0, 0, true);
    await openIncome(page);

    const card = (label: string) => page.getByRole("group", { name: label });
    await expect(card("Total Received")).toContainText("₹60,000");
    await expect(card("Total Received")).toContainText("+50.0% than last 12 months");
    await expect(card("Total Received")).toContainText("89.6% share of total income");
    await expect(card("Total Deduction")).toContainText("+0.0% than last 12 months");
    await expect(card("Total Deduction")).toContainText("3.3% share of total income");
    await expect(card("Total Tax")).toContainText("+25.0% than last 12 months");
    await expect(page.getByRole("img", { name: "Income Diversity chart" })).toBeVisible();
    await expect(page.getByRole("img", { name: "Income Distribution chart" })).toBeVisible();
    await shoot(page, "income-summary");
    await shoot(page, "income-chart-diversity", page.getByRole("region", { name: "Income Diversity" }).first());
    await shoot(page, "income-chart-distribution", page.getByRole("region", { name: "Income Distribution" }));
    await page.getByRole("radiogroup", { name: "Chart" }).getByRole("radio", { name: "Income Diversity" }).click();
    await expect(page.getByRole("list", { name: "Legend" }).getByRole("listitem")).toHaveText(["Salary", "Flat Rent"]);

    await page.getByRole("radiogroup", { name: "Period" }).getByRole("radio", { name: "1M" }).click();
    await expect(card("Total Received")).toContainText("₹50,000");
    await expect(card("Total Received")).toContainText("Nothing earlier to compare with");
    await page.getByRole("radiogroup", { name: "Period" }).getByRole("radio", { name: "All" }).click();
    await expect(card("Total Received")).toContainText("₹1,00,000");
    // The newest month against the one before it among those with entries.
    await expect(card("Total Received")).toContainText("+400.0%");

    await page.getByRole("button", { name: "All Income Streams" }).click();
    await page.getByRole("button", { name: "All Income Streams" }).last().click();
    const cells = async () =>
      (await bodyRows(page).all()).map(async (row) => (await row.locator("td").allTextContents()).slice(0, 7));
    await expect(bodyRows(page)).toHaveCount(3);
    const when = (back: number, day: string) => {
      const date = new Date(today.getFullYear(), today.getMonth() - back, 1);
      return day === ""
        ? `${MONTHS[date.getMonth()]} ${date.getFullYear()}`
        : `${MONTHS[date.getMonth()]} ${day}, ${date.getFullYear()}`;
    };
    expect(await Promise.all(await cells())).toEqual([
      [when(0, "05"), "Salary", "Account", "Taxed", "₹50,000.00", "₹2,000.00", "₹5,000.00"],
      [when(2, "01"), "Flat Rent", "Cash", "Non-Taxed", "₹10,000.00", "—", "—"],
      [when(13, ""), "Salary", "Account", "Taxed", "₹40,000.00", "₹2,000.00", "₹4,000.00"],
    ]);
    await shoot(page, "income-detail");
    await page.getByRole("radiogroup", { name: "Source" }).getByRole("radio", { name: "Cash" }).click();
    await expect(bodyRows(page)).toHaveCount(1);
    await page.getByRole("radiogroup", { name: "Tax" }).getByRole("radio", { name: "Taxed", exact: true }).click();
    await expect(bodyRows(page).first()).toHaveText("No entries match the current filters.");
  });
});

test("sample mode shows the Income tab on sample records without calling the core", async ({ coffrely, page }) => {
  const calls: string[] = [];
  page.on("request", (request) => {
    if (new URL(request.url()).pathname.startsWith("/call/")) calls.push(request.url());
  });
  await page.goto(`${coffrely.origin}?mock=true#token=${coffrely.token}`);
  await openIncome(page);
  await expect(page.getByRole("group", { name: "Total Received" })).toContainText("than last 12 months");
  await page.getByRole("button", { name: "All Income Streams" }).click();
  await page.getByRole("button", { name: "Zenvora Salary", exact: true }).click();
  await expect(bodyRows(page)).toHaveCount(12);
  await bodyRows(page).first().getByRole("button", { name: "Edit income entry" }).click();
  await expect(dialog(page, "Edit Income Entry").getByRole("region", { name: "Earnings" })).toContainText(
    "House Rent Allowance",
  );
  expect(calls).toEqual([]);
});
