// pdf.js for the page, in place of load.ts: the modern build. The legacy one swaps the page's
// Array push and JSON methods for slower stand-ins that every message to the worker pays for.
import type { PdfJs } from "./load";

export function importPdfJs(): Promise<PdfJs> {
  return import("pdfjs-dist/build/pdf.mjs");
}
