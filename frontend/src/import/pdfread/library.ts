// Loading pdf.js once, and where its character maps and standard fonts are. Which build is
// loaded is load.ts's business (Node) or load.page.ts's (the page).
import { importPdfJs, type PdfJs } from "./load";

export type { PdfJs } from "./load";

/** Where pdf.js fetches a CMap or a standard font: folders ending in a slash. */
export interface PdfAssetUrls {
  cMapUrl: string;
  standardFontDataUrl: string;
}

// The built page carries the files under these folders (copied there by vite.config.ts).
const PAGE_CMAP_FOLDER = "pdfjs/cmaps/";
const PAGE_FONT_FOLDER = "pdfjs/standard_fonts/";

interface NodeHost {
  getBuiltinModule(name: "module"): { createRequire(from: string): { resolve(name: string): string } };
  getBuiltinModule(name: "path"): { dirname(path: string): string; join(...parts: string[]): string };
}

const inPage = () => typeof window !== "undefined" && typeof Worker !== "undefined";

function assetUrls(): PdfAssetUrls {
  if (inPage()) {
    return {
      cMapUrl: new URL(PAGE_CMAP_FOLDER, document.baseURI).href,
      standardFontDataUrl: new URL(PAGE_FONT_FOLDER, document.baseURI).href,
    };
  }
  // Under Node pdf.js reads the files itself, from file-system paths.
  const host = (globalThis as unknown as { process: NodeHost }).process;
  const path = host.getBuiltinModule("path");
  const root = path.dirname(
    host
      .getBuiltinModule("module")
      .createRequire(import.meta.url)
      .resolve("pdfjs-dist/package.json"),
  );
  return { cMapUrl: path.join(root, "cmaps") + "/", standardFontDataUrl: path.join(root, "standard_fonts") + "/" };
}

// One worker for the page, made before the first document is opened and reused after. Under
// Node the library runs its worker code in-process instead.
function startWorker(pdfjs: PdfJs): void {
  if (!inPage() || pdfjs.GlobalWorkerOptions.workerPort) return;
  pdfjs.GlobalWorkerOptions.workerPort = new Worker(new URL("../pdf.worker.ts", import.meta.url), { type: "module" });
}

let loading: Promise<{ pdfjs: PdfJs; urls: PdfAssetUrls }> | undefined;

export function loadPdfJs(): Promise<{ pdfjs: PdfJs; urls: PdfAssetUrls }> {
  loading ??= importPdfJs().then(
    (pdfjs) => {
      startWorker(pdfjs);
      return { pdfjs, urls: assetUrls() };
    },
    (err: unknown) => {
      loading = undefined;
      throw err;
    },
  );
  return loading;
}
