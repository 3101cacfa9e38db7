// Starts the real program in local web mode on a fresh data folder for each test, so tests
// never see each other's profiles. List `coffrely` before `page` or `request` in a test's
// fixtures: fixtures stop in reverse order, and the program waits for the browser's open
// keep-alive connections when it shuts down, so it should stop last.
import { test as base, type Page } from "@playwright/test";
import { spawn, type ChildProcess } from "node:child_process";
import { randomBytes } from "node:crypto";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const frontendDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const binary = path.resolve(frontendDir, process.env.COFFRELY_BIN ?? "../build/coffrely");

export interface Coffrely {
  /** http://127.0.0.1:PORT/ */
  origin: string;
  port: number;
  token: string;
  /** The address the program printed, token fragment included. */
  address: string;
  dataDir: string;
}

const SERVING_LINE = /Coffrely is serving at (http:\/\/127\.0\.0\.1:(\d+)\/)#token=(\S+)/;

function waitForAddress(child: ChildProcess, stderr: () => string): Promise<RegExpExecArray> {
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout! });
    lines.on("line", (line) => {
      const match = SERVING_LINE.exec(line);
      if (match) resolve(match);
    });
    child.once("error", reject);
    child.once("exit", (code, signal) =>
      reject(new Error(`${binary} exited (${code ?? signal}) before serving:\n${stderr()}`)),
    );
  });
}

async function stop(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once("exit", resolve));
  child.kill("SIGTERM");
  await exited;
}

export const test = base.extend<{ coffrely: Coffrely }>({
  // Playwright reads the fixture's parameters from the source text, so the first one must be
  // spelled as a destructuring pattern even though nothing is taken from it.
  coffrely: async ({}, use) => {
    const dataDir = await mkdtemp(path.join(tmpdir(), "coffrely-e2e-"));
    const token = randomBytes(32).toString("hex");
    const child = spawn(binary, ["--serve", "--port", "0", "--data-dir", dataDir, "--token", token], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    let stderr = "";
    child.stderr!.on("data", (chunk: Buffer) => (stderr += chunk.toString()));
    try {
      const [, origin, port, printedToken] = await waitForAddress(child, () => stderr);
      if (printedToken !== token)
        throw new Error(`the program printed token ${printedToken}, not the one it was given`);
      await use({ origin: origin!, port: Number(port), token, address: `${origin}#token=${token}`, dataDir });
    } finally {
      await stop(child);
      await rm(dataDir, { recursive: true, force: true });
    }
  },
});

export { expect } from "@playwright/test";

type CallOutcome = { value: unknown; error?: undefined } | { value?: undefined; error: string };

// Calls a bound method the way the page itself does, through window.go.app.App, and brings
// back either the result or the rejection's text.
export function callInPage(page: Page, method: string, ...args: unknown[]): Promise<CallOutcome> {
  return page.evaluate(
    async ([name, callArgs]) => {
      type Bound = Record<string, ((...a: unknown[]) => Promise<unknown>) | undefined>;
      const app = (window as unknown as { go: { app: { App: Bound } } }).go.app.App;
      try {
        return { value: await app[name]!(...callArgs) };
      } catch (err) {
        return { error: err instanceof Error ? err.message : String(err) };
      }
    },
    [method, args] as const,
  );
}
