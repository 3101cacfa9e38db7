// Reading a picked document the way every import dialog does: a locked PDF is first tried
// with the profile's saved passwords, and only then handed to the unlock panel, whose
// callback reads it again with the password the user gave.
import { type DocumentInput, PdfPasswordError, type ReadResult } from "./document";
import { type ReadProgress, readPdfLines } from "./pdf";
import { type ImportProgress, type PickedFile, readImportFile } from "./readFile";
import { ensureImportRegistry } from "./setup";

/**
 * The document in the file, with the label of the saved password that opened it. A PDF that
 * none of them opens fails with a PdfPasswordError: the caller shows the unlock panel.
 */
export async function readDocumentWithSavedPasswords(
  file: PickedFile,
  profile: string,
  progress?: ImportProgress,
): Promise<ReadResult> {
  ensureImportRegistry();
  return readImportFile(file, profile, progress);
}

export interface UnlockHandlers {
  /** The document opened: the caller carries on reading it (recognition) and closes the panel. */
  onRead: (input: DocumentInput) => void | Promise<void>;
  /** Anything but a wrong password: the caller closes the panel and shows its read failure. */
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
  let input: DocumentInput;
  try {
    input = { type: "pdf", lines: await readPdfLines(new Uint8Array(await file.arrayBuffer()), password, progress) };
  } catch (err) {
    if (err instanceof PdfPasswordError) return false;
    handlers.onFailure(err);
    return true;
  }
  await handlers.onRead(input);
  return true;
}
