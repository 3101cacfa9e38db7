// The PDF reader's background worker: the library sets itself up on the worker's own port
// when loaded here. Kept as its own asset (assets/pdf.worker.js) so the page's policy can
// allow it as one of our files. Only the page starts it, so it is the modern build.
import "pdfjs-dist/build/pdf.worker.mjs";
