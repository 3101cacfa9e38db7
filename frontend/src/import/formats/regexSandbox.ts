// User-taught patterns run in a worker, never on the page's own thread: a pattern such as
// (a+)+$ can take longer than the universe on a long line, and JavaScript cannot interrupt a
// running match. The page waits a bounded time for each answer and ends the worker when the
// time is up; the field then simply finds nothing, with a note the designer can show.
import type { RegexAnswer, RegexJob } from "./regexJob.mjs";

/** What the sandbox needs of a worker; the page's Web Worker and Node's worker thread fit. */
export interface SandboxWorker {
  post(job: RegexJob): void;
  /** Messages: `{ready: true}` once started, then one RegexAnswer per job. */
  listen(onMessage: (message: unknown) => void, onFailure: (reason: unknown) => void): void;
  terminate(): void;
}

export type SandboxWorkerFactory = () => SandboxWorker;

export type RegexOutcome = { value: string } | { stopped: "time" | "unavailable" };

// Generous for any sane pattern on a statement of a few hundred pages; a backtracking
// blow-up does not finish in any limit worth waiting for.
export const REGEX_TIME_LIMIT_MS = 1500;
// Starting a worker (fetching and compiling its script) is not the pattern's fault.
const START_LIMIT_MS = 15_000;

function pageWorker(): SandboxWorker {
  const worker = new Worker(new URL("./regex.worker.ts", import.meta.url), { type: "module" });
  return {
    post: (job) => worker.postMessage(job),
    listen(onMessage, onFailure) {
      worker.onmessage = (event: MessageEvent<unknown>) => onMessage(event.data);
      worker.onerror = (event) => onFailure(event);
    },
    terminate: () => worker.terminate(),
  };
}

let factory: SandboxWorkerFactory = pageWorker;
let timeLimit = REGEX_TIME_LIMIT_MS;

interface Pending {
  resolve(answer: RegexAnswer): void;
  reject(reason: unknown): void;
}

interface Running {
  worker: SandboxWorker;
  ready: Promise<void>;
  pending: Map<number, Pending>;
}

let running: Running | undefined;
let nextId = 1;
// One pattern at a time: a job that times out takes its worker down, and must not take
// another job's answer with it.
let queue: Promise<unknown> = Promise.resolve();

function stop(): void {
  running?.worker.terminate();
  running = undefined;
}

/** Ends the sandbox worker; the next pattern starts a fresh one. */
export function closeRegexSandbox(): void {
  stop();
}

/** Replaces the way sandbox workers are made (Node has no Web Worker) and, for tests, the limit. */
export function setRegexSandbox(options: { factory?: SandboxWorkerFactory; timeLimitMs?: number }): void {
  stop();
  if (options.factory) factory = options.factory;
  if (options.timeLimitMs !== undefined) timeLimit = options.timeLimitMs;
}

function start(): Running {
  const worker = factory();
  const pending = new Map<number, Pending>();
  let markReady: () => void = () => undefined;
  let markFailed: (reason: unknown) => void = () => undefined;
  const ready = new Promise<void>((resolve, reject) => {
    markReady = resolve;
    markFailed = reject;
  });
  ready.catch(() => undefined);
  const state: Running = { worker, ready, pending };
  worker.listen(
    (message) => {
      if (typeof message !== "object" || message === null) return;
      if ((message as { ready?: unknown }).ready === true) {
        markReady();
        return;
      }
      const answer = message as RegexAnswer;
      pending.get(answer.id)?.resolve(answer);
      pending.delete(answer.id);
    },
    (reason) => {
      // A worker that dies is replaced on the next job; whoever waited hears it as unavailable.
      markFailed(reason);
      for (const waiter of pending.values()) waiter.reject(reason);
      pending.clear();
      if (running === state) stop();
    },
  );
  return state;
}

function within<T>(promise: Promise<T>, ms: number): Promise<T | "timeout" | "failed"> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<"timeout">((resolve) => {
    timer = setTimeout(() => resolve("timeout"), ms);
  });
  return Promise.race([promise, timeout])
    .catch(() => "failed" as const)
    .finally(() => clearTimeout(timer));
}

const UNAVAILABLE: RegexOutcome = { stopped: "unavailable" };

async function runNow(job: Omit<RegexJob, "id">): Promise<RegexOutcome> {
  let state: Running;
  try {
    state = running ??= start();
  } catch {
    return UNAVAILABLE;
  }
  const started = await within(state.ready, START_LIMIT_MS);
  if (started === "timeout" || started === "failed") {
    stop();
    return UNAVAILABLE;
  }
  const id = nextId++;
  const answered = new Promise<RegexAnswer>((resolve, reject) => state.pending.set(id, { resolve, reject }));
  try {
    state.worker.post({ id, ...job });
  } catch {
    stop();
    return UNAVAILABLE;
  }
  const outcome = await within(answered, timeLimit);
  if (outcome === "timeout") {
    stop();
    return { stopped: "time" };
  }
  if (outcome === "failed") {
    stop();
    return UNAVAILABLE;
  }
  return { value: outcome.value };
}

/** Runs one regular-expression locator over the text in the sandbox. */
export function runRegexLocator(
  text: string,
  pattern: string,
  flags: string | undefined,
  occurrence: number,
): Promise<RegexOutcome> {
  const result = queue.then(() => runNow({ text, pattern, flags, occurrence }));
  queue = result.catch(() => undefined);
  return result;
}
