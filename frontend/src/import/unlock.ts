// Reading a picked document the way every import dialog does: a locked PDF is first tried
// with the saved passwords the caller hands in, and only then handed to the unlock panel, whose
// callback reads it again with the password the user gave.
import { type DocumentInput, DocumentReadError, PdfPasswordError, type ReadResult } from "./document";
import type { PdfPasswordSource } from "./passwords";
import { type ReadProgress, readPdfLines } from "./pdf";
import { type ImportProgress, type PickedFile, readImportFile } from "./readFile";
import { type ReadOutcome, readingOutcome } from "./result";
import { ensureImportRegistry } from "./setup";

/**
 * The document in the file, with the label of the saved password that opened it, or the
 * problems that kept it from being read. A PDF that none of the saved passwords opens fails
 * with a PdfPasswordError: the caller shows the unlock panel.
 */
export async function readPickedDocument(
  file: PickedFile,
  passwords: PdfPasswordSource,
  progress?: ImportProgress,
): Promise<ReadOutcome<ReadResult>> {
  ensureImportRegistry();
  return readImportFile(file, passwords, progress);
}

export interface UnlockHandlers {
  /** The document opened: the caller carries on reading it (recognition) and closes the panel. */
  onRead: (input: DocumentInput) => void | Promise<void>;
  /**
   * The password opened the file but its content could not be read: the problem texts. Without
   * this handler they reach onFailure as a DocumentReadError.
   */
  onProblems?: (problems: string[]) => void;
  /** A cancel or an unexpected fault: the caller closes the panel and shows its read failure. */
  onFailure: (err: unknown) => void;
}

/**
 * The unlock panel's callback for a locked PDF: false when the password does not open it (the
 * panel says so and stays), true otherwise, also when reading failed for another reason, which
 * the caller has shown itself.
 */
export async function unlockWithPassword(
  file: PickedFile,
  password: string,
  handlers: UnlockHandlers,
  progress?: ReadProgress,
): Promise<boolean> {
  let read: ReadOutcome<DocumentInput>;
  try {
    const bytes = new Uint8Array(await file.arrayBuffer());
    read = await readingOutcome(async (): Promise<DocumentInput> => ({
      type: "pdf",
      lines: await readPdfLines(bytes, password, progress),
    }));
  } catch (err) {
    if (err instanceof PdfPasswordError) return false;
    handlers.onFailure(err);
    return true;
  }
  if (!read.ok) {
    if (handlers.onProblems) handlers.onProblems(read.problems);
    else handlers.onFailure(new DocumentReadError(read.problems.join(" ")));
    return true;
  }
  await handlers.onRead(read.value);
  return true;
}
