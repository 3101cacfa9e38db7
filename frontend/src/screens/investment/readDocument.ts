// A picked file read and recognised for one import target, as both the statement import and
// the deposit advice panel do it: a locked PDF is tried with the saved passwords first and
// then waits for the unlock panel; a file that cannot be read says why.
import { errorText } from "../../format";
import { type DocumentInput, PdfPasswordError } from "../../import/document";
import type { PdfPasswordSource } from "../../import/passwords";
import { recogniseDocument } from "../../import/registry";
import { ensureImportRegistry } from "../../import/setup";
import { readPickedDocument, unlockWithPassword } from "../../import/unlock";

export type DocRead<R> =
  | { step: "reading" }
  | { step: "locked" }
  | { step: "error"; message: string }
  | { step: "unknown"; input: DocumentInput }
  | { step: "done"; input: DocumentInput; result: R; formatName: string; savedLabel?: string };

export const readFailed = (message: string): DocRead<never> => ({
  step: "error",
  message: `Could not read the file. ${message}`,
});

export async function recogniseFor<R>(target: string, input: DocumentInput, savedLabel?: string): Promise<DocRead<R>> {
  ensureImportRegistry();
  const found = await recogniseDocument<R>(target, input);
  if (!found.ok) return { step: "unknown", input };
  const done: DocRead<R> = { step: "done", input, result: found.value.result, formatName: found.value.format.name };
  return savedLabel === undefined ? done : { ...done, savedLabel };
}

export async function readFor<R>(target: string, file: File, passwords: PdfPasswordSource): Promise<DocRead<R>> {
  try {
    const read = await readPickedDocument(file, passwords);
    if (!read.ok) return readFailed(read.problems.join(" "));
    return await recogniseFor<R>(target, read.value.input, read.value.savedLabel);
  } catch (err) {
    if (err instanceof PdfPasswordError) return { step: "locked" };
    console.error("Failed to read investment document:", err);
    return readFailed(errorText(err));
  }
}

/** The unlock panel's callback: false when the password does not open the file. */
export function unlockFor<R>(
  target: string,
  file: File,
  password: string,
  done: (read: DocRead<R>) => void,
): Promise<boolean> {
  return unlockWithPassword(file, password, {
    onRead: async (input) => done(await recogniseFor<R>(target, input)),
    onProblems: (problems) => done(readFailed(problems.join(" "))),
    onFailure: (err) => done(readFailed(errorText(err))),
  });
}
