// The statement import's state: the chosen files, each read and recognised on its own; the
// plan made from all of them against the recorded investments; the ticks and edited dates
// (kept by line key and cleared when the files change); the account; the sending.
import { useCallback, useMemo, useRef, useState } from "react";
import type { ImportBatch } from "../../core/investment";
import { errorText } from "../../format";
import {
  type InvestmentParse,
  type RecordedInvestment,
  duplicateKeys,
  planInvestmentImport,
} from "../../import/parsers/investment";
import type { PdfPasswordSource } from "../../import/passwords";
import { type DocRead, readFor, recogniseFor, unlockFor } from "./readDocument";

export interface StatementFile {
  id: number;
  file: File;
  read: DocRead<InvestmentParse>;
}

export function useStatementImport(
  passwords: PdfPasswordSource,
  recorded: readonly RecordedInvestment[],
  onImport: (batch: ImportBatch) => Promise<unknown>,
) {
  const [files, setFiles] = useState<StatementFile[]>([]);
  const [unticked, setUnticked] = useState<Set<string> | null>(null);
  const [dates, setDates] = useState<Record<string, string>>({});
  const [accountId, setAccountId] = useState("");
  const [sending, setSending] = useState(false);
  const [error, setError] = useState("");
  const nextId = useRef(1);

  const changed = () => {
    setUnticked(null);
    setDates({});
  };

  const setRead = useCallback((id: number, read: DocRead<InvestmentParse>) => {
    setFiles((list) => list.map((entry) => (entry.id === id ? { ...entry, read } : entry)));
    changed();
  }, []);

  const add = useCallback(
    (picked: readonly File[]) => {
      const added = picked.map((file) => ({
        id: nextId.current++,
        file,
        read: { step: "reading" } as DocRead<InvestmentParse>,
      }));
      setFiles((list) => [...list, ...added]);
      changed();
      for (const entry of added)
        void readFor<InvestmentParse>("investment", entry.file, passwords).then((read) => setRead(entry.id, read));
    },
    [passwords, setRead],
  );

  const remove = useCallback((id: number) => {
    setFiles((list) => list.filter((entry) => entry.id !== id));
    changed();
  }, []);

  const unlock = useCallback(
    (entry: StatementFile, password: string) =>
      unlockFor<InvestmentParse>("investment", entry.file, password, (read) => setRead(entry.id, read)),
    [setRead],
  );

  const recogniseAgain = useCallback(
    async (entry: StatementFile) => {
      if (entry.read.step !== "done" && entry.read.step !== "unknown") return;
      setRead(entry.id, await recogniseFor<InvestmentParse>("investment", entry.read.input));
    },
    [setRead],
  );

  const parses = useMemo(
    () => files.flatMap((entry) => (entry.read.step === "done" ? [entry.read.result] : [])),
    [files],
  );
  // Once for the lines and their duplicate marks, once more with the user's ticks for the batch.
  const lines = useMemo(
    () => planInvestmentImport(parses, recorded, { accountId, dates }).rows,
    [parses, recorded, accountId, dates],
  );
  const excluded = useMemo(() => unticked ?? new Set(duplicateKeys(lines)), [unticked, lines]);
  const batch = useMemo(
    () => planInvestmentImport(parses, recorded, { accountId, dates, excluded }).batch,
    [parses, recorded, accountId, dates, excluded],
  );

  const tick = (key: string, on: boolean) => {
    const next = new Set(excluded);
    if (on) next.delete(key);
    else next.add(key);
    setUnticked(next);
  };
  const tickAll = (on: boolean) => setUnticked(on ? new Set() : new Set(lines.map((line) => line.key)));
  const editDate = (key: string, date: string) => setDates((prev) => ({ ...prev, [key]: date }));

  const count = batch.create.length + batch.revalue.length;
  const canImport = count > 0 && !sending && accountId !== "";

  const send = async () => {
    if (!canImport) return false;
    setSending(true);
    setError("");
    try {
      await onImport(batch);
      return true;
    } catch (err) {
      setError(errorText(err));
      return false;
    } finally {
      setSending(false);
    }
  };

  return {
    files,
    add,
    remove,
    unlock,
    recogniseAgain,
    lines,
    excluded,
    tick,
    tickAll,
    dates,
    editDate,
    accountId,
    setAccountId,
    batch,
    count,
    canImport,
    sending,
    error,
    send,
  };
}

export type StatementImportState = ReturnType<typeof useStatementImport>;
