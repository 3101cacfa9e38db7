// Under Node (the tests, the inspect command) the sandbox is a worker thread running the same
// job code as the page's worker. Node's modules are reached by name at run time so that the
// page's build never sees them.
import type { RegexJob } from "./regexJob.mjs";
import { setRegexSandbox } from "./regexSandbox";

interface NodeWorker {
  postMessage(message: unknown): void;
  on(event: "message" | "error" | "exit", listener: (value: unknown) => void): void;
  terminate(): Promise<number>;
  unref(): void;
}

type NodeWorkerModule = { Worker: new (url: URL) => NodeWorker };

const WORKER_THREADS = "node:worker_threads";

export async function useNodeRegexSandbox(timeLimitMs?: number): Promise<void> {
  const { Worker } = (await import(/* @vite-ignore */ WORKER_THREADS)) as NodeWorkerModule;
  const script = new URL("./regexNodeWorker.mjs", import.meta.url);
  setRegexSandbox({
    factory: () => {
      const worker = new Worker(script);
      // An idle sandbox must not keep a finished command running.
      worker.unref();
      return {
        post: (job: RegexJob) => worker.postMessage(job),
        listen(onMessage, onFailure) {
          worker.on("message", onMessage);
          worker.on("error", onFailure);
          worker.on("exit", onFailure);
        },
        terminate: () => void worker.terminate(),
      };
    },
    ...(timeLimitMs === undefined ? {} : { timeLimitMs }),
  });
}
