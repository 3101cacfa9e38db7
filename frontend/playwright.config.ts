import { defineConfig } from "@playwright/test";

// Several runs may share a checkout (a developer's and a test helper's); each keeps its own
// results folder, which Playwright empties at start. Workers inherit the runner's id.
process.env.COFFRELY_E2E_RUN ??= String(process.pid);

// Debian's chromium, never a browser download of Playwright's own.
export default defineConfig({
  testDir: "./e2e",
  testMatch: "**/*.e2e.ts",
  outputDir: `test-results/run-${process.env.COFFRELY_E2E_RUN}`,
  workers: 1,
  fullyParallel: false,
  forbidOnly: !!process.env.CI,
  reporter: [["list"]],
  use: {
    browserName: "chromium",
    headless: true,
    launchOptions: {
      executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
      ],
    },
    trace: "retain-on-failure",
  },
});
