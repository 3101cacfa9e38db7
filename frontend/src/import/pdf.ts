// PDF text through pdf.js: each page's text items, and the text of its form fields and
// free-text boxes, become positioned lines. The document is parsed in the library's worker.
import { DocumentReadError, PdfPasswordError, type TextLine } from "./document";
import type { PdfPasswordSource, SavedPasswordEntry } from "./passwords";
import { annotationRuns, type AnnotationData } from "./pdfread/annotations";
import { loadPdfJs, type PdfJs } from "./pdfread/library";
import { orientedLines, type PageBox, type PlacedText } from "./pdfread/orient";
import { passwordCandidates } from "./pdfread/passwords";

export const DAMAGED_PDF_MESSAGE = "This PDF is damaged or incomplete, so it could not be read.";

// What pdf.js raises for a file it cannot make sense of (anything the worker throws reaches
// this side as one of these). Other failures, such as a worker that did not start, keep
// their own message: they are not the file's fault.
const DAMAGE_NAMES = new Set(["InvalidPDFException", "UnknownErrorException"]);

function readFailure(err: unknown): unknown {
  if (err instanceof Error && DAMAGE_NAMES.has(err.name)) return new DocumentReadError(DAMAGED_PDF_MESSAGE);
  return err;
}

/** How long reading is going, and a way to stop it. */
export interface ReadProgress {
  /** After each page: pages read so far and the page count. */
  onPage?: (done: number, total: number) => void;
  /** Stops between pages; reading then fails with the signal's reason. */
  signal?: AbortSignal;
}

// Pages being read at once: the one turned into lines and the next, so a worker in its own
// thread is not left waiting (under Node, where it shares the thread, more gain nothing).
const PAGES_IN_FLIGHT = 2;

type PdfDocument = Awaited<ReturnType<PdfJs["getDocument"]>["promise"]>;

async function pageTexts(doc: PdfDocument, number: number): Promise<{ texts: PlacedText[]; box: PageBox }> {
  const page = await doc.getPage(number);
  const [content, annotations] = await Promise.all([page.getTextContent(), page.getAnnotations({ intent: "display" })]);
  const texts: PlacedText[] = [];
  for (const item of content.items) {
    if (!("str" in item) || typeof item.str !== "string") continue;
    texts.push({ str: item.str, transform: item.transform as number[], w: item.width, h: item.height });
  }
  for (const annotation of annotations as AnnotationData[]) texts.push(...annotationRuns(annotation));
  const [x1 = 0, y1 = 0, x2 = 0, y2 = 0] = page.view;
  // The worker keeps the fonts for the next page; the page's own objects go.
  page.cleanup();
  return { texts, box: [x1, y1, x2, y2] };
}

async function openDocument(
  pdfjs: PdfJs,
  task: ReturnType<PdfJs["getDocument"]>,
  candidates: string[],
): Promise<PdfDocument> {
  // A wrong password is retried in the same loading task with the next way of writing it;
  // when none is left the task fails with the library's password error.
  let next = 1;
  task.onPassword = (retry: (password: string | Error) => void, reason: number) => {
    if (reason === pdfjs.PasswordResponses.INCORRECT_PASSWORD && next < candidates.length) retry(candidates[next++]!);
    else retry(new Error("no password left to try"));
  };
  try {
    return await task.promise;
  } catch (err) {
    if (err instanceof Error && err.name === "PasswordException") {
      const code = (err as Error & { code?: number }).code;
      throw new PdfPasswordError(code === pdfjs.PasswordResponses.INCORRECT_PASSWORD);
    }
    throw readFailure(err);
  }
}

/** The text lines of every page, page 1 first. */
export async function readPdfLines(bytes: Uint8Array, password?: string, progress?: ReadProgress): Promise<TextLine[]> {
  const { pdfjs, urls } = await loadPdfJs();
  const candidates = password ? passwordCandidates(password) : [];
  const task = pdfjs.getDocument({
    // The library hands the buffer over to its worker; the caller keeps its own bytes.
    data: bytes.slice(),
    ...(candidates.length ? { password: candidates[0]! } : {}),
    ...urls,
    cMapPacked: true,
    // Only Symbol and ZapfDingbats are then fetched (their glyph names decide their text);
    // the other standard fonts would be parsed for drawing, which reading does not do.
    useSystemFonts: true,
    // This pdf.js has no evaluating code path left at all (the isEvalSupported switch went
    // with it), and it never runs a document's own scripts; XFA forms stay off too.
    enableXfa: false,
    disableFontFace: true,
    verbosity: pdfjs.VerbosityLevel.ERRORS,
  });
  try {
    const doc = await openDocument(pdfjs, task, candidates);
    const lines: TextLine[] = [];
    const ahead = new Map<number, ReturnType<typeof pageTexts>>();
    const ask = (number: number) => {
      if (number > doc.numPages || ahead.has(number)) return;
      const request = pageTexts(doc, number);
      // A failure is reported when that page's turn comes.
      request.catch(() => undefined);
      ahead.set(number, request);
    };
    for (let number = 1; number <= doc.numPages; number++) {
      progress?.signal?.throwIfAborted();
      for (let next = number; next < number + PAGES_IN_FLIGHT; next++) ask(next);
      let page;
      try {
        page = await ahead.get(number)!;
      } catch (err) {
        throw readFailure(err);
      }
      ahead.delete(number);
      for (const line of orientedLines(page.texts, number, page.box)) lines.push(line);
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
 * Opens a PDF as it is, or else with each of the saved passwords in the order the source lists
 * them. Still locked: a PdfPasswordError that is not "incorrect".
 */
export async function openPdfWithSavedPasswords(
  bytes: Uint8Array,
  passwords: PdfPasswordSource,
  progress?: ReadProgress,
): Promise<SavedPasswordLines> {
  try {
    return { lines: await readPdfLines(bytes, undefined, progress) };
  } catch (err) {
    if (!(err instanceof PdfPasswordError)) throw err;
  }
  let saved: SavedPasswordEntry[] = [];
  try {
    saved = await passwords.list();
  } catch {
    // Without the list the user is simply asked for the password.
  }
  for (const entry of saved ?? []) {
    let secret: string;
    try {
      secret = await passwords.use(entry.id);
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
