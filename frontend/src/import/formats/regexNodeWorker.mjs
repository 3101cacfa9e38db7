// The same sandbox as regex.worker.ts, as a Node worker thread (tests, the inspect command).
import { parentPort } from "node:worker_threads";
import { answerRegexJob } from "./regexJob.mjs";

parentPort.on("message", (job) => parentPort.postMessage(answerRegexJob(job)));
parentPort.postMessage({ ready: true });
