import { callInPage, expect, test } from "./coffrely";

test.describe("the page's root", () => {
  test("opens on Guest, drops the token from the address and keeps working after a reload", async ({
    coffrely,
    page,
  }) => {
    const problems: string[] = [];
    page.on("pageerror", (err) => problems.push(err.message));
    page.on("console", (msg) => {
      if (msg.type() === "error") problems.push(msg.text());
    });

    await page.goto(coffrely.address);
    await expect(page).toHaveTitle("Coffrely");
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    expect(page.url()).toBe(coffrely.origin);

    await page.reload();
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    // A script the page's content policy blocked, or a failed call, would show up here.
    expect(problems).toEqual([]);
  });

  test("makes the administrator current and applies its theme", async ({ coffrely, page }) => {
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    const created = await callInPage(page, "CreateProfile", {
      name: "Zoé",
      color: "#3b82f6",
      currency: "EUR",
      baseTheme: "dark",
      themeColor: "blue",
      isAdmin: true,
      notifications: [],
    });
    expect(created.error).toBeUndefined();
    await page.emulateMedia({ colorScheme: "light" });
    await page.reload();
    await expect(page.getByTestId("current-profile")).toHaveText("Zoé");
    await expect(page.locator("html")).toHaveAttribute("data-theme", "dark");
  });

  test("follows the system scheme for a profile whose theme is system", async ({ coffrely, page }) => {
    await page.emulateMedia({ colorScheme: "dark" });
    await page.goto(coffrely.address);
    await expect(page.getByTestId("current-profile")).toHaveText("Guest");
    await expect(page.locator("html")).toHaveAttribute("data-theme", "dark");
    await page.emulateMedia({ colorScheme: "light" });
    await expect(page.locator("html")).toHaveAttribute("data-theme", "light");
  });

  test("shows why the profiles did not load when the token is wrong", async ({ coffrely, page }) => {
    const logged: string[] = [];
    page.on("console", (msg) => logged.push(msg.text()));
    await page.goto(`${coffrely.origin}#token=not-the-token`);
    await expect(page.getByRole("alert")).toContainText("access token");
    expect(logged.some((line) => line.startsWith("Failed to load profiles:"))).toBe(true);
    await expect(page.getByTestId("current-profile")).toHaveCount(0);
  });
});
