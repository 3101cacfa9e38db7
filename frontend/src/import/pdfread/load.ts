// pdf.js for Node (the tests, the inspect command, the benchmark). Node 20 cannot load the
// modern build, which wants DOMMatrix and newer built-ins when it loads, so Node gets the
// legacy build. The page build uses load.page.ts in place of this file (see vite.config.ts).
export type PdfJs = typeof import("pdfjs-dist/legacy/build/pdf.mjs");

export async function importPdfJs(): Promise<PdfJs> {
  // The legacy build swaps Array push and the JSON methods for its own stand-ins, which
  // slow the whole process down; Node's own are correct, so they are put back. The worker
  // code is loaded here too (the library then runs it in-process from where it left itself),
  // as it installs the stand-ins again when it loads.
  const push = Array.prototype.push;
  const { stringify, parse } = JSON;
  const pdfjs = await import("pdfjs-dist/legacy/build/pdf.mjs");
  await import("pdfjs-dist/legacy/build/pdf.worker.mjs");
  Object.defineProperty(Array.prototype, "push", {
    value: push,
    writable: true,
    configurable: true,
    enumerable: false,
  });
  Object.assign(JSON, { stringify, parse });
  return pdfjs;
}
