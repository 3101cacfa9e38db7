import { callInPage, expect, test } from "./coffrely";

test.describe("account calls through the page's bridge", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("create and list an account, attach a statement file and read it back", async ({ page }) => {
    const created = await callInPage(page, "CreateBankAccount", "Guest", {
      name: "HDFC Savings",
      bank: "HDFC",
      type: "savings",
    });
    const account = created.value as { id: string; name: string };
    expect(account.name).toBe("HDFC Savings");
    const listed = await callInPage(page, "ListBankAccounts", "Guest");
    expect((listed.value as { id: string }[]).map((a) => a.id)).toEqual([account.id]);

    // Bytes go out as numbers and come back as Base64 text.
    const bytes = Array.from({ length: 256 }, (_, i) => i);
    const saved = await callInPage(
      page,
      "SaveAccountStatementAttachment",
      "Guest",
      "HDFC Savings",
      "2024-01-01",
      "2024-01-31",
      "jan.pdf",
      bytes,
    );
    expect(saved.value).toBe("profiles/Guest/account/HDFC Savings/HDFC_Savings_2024-01-01_2024-01-31.pdf");
    const read = await callInPage(page, "ReadAccountStatementAttachment", saved.value);
    expect(Array.from(Buffer.from(read.value as string, "base64"))).toEqual(bytes);

    expect(await callInPage(page, "ReadAccountStatementAttachment", "../profiles.db")).toEqual({
      error: "invalid attachment path",
    });
    expect(
      await callInPage(page, "CreateCreditCard", "Guest", {
        name: "hdfc savings",
        bank: "HDFC",
        type: "visa",
        billingDay: 5,
      }),
    ).toEqual({ error: "name already used by another account or credit card" });
  });

  test("document formats are shared and validated", async ({ page }) => {
    const saved = await callInPage(page, "SaveDocFormat", {
      id: "",
      name: "My bank",
      target: "account_statement",
      spec: "{}",
      createdAt: "",
      updatedAt: "",
    });
    expect((saved.value as { name: string }).name).toBe("My bank");
    expect(await callInPage(page, "SaveDocFormat", { name: "x", target: "payslip", spec: "[]" })).toEqual({
      error: "the format's definition is not valid JSON",
    });
    expect(((await callInPage(page, "ListDocFormats")).value as unknown[]).length).toBe(1);
  });
});
