// Reading the chosen statement file: the file is opened (a locked PDF tried with the profile's
// saved passwords first), recognised, and the form filled from what was read. Each file choice
// starts a new run; a run that is no longer the latest drops whatever it finds.
import { useCallback, useEffect, useRef, useState } from "react";
import { type DocumentInput, holdsNoText, PdfPasswordError } from "../../../import/document";
import { matchAccount, type StatementParse } from "../../../import/parsers/statement";
import { recogniseDocument } from "../../../import/registry";
import { ensureImportRegistry } from "../../../import/setup";
import { readPickedDocument, unlockWithPassword } from "../../../import/unlock";
import type { AccountLine } from "../model";
import type { StatementForm } from "../statementForm";
import { importableFile } from "../statementImport";
import { matchCandidates, statementFill } from "./fill";
import type { PdfPasswordSource } from "../../../import/passwords";

export type ReadingState =
  | { step: "idle" }
  | { step: "reading"; done: number; total: number }
  | { step: "locked" }
  | { step: "failed" }
  /** A PDF without a text layer (a scan): nothing to recognise, the form is filled by hand. */
  | { step: "scanned" }
  | { step: "unknown"; input: DocumentInput }
  | {
      step: "done";
      input: DocumentInput;
      parse: StatementParse;
      formatName: string;
      savedLabel: string | undefined;
      filled: string[];
      accountFilled: boolean;
    };

const IDLE: ReadingState = { step: "idle" };
const STARTED: ReadingState = { step: "reading", done: 0, total: 0 };

const isCancel = (err: unknown) => err instanceof DOMException && err.name === "AbortError";

interface Run {
  id: number;
  controller: AbortController;
  savedLabel: string | undefined;
}

export function useStatementReading(
  file: File | null,
  passwords: PdfPasswordSource,
  accounts: readonly AccountLine[],
  onFill: (fill: Partial<StatementForm>) => void,
) {
  const [state, setState] = useState<ReadingState>(IDLE);
  const run = useRef<Run | null>(null);
  const runs = useRef(0);
  // Read when recognition ends, which may be long after the render that started it.
  const latest = useRef({ accounts, onFill });
  latest.current = { accounts, onFill };

  const current = (id: number) => run.current?.id === id;

  const fail = useCallback((id: number, err: unknown) => {
    if (!current(id)) return;
    if (isCancel(err)) {
      setState(IDLE);
      return;
    }
    console.error("Failed to read statement file:", err);
    setState({ step: "failed" });
  }, []);

  // The file opened but could not be read: the same "failed" status, its reasons in the log.
  const refused = useCallback((id: number, problems: string[]) => {
    if (!current(id)) return;
    console.error("Failed to read statement file:", problems.join(" "));
    setState({ step: "failed" });
  }, []);

  const recognise = useCallback(
    async (id: number, input: DocumentInput) => {
      if (!current(id)) return;
      if (holdsNoText(input)) {
        setState({ step: "scanned" });
        return;
      }
      setState(STARTED);
      ensureImportRegistry();
      let recognition;
      try {
        recognition = await recogniseDocument<StatementParse>("account_statement", input);
      } catch (err) {
        fail(id, err);
        return;
      }
      if (!current(id)) return;
      if (!recognition.ok) {
        setState({ step: "unknown", input });
        return;
      }
      const parse = recognition.value.result;
      const { accounts: known, onFill: fill } = latest.current;
      const matched = matchAccount(parse, matchCandidates(known));
      const { fill: values, filled, accountFilled } = statementFill(parse, matched);
      fill(values);
      setState({
        step: "done",
        input,
        parse,
        formatName: recognition.value.format.name,
        savedLabel: run.current?.savedLabel,
        filled,
        accountFilled,
      });
    },
    [fail],
  );

  useEffect(() => {
    if (!file || !importableFile(file.name)) {
      run.current = null;
      setState(IDLE);
      return;
    }
    const id = ++runs.current;
    const controller = new AbortController();
    run.current = { id, controller, savedLabel: undefined };
    setState(STARTED);
    const onPage = (done: number, total: number) => {
      if (current(id)) setState({ step: "reading", done, total });
    };
    readPickedDocument(file, passwords, { signal: controller.signal, onPage }).then(
      (read) => {
        if (!current(id)) return;
        if (!read.ok) {
          refused(id, read.problems);
          return;
        }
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
      // Another file, or the dialog closed: this run's reading stops and its result is dropped.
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

  /** Stops a long read and drops its result; the file stays chosen and is still attached. */
  const cancel = useCallback(() => {
    run.current?.controller.abort();
    run.current = null;
    setState(IDLE);
  }, []);

  /** After a format was taught: the same document is recognised again. */
  const recogniseAgain = useCallback(
    (input: DocumentInput) => {
      const active = run.current;
      if (active) void recognise(active.id, input);
    },
    [recognise],
  );

  return { state, unlock, cancel, recogniseAgain };
}
