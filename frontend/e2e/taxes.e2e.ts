// The Taxes tab against the real program: a year filled in from income entries, a typed figure
// kept over the filled-in one, both regimes and the advance-tax plan, a Form 16 and a challan
// read and applied (the challan only once), and an AIS set beside the records.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import type { Locator, Page } from "@playwright/test";
import { callInPage, expect, test } from "./coffrely";
import { type PrintedText, textPdf } from "./textPdf";
import { generateTaxDocuments } from "../scripts/tax-fixtures/generate";
import { documentPdf } from "../scripts/tax-fixtures/pdf";

// The first PDF fetches the reader's code, which takes a while on a busy machine.
test.describe.configure({ timeout: 150_000 });
const READING = { timeout: 30_000 };
const screenshots = path.resolve(import.meta.dirname, "../../build/screenshots");

// 1 July 2026: financial year 2026-27, its first instalment passed and the second due.
const TODAY = new Date("2026-07-01T10:00:00");

/** Lines of [x, text] cells from the top of the page down, 14 units apart. */
function page(lines: [number, string][][]): PrintedText[] {
  return lines.flatMap((cells, at) => cells.map(([x, text]) => ({ x, y: 800 - at * 14, text })));
}

const form16 = textPdf([
  page([
    [[250, "FORM NO. 16"]],
    [[280, "PART A"]],
    [
      [40, "PAN of the Deductor"],
      [200, "TAN of the Deductor"],
      [390, "Assessment Year"],
    ],
    [
      [40, "AAACL1234C"],
      [200, "BLRL12345F"],
      [390, "2027-28"],
    ],
    [
      [40, "Quarter(s)"],
      [110, "Receipt Numbers"],
      [300, "Amount paid/credited"],
      [400, "Tax deducted (Rs.)"],
      [500, "Tax deposited"],
    ],
    [
      [40, "Q1"],
      [110, "QWERTYUI"],
      [300, "4,50,000.00"],
      [400, "42,500.00"],
      [500, "42,500.00"],
    ],
    [
      [40, "Q2"],
      [110, "ASDFGHJK"],
      [300, "4,50,000.00"],
      [400, "42,500.00"],
      [500, "42,500.00"],
    ],
    [
      [40, "Q3"],
      [110, "ZXCVBNMQ"],
      [300, "4,50,000.00"],
      [400, "42,500.00"],
      [500, "42,500.00"],
    ],
    [
      [40, "Q4"],
      [110, "POIUYTRE"],
      [300, "4,50,000.00"],
      [400, "42,500.00"],
      [500, "42,500.00"],
    ],
    [
      [40, "Total (Rs.)"],
      [300, "18,00,000.00"],
      [400, "1,70,000.00"],
      [500, "1,70,000.00"],
    ],
  ]),
  page([
    [[250, "PART B (Annexure)"]],
    [
      [40, "3."],
      [62, "Total amount of salary received from current employer"],
      [470, "18,00,000.00"],
    ],
    [
      [40, "(a)"],
      [62, "Standard deduction under section 16(ia)"],
      [400, "75,000.00"],
    ],
    [
      [40, "(d)"],
      [62, "Total deduction under section 80C, 80CCC and 80CCD(1)"],
      [400, "1,50,000.00"],
      [470, "1,50,000.00"],
    ],
    [
      [40, "12."],
      [62, "Total taxable income (9-11)"],
      [470, "17,25,000.00"],
    ],
    [
      [40, "17."],
      [62, "Tax payable (13+15+16-14)"],
      [470, "1,50,800.00"],
    ],
    [
      [40, "Whether opting out of taxation u/s 115BAC(1A)?"],
      [470, "No"],
    ],
  ]),
]);

const challan = textPdf([
  page([
    [[240, "Challan Receipt"]],
    [
      [40, "ITNS No."],
      [180, ": 280"],
    ],
    [
      [40, "Financial Year"],
      [180, ": 2026-27"],
    ],
    [
      [40, "Minor Head"],
      [180, ": Advance Tax (100)"],
    ],
    [
      [40, "Amount (in Rs.)"],
      [180, ": Rs. 25,000"],
    ],
    [
      [40, "CIN"],
      [180, ": 05103081506260012345"],
    ],
    [
      [40, "Date of Deposit"],
      [180, ": 15-Jun-2026"],
    ],
  ]),
]);

const ais = textPdf([
  page([
    [[200, "Annual Information Statement (AIS)"]],
    [
      [40, "Financial Year"],
      [130, "2026-27"],
    ],
    [[40, "Part B1 - Information relating to tax deducted or collected at source"]],
    [
      [40, "Name of Deductor"],
      [190, "TAN"],
      [255, "Section"],
      [315, "Amount paid/credited"],
      [450, "Tax deducted"],
    ],
    [
      [40, "LOTUS SOFTWARE PVT LTD"],
      [190, "BLRL12345F"],
      [255, "192"],
      [330, "18,00,000.00"],
      [455, "1,75,000.00"],
    ],
    [[40, "Part B2 - Information relating to specified financial transactions"]],
    [
      [40, "1"],
      [60, "Interest from savings bank"],
      [480, "12,000.00"],
    ],
  ]),
]);

const tabButton = (p: Page, label: string) =>
  p.getByRole("navigation", { name: "Tabs" }).getByRole("button", { name: label, exact: true });
const panel = (p: Page, name: string) => p.getByRole("region", { name });

async function seed(p: Page) {
  const call = async (method: string, ...args: unknown[]) => {
    const outcome = await callInPage(p, method, ...args);
    if (outcome.error) throw new Error(`${method}: ${outcome.error}`);
    return outcome.value as { id: string };
  };
  const stream = await call("CreateIncomeStream", {
    id: "",
    profileId: "Guest",
    name: "Lotus Software salary",
    sourceType: "cash",
    taxStatus: "taxed",
    bankAccount: "",
    lastUpdated: "",
  });
  const months = [
    "04/26",
    "05/26",
    "06/26",
    "07/26",
    "08/26",
    "09/26",
    "10/26",
    "11/26",
    "12/26",
    "01/27",
    "02/27",
    "03/27",
  ];
  for (const monthYear of months) {
    await call("CreateIncomeEntry", "Guest", {
      id: "",
      name: `Salary ${monthYear}`,
      incomeStreamId: stream.id,
      monthYear,
      day: "01",
      sourceType: "cash",
      taxStatus: "taxed",
      bankAccount: "",
      amount: 135000,
      taxAmount: 15000,
      deductions: 0,
      directories: null,
      breakdown: "",
      lastUpdated: "",
    });
  }
  const bank = await call("CreateBankAccount", "Guest", {
    id: "",
    name: "SBI Savings",
    bank: "State Bank of India",
    type: "savings",
    accountNumber: "30211456789",
    ifscCode: "",
    branchName: "",
    nomineeName: "",
  });
  await call("CreateAccountTransaction", "Guest", "SBI Savings", {
    id: "",
    entityId: bank.id,
    type: "credit",
    amount: 12000,
    date: "2026-09-30",
    receiver: "State Bank of India",
    description: "SB INT PD 30-09-2026",
    category: "",
  });
}

async function attach(p: Page, kind: string, name: string, buffer: Buffer) {
  const chooser = p.waitForEvent("filechooser");
  await panel(p, "Tax documents")
    .getByRole("button", { name: `Attach ${kind}`, exact: true })
    .click();
  await (await chooser).setFiles({ name, mimeType: "application/pdf", buffer });
}

async function shoot(p: Page, name: string, target?: Locator) {
  await mkdir(screenshots, { recursive: true });
  for (const scheme of ["light", "dark"] as const) {
    await p.emulateMedia({ colorScheme: scheme });
    await expect(p.locator("html")).toHaveAttribute("data-theme", scheme);
    const file = path.join(screenshots, `taxes-${name}-${scheme}.png`);
    if (target) await target.screenshot({ path: file, animations: "disabled" });
    else await p.screenshot({ path: file, animations: "disabled", fullPage: true });
  }
  await p.emulateMedia({ colorScheme: "light" });
}

test("plans a year from income entries, typed figures and read documents", async ({ coffrely, page: p }) => {
  await p.clock.setFixedTime(TODAY);
  await p.setViewportSize({ width: 1400, height: 1000 });
  await p.goto(coffrely.address);
  await expect(p.getByTestId("current-profile")).toHaveText("Guest");
  await seed(p);
  await tabButton(p, "Taxes").click();
  await expect(p.getByRole("heading", { name: "Taxes", level: 1 })).toBeVisible();
  await expect(p.getByLabel("Financial year")).toHaveValue("2026");

  // Salary and TDS fill in from the income entries.
  const salary = p.getByLabel("Salary for the year");
  const tds = p.getByLabel("TDS for the year");
  await expect(salary).toHaveValue("₹18,00,000");
  await expect(tds).toHaveValue("₹1,80,000");
  await expect(p.getByText("Filled from Lotus Software salary").first()).toBeVisible();

  // A typed salary wins over the records and is there after a reload.
  await salary.fill("2000000");
  await salary.blur();
  await expect(p.getByText("Your records add up to ₹18,00,000 ·")).toBeVisible();
  await expect
    .poll(async () => ((await callInPage(p, "ListTaxYears", "Guest")).value as { salary: number }[])[0]?.salary)
    .toBe(2000000);
  await p.reload();
  await tabButton(p, "Taxes").click();
  await expect(salary).toHaveValue("₹20,00,000");

  // Both regimes, the cheaper pointed out, and the year's instalments of what TDS leaves.
  const regime = panel(p, "Tax regime");
  await expect(regime.getByText("New regime saves you ₹2,21,000 in FY 2026-27.")).toBeVisible();
  await expect(regime.getByRole("row", { name: /Tax incl\. 4% cess/ })).toContainText("₹1,92,400");
  await expect(regime.getByRole("row", { name: /Tax incl\. 4% cess/ })).toContainText("₹4,13,400");
  await regime.getByRole("radio", { name: "Old regime" }).click();
  await expect(regime.getByText("You have selected the old regime, which costs ₹2,21,000 more.")).toBeVisible();
  await regime.getByRole("radio", { name: "New regime" }).click();
  const advance = panel(p, "Advance tax");
  await expect(advance.getByText("₹12,400 not covered by TDS")).toBeVisible();
  await expect(advance.getByRole("listitem")).toHaveText([
    /15 Jun 2026.*₹1,860.*15% cumulative · ₹1,860 short/,
    /15 Sep 2026.*₹5,580.*45% cumulative · pay ₹5,580 in 76 days/,
    /15 Dec 2026.*₹9,300.*75% cumulative · upcoming/,
    /15 Mar 2027.*₹12,400.*100% cumulative · upcoming/,
  ]);
  await shoot(p, "tab");

  // A Form 16, read and applied.
  await attach(p, "Form 16", "form16-lotus.pdf", form16);
  const apply = p.getByRole("dialog", { name: "Autofill from Form 16" });
  await expect(apply).toBeVisible(READING);
  await expect(apply.getByText("From Form 16 · FY 2026-27 · form16-lotus.pdf")).toBeVisible();
  await expect(apply.getByRole("checkbox", { name: "Salary (before standard deduction)" })).toBeChecked();
  await expect(apply.getByRole("checkbox", { name: "Tax deducted at source (TDS)" })).toBeChecked();
  await expect(apply.getByRole("checkbox", { name: "Section 80C" })).toBeChecked();
  await expect(apply.getByRole("checkbox", { name: "Tax regime" })).not.toBeChecked();
  await expect(apply.getByRole("region", { name: "For reference" })).toContainText("Total taxable income");
  await shoot(p, "apply-dialog", apply);
  await apply.getByRole("button", { name: "Apply 3 figures" }).click();
  await expect(apply).toBeHidden();
  await expect(salary).toHaveValue("₹18,00,000");
  await expect(tds).toHaveValue("₹1,70,000");
  await expect(p.getByLabel("Claimed under 80C", { exact: true })).toHaveValue("₹1,50,000");
  await expect(advance.getByText("Under ₹10,000 is left after TDS, so no advance tax is due.")).toBeVisible();
  await panel(p, "Tax documents").getByRole("button", { name: "View form16-lotus.pdf" }).click();
  const viewer = p.getByRole("dialog", { name: "form16-lotus.pdf" });
  await expect(viewer.locator("canvas").first()).toBeVisible(READING);
  await viewer.getByRole("button", { name: "Close" }).last().click();
  await expect(viewer).toBeHidden();

  // A challan adds its payment once; read again, it is refused.
  await attach(p, "Challan", "challan-june.pdf", challan);
  const fromChallan = p.getByRole("dialog", { name: "Autofill from Challan" });
  await expect(fromChallan.getByText("Added to what is there: ₹25,000 after")).toBeVisible(READING);
  await fromChallan.getByRole("button", { name: "Apply 1 figure" }).click();
  await expect(p.getByLabel("Advance tax paid so far")).toHaveValue("₹25,000");
  await panel(p, "Tax documents").getByRole("button", { name: "Autofill from challan-june.pdf" }).click();
  await expect(fromChallan.getByText("Already added from this challan")).toBeVisible(READING);
  await expect(fromChallan.getByRole("button", { name: "Apply 0 figures" })).toBeDisabled();
  await fromChallan.getByRole("button", { name: "Cancel" }).click();
  await expect(p.getByLabel("Advance tax paid so far")).toHaveValue("₹25,000");

  // An AIS, set beside the records: the employer's TDS differs from the entries'.
  await attach(p, "AIS", "ais-2026-27.pdf", ais);
  const fromAis = p.getByRole("dialog", { name: "Autofill from AIS" });
  await expect(fromAis).toBeVisible(READING);
  await fromAis.getByRole("button", { name: "Cancel" }).click();
  const compared = panel(p, "Compared with your records");
  await expect(compared.getByRole("row", { name: /Salary · LOTUS SOFTWARE PVT LTD/ })).toContainText("Matches");
  await expect(compared.getByRole("row", { name: /Savings and deposit interest/ })).toContainText("Matches");
  await expect(compared.getByRole("row", { name: /TDS · LOTUS SOFTWARE PVT LTD/ })).toContainText("Differs by ₹5,000");
  await expect(compared.getByText("2 differences to look at")).toBeVisible();
  await shoot(p, "comparison", compared);

  // Cleared, a figure goes back to what the records add up to.
  await salary.fill("");
  await salary.blur();
  await expect(salary).toHaveValue("₹18,00,000");
  await expect(regime.getByText("Filled from Lotus Software salary")).toBeVisible();

  // A PDF of no known layout is reported, with the way to teach it.
  const letter = textPdf([page([[[40, "Dear customer, your card statement is ready."]]])]);
  await attach(p, "ITR", "letter.pdf", letter);
  const documents = panel(p, "Tax documents");
  await expect(documents.getByText("letter.pdf is not a layout the app knows yet. You can teach it.")).toBeVisible(
    READING,
  );
  await expect(documents.getByRole("button", { name: "Teach this format" })).toBeVisible();
});

test("the palette's Add tax document opens the documents panel", async ({ coffrely, page: p }) => {
  await p.goto(coffrely.address);
  await expect(p.getByTestId("current-profile")).toHaveText("Guest");
  await p.keyboard.press("Control+K");
  const palette = p.getByRole("dialog", { name: "Command palette" });
  await palette.getByRole("combobox").fill("tax document");
  await palette.getByRole("option", { name: /Add tax document/ }).click();
  await expect(p.getByRole("heading", { name: "Taxes", level: 1 })).toBeVisible();
  await expect(panel(p, "Tax documents").getByRole("button", { name: "Attach AIS" })).toBeFocused();
});

test("a locked AIS opens with the PAN and birth date however they are typed", async ({ coffrely, page: p }) => {
  const locked = generateTaxDocuments().find((document) => document.truth.kind === "ais" && document.password)!;
  // The portal's password is the PAN in lower case and the date as DDMMYYYY; type it the other way.
  const [, pan, day, month, year] = /^([a-z]{5}\d{4}[a-z])(\d\d)(\d\d)(\d{4})$/.exec(locked.password!)!;
  await p.goto(coffrely.address);
  await expect(p.getByTestId("current-profile")).toHaveText("Guest");
  await tabButton(p, "Taxes").click();
  await attach(p, "AIS", "ais-locked.pdf", Buffer.from(documentPdf(locked)));
  const documents = panel(p, "Tax documents");
  await expect(
    documents.getByText("Usually your PAN in lowercase followed by your date of birth (DDMMYYYY)"),
  ).toBeVisible(READING);
  await documents.getByLabel("PDF password").fill(`${pan!.toUpperCase()} ${day}/${month}/${year}`);
  await documents.getByRole("button", { name: "Unlock" }).click();
  await expect(p.getByRole("dialog", { name: "Autofill from AIS" })).toBeVisible(READING);
});
