// The page's sandbox for user patterns: a runaway expression blocks only this worker, which
// the page ends when it takes too long (assets/regex.worker.js).
import { answerRegexJob, type RegexJob } from "./regexJob.mjs";

const scope = self as unknown as {
  onmessage: ((event: MessageEvent<RegexJob>) => void) | null;
  postMessage(message: unknown): void;
};
scope.onmessage = (event) => scope.postMessage(answerRegexJob(event.data));
scope.postMessage({ ready: true });
