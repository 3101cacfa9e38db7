// The page's workbook reader: a large sheet takes seconds to parse, which here costs the page
// nothing, and cancelling simply ends this worker (assets/workbook.worker.js). exceljs is
// fetched from here only, and only for an .xlsx file.
import type { WorkbookJob, WorkbookMessage } from "./workbookJob";
import { runWorkbookJob } from "./workbookRead";

const scope = self as unknown as {
  onmessage: ((event: MessageEvent<WorkbookJob>) => void) | null;
  postMessage(message: WorkbookMessage): void;
};
scope.onmessage = (event) => void runWorkbookJob(event.data, (message) => scope.postMessage(message));
