// PDF text through pdf.js: each page's text items become positioned lines. The document is
// parsed in the library's worker.
import { ListPdfPasswords, UsePdfPassword } from "../core/methods";
import { PdfPasswordError, type TextLine } from "./document";
import { buildLines, type TextItem } from "./lines";

type PdfJs = typeof import("pdfjs-dist/legacy/build/pdf.mjs");

let loading: Promise<PdfJs> | undefined;

// One worker for the page, made before the first document is opened and reused after. Under
// Node (tests, the inspect command) the library runs its worker code in-process instead.
function startWorker(pdfjs: PdfJs): void {
  if (typeof window === "undefined" || typeof Worker === "undefined") return;
  if (pdfjs.GlobalWorkerOptions.workerPort) return;
  pdfjs.GlobalWorkerOptions.workerPort = new Worker(new URL("./pdf.worker.ts", import.meta.url), { type: "module" });
}

function loadPdfJs(): Promise<PdfJs> {
  loading ??= import("pdfjs-dist/legacy/build/pdf.mjs").then(
    (pdfjs) => {
      startWorker(pdfjs);
      return pdfjs;
    },
    (err: unknown) => {
      loading = undefined;
      throw err;
    },
  );
  return loading;
}

function passwordProblem(err: unknown, pdfjs: PdfJs): PdfPasswordError | undefined {
  if (!(err instanceof Error) || err.name !== "PasswordException") return undefined;
  const code = (err as Error & { code?: number }).code;
  return new PdfPasswordError(code === pdfjs.PasswordResponses.INCORRECT_PASSWORD);
}

/** How long reading is going, and a way to stop it. */
export interface ReadProgress {
  /** After each page: pages read so far and the page count. */
  onPage?: (done: number, total: number) => void;
  /** Stops between pages; reading then fails with the signal's reason. */
  signal?: AbortSignal;
}

/** The text lines of every page, page 1 first. */
export async function readPdfLines(bytes: Uint8Array, password?: string, progress?: ReadProgress): Promise<TextLine[]> {
  const pdfjs = await loadPdfJs();
  const task = pdfjs.getDocument({
    // The library hands the buffer over to its worker; the caller keeps its own bytes.
    data: bytes.slice(),
    ...(password ? { password } : {}),
    // This pdf.js has no evaluating code path left at all (the isEvalSupported switch went
    // with it), and it never runs a document's own scripts; XFA forms stay off too.
    enableXfa: false,
    disableFontFace: true,
    verbosity: pdfjs.VerbosityLevel.ERRORS,
  });
  try {
    let doc;
    try {
      doc = await task.promise;
    } catch (err) {
      throw passwordProblem(err, pdfjs) ?? err;
    }
    const lines: TextLine[] = [];
    for (let number = 1; number <= doc.numPages; number++) {
      progress?.signal?.throwIfAborted();
      const page = await doc.getPage(number);
      const content = await page.getTextContent();
      const items: TextItem[] = [];
      for (const item of content.items) {
        if (!("str" in item) || typeof item.str !== "string") continue;
        items.push({ str: item.str, x: item.transform[4], y: item.transform[5], w: item.width, h: item.height });
      }
      for (const line of buildLines(items, number)) lines.push(line);
      page.cleanup();
      progress?.onPage?.(number, doc.numPages);
    }
    return lines;
  } finally {
    await task.destroy();
  }
}

export interface SavedPasswordLines {
  lines: TextLine[];
  savedLabel?: string;
}

/**
 * Opens a PDF as it is, or else with each of the profile's saved passwords in the order the
 * core lists them. Still locked: a PdfPasswordError that is not "incorrect".
 */
export async function openPdfWithSavedPasswords(
  bytes: Uint8Array,
  profile: string,
  progress?: ReadProgress,
): Promise<SavedPasswordLines> {
  try {
    return { lines: await readPdfLines(bytes, undefined, progress) };
  } catch (err) {
    if (!(err instanceof PdfPasswordError)) throw err;
  }
  let saved: Awaited<ReturnType<typeof ListPdfPasswords>> = [];
  try {
    saved = await ListPdfPasswords(profile);
  } catch {
    // Without the list the user is simply asked for the password.
  }
  for (const entry of saved ?? []) {
    let secret: string;
    try {
      secret = await UsePdfPassword(profile, entry.id);
    } catch {
      continue;
    }
    try {
      return { lines: await readPdfLines(bytes, secret, progress), savedLabel: entry.label };
    } catch (err) {
      if (!(err instanceof PdfPasswordError)) throw err;
    }
  }
  throw new PdfPasswordError(false);
}
