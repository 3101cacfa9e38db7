// The chosen file's reading: progress while it runs, a way to stop it, and its outcome. Only
// the latest choice may change what is shown; an answer for an earlier file is dropped.
import { useCallback, useEffect, useRef, useState } from "react";
import { errorText } from "../../../format";
import type { AccountOption } from "../../../import/parsers/expense";
import { type FileOutcome, isCancel, readExpenseFile, recogniseExpenses } from "./readExpenseFile";
import type { PdfPasswordSource } from "../../../import/passwords";

export type ReadingStage =
  | { step: "empty" }
  | { step: "reading"; fileName: string; done: number; total: number; rows?: number }
  | { step: "read"; fileName: string; outcome: FileOutcome };

const EMPTY: ReadingStage = { step: "empty" };

const failed = (fileName: string, err: unknown): ReadingStage => ({
  step: "read",
  fileName,
  outcome: {
    input: null,
    formatName: null,
    conversion: { rows: [], problems: [`Could not read the file. ${errorText(err)}`], notes: [] },
  },
});

export function useFileReading(passwords: PdfPasswordSource, accounts: readonly AccountOption[]) {
  const [stage, setStage] = useState<ReadingStage>(EMPTY);
  const running = useRef<AbortController | null>(null);

  const stop = useCallback(() => {
    running.current?.abort();
    running.current = null;
  }, []);

  // Closing the dialog stops whatever is still being read.
  useEffect(() => stop, [stop]);

  const choose = useCallback(
    (file: File | null) => {
      stop();
      if (!file) {
        setStage(EMPTY);
        return;
      }
      const controller = new AbortController();
      running.current = controller;
      const mine = () => running.current === controller;
      setStage({ step: "reading", fileName: file.name, done: 0, total: 0 });
      const onPage = (done: number, total: number) => {
        if (mine()) setStage({ step: "reading", fileName: file.name, done, total });
      };
      const onRows = (rows: number) => {
        if (mine()) setStage({ step: "reading", fileName: file.name, done: 0, total: 0, rows });
      };
      readExpenseFile(file, passwords, accounts, { signal: controller.signal, onPage, onRows }).then(
        (outcome) => {
          if (!mine()) return;
          running.current = null;
          setStage({ step: "read", fileName: file.name, outcome });
        },
        (err: unknown) => {
          if (!mine()) return;
          running.current = null;
          setStage(isCancel(err) ? EMPTY : failed(file.name, err));
        },
      );
    },
    [passwords, accounts, stop],
  );

  const cancel = useCallback(() => {
    stop();
    setStage(EMPTY);
  }, [stop]);

  /** After a format was taught: the same document is recognised again. */
  const recogniseAgain = useCallback(async () => {
    if (stage.step !== "read" || !stage.outcome.input) return;
    const { fileName } = stage;
    const controller = new AbortController();
    stop();
    running.current = controller;
    let next: ReadingStage;
    try {
      next = { step: "read", fileName, outcome: await recogniseExpenses(stage.outcome.input, accounts, fileName) };
    } catch (err) {
      next = failed(fileName, err);
    }
    if (running.current !== controller) return;
    running.current = null;
    setStage(next);
  }, [stage, accounts, stop]);

  return { stage, choose, cancel, recogniseAgain };
}
