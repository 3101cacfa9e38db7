import { callInPage, expect, test } from "./coffrely";

const alice = {
  name: "Alice",
  color: "#ef4444",
  currency: "EUR",
  baseTheme: "dark",
  themeColor: "violet",
  isAdmin: false,
  notifications: ["welcome"],
};

test.describe("profile calls through the page's bridge", () => {
  test.beforeEach(async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
  });

  test("create, update, rename, export and delete a profile", async ({ page }) => {
    expect(await callInPage(page, "CreateProfile", alice)).toEqual({ value: alice });

    const updated = { ...alice, currency: "USD", baseTheme: "light", notifications: null };
    expect(await callInPage(page, "UpdateProfile", updated)).toEqual({ value: updated });

    expect(await callInPage(page, "RenameProfile", "Alice", "Alicia")).toEqual({
      value: { ...updated, name: "Alicia" },
    });
    const listed = await callInPage(page, "ListProfiles");
    expect((listed.value as { name: string }[]).map((p) => p.name)).toEqual(["Guest", "Alicia"]);

    const exported = await callInPage(page, "ExportProfileData", "Alicia");
    const archive = exported.value as { filename: string; data: string };
    expect(archive.filename).toBe("Alicia-export.zip");
    expect(Buffer.from(archive.data, "base64").subarray(0, 2).toString("latin1")).toBe("PK");

    const deleted = await callInPage(page, "DeleteProfile", "Alicia");
    expect(deleted.error).toBeUndefined();
    expect(deleted.value ?? null).toBeNull();
    const after = await callInPage(page, "ListProfiles");
    expect((after.value as { name: string }[]).map((p) => p.name)).toEqual(["Guest"]);
  });

  test.describe("rejections carry the core's text", () => {
    const cases: { case: string; method: string; args: unknown[]; error: string | RegExp }[] = [
      {
        case: "a name already in use",
        method: "CreateProfile",
        args: [{ ...alice, name: "Guest" }],
        error: "profile name already in use",
      },
      {
        case: "deleting Guest while it is the only profile",
        method: "DeleteProfile",
        args: ["Guest"],
        error: "cannot delete the guest profile while it is the only profile",
      },
      { case: "an unknown profile", method: "ExportProfileData", args: ["Nobody"], error: "profile not found" },
      { case: "too few arguments", method: "RenameProfile", args: ["Guest"], error: /RenameProfile/ },
      { case: "too many arguments", method: "DeleteProfile", args: ["Guest", "extra"], error: /DeleteProfile/ },
    ];
    for (const { case: name, method, args, error } of cases) {
      test(name, async ({ page }) => {
        const outcome = await callInPage(page, method, ...args);
        expect(outcome.value).toBeUndefined();
        if (typeof error === "string") expect(outcome.error).toBe(error);
        else expect(outcome.error).toMatch(error);
      });
    }
  });
});
