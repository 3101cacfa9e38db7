// pdf.js ships types for its main entry and the legacy build only; the modern build has the
// same interface, and the worker code is loaded for its effect alone.
declare module "pdfjs-dist/build/pdf.mjs" {
  export * from "pdfjs-dist";
}
declare module "pdfjs-dist/legacy/build/pdf.worker.mjs" {}
