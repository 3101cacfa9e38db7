// Reading the payslip chosen in the entry dialog: the file is opened (a locked PDF tried with
// the profile's saved passwords first, then the unlock panel), recognised, and handed to the
// dialog to fill from. Each file choice starts a new run; a run that is no longer the latest
// drops whatever it finds.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { pdfPasswordSource } from "../../core/pdfPasswords";
import { type DocumentInput, PdfPasswordError } from "../../import/document";
import type { PayslipParse } from "../../import/parsers/payslip";
import { isImportableFile } from "../../import/readFile";
import { recogniseDocument } from "../../import/registry";
import { ensureImportRegistry } from "../../import/setup";
import { readPickedDocument, unlockWithPassword } from "../../import/unlock";

export type SlipReading =
  | { step: "idle" }
  | { step: "reading" }
  | { step: "locked" }
  | { step: "failed" }
  | { step: "unknown"; input: DocumentInput; savedLabel: string | undefined }
  | { step: "done"; input: DocumentInput; parse: PayslipParse; formatName: string; savedLabel: string | undefined };

const IDLE: SlipReading = { step: "idle" };
const READING: SlipReading = { step: "reading" };

interface Run {
  id: number;
  controller: AbortController;
  savedLabel: string | undefined;
}

const isCancel = (err: unknown) => err instanceof DOMException && err.name === "AbortError";

export function usePayslipReading(file: File | null, profile: string) {
  const passwords = useMemo(() => pdfPasswordSource(profile), [profile]);
  const [state, setState] = useState<SlipReading>(IDLE);
  const run = useRef<Run | null>(null);
  const runs = useRef(0);
  const current = (id: number) => run.current?.id === id;

  const fail = useCallback((id: number, err: unknown) => {
    if (!current(id)) return;
    if (isCancel(err)) return setState(IDLE);
    console.error("Failed to read payslip:", err);
    setState({ step: "failed" });
  }, []);

  const refused = useCallback((id: number, problems: string[]) => {
    if (!current(id)) return;
    console.error("Failed to read payslip:", problems.join(" "));
    setState({ step: "failed" });
  }, []);

  const recognise = useCallback(
    async (id: number, input: DocumentInput) => {
      if (!current(id)) return;
      setState(READING);
      ensureImportRegistry();
      let recognition;
      try {
        recognition = await recogniseDocument<PayslipParse>("payslip", input);
      } catch (err) {
        fail(id, err);
        return;
      }
      if (!current(id)) return;
      const savedLabel = run.current?.savedLabel;
      if (!recognition.ok) setState({ step: "unknown", input, savedLabel });
      else
        setState({
          step: "done",
          input,
          parse: recognition.value.result,
          formatName: recognition.value.format.name,
          savedLabel,
        });
    },
    [fail],
  );

  useEffect(() => {
    if (!file || !isImportableFile(file)) {
      run.current = null;
      setState(IDLE);
      return;
    }
    const id = ++runs.current;
    const controller = new AbortController();
    run.current = { id, controller, savedLabel: undefined };
    setState(READING);
    readPickedDocument(file, passwords, { signal: controller.signal }).then(
      (read) => {
        if (!current(id)) return;
        if (!read.ok) return refused(id, read.problems);
        run.current!.savedLabel = read.value.savedLabel;
        void recognise(id, read.value.input);
      },
      (err: unknown) => {
        if (!current(id)) return;
        if (err instanceof PdfPasswordError) setState({ step: "locked" });
        else fail(id, err);
      },
    );
    return () => {
      controller.abort();
      if (current(id)) run.current = null;
    };
  }, [file, passwords, recognise, fail, refused]);

  /** The unlock panel's callback: whether the password opened the file. */
  const unlock = useCallback(
    (password: string): Promise<boolean> => {
      const active = run.current;
      if (!file || !active) return Promise.resolve(true);
      return unlockWithPassword(
        file,
        password,
        {
          onRead: (input) => recognise(active.id, input),
          onProblems: (problems) => refused(active.id, problems),
          onFailure: (err) => fail(active.id, err),
        },
        { signal: active.controller.signal },
      );
    },
    [file, recognise, fail, refused],
  );

  /** After a format was taught: the same document is recognised again. */
  const recogniseAgain = useCallback(
    (input: DocumentInput) => {
      const active = run.current;
      if (active) void recognise(active.id, input);
    },
    [recognise],
  );

  return { state, unlock, recogniseAgain, passwords };
}
