// The Investment tab's data and every change to it: the holdings and the bank accounts are
// loaded per profile; saves, updates, deletes, imports and proof files go to the core and come
// back into the list (or reload it where the core changes other rows too).
import { useCallback, useMemo } from "react";
import { decodeBase64 } from "../../core/bridge";
import {
  type ImportBatch,
  CreateInvestment,
  DeleteInvestment,
  DeleteInvestmentAttachment,
  ImportInvestments,
  type Investment,
  type InvestmentUpdate,
  ListBankAccounts,
  ListInvestments,
  ReadInvestmentAttachment,
  RecordInvestmentUpdate,
  SaveInvestmentAttachment,
  UpdateInvestment,
} from "../../core/methods";
import { pdfPasswordSource } from "../../core/pdfPasswords";
import { downloadBlob } from "../../shell/download";
import { useCoreData, useReportFailure } from "../../ui";
import { contentTypeOf, fileNameOf } from "../../format";
import { type Holding, fromRecord } from "./model";

export interface AccountChoice {
  id: string;
  name: string;
}

/** A file chosen to go with a record: its name and bytes. */
export interface ChosenFile {
  name: string;
  bytes: Uint8Array;
}

const replace = (rows: readonly Holding[], next: Holding) => rows.map((row) => (row.id === next.id ? next : row));

export function useInvestmentScreen(profile: string) {
  const key = profile || null;
  const holdings = useCoreData(key, async () => ((await ListInvestments(profile)) ?? []).map(fromRecord), {
    failureLead: "Failed to load investments:",
  });
  const accounts = useCoreData(
    key,
    async () => ((await ListBankAccounts(profile)) ?? []).map((a) => ({ id: a.id, name: a.name })),
    {
      failureLead: "Failed to load bank accounts:",
    },
  );
  const reportFailure = useReportFailure();

  /** Creates or changes a record; a new one takes its advice file with it. Rejects on failure. */
  const save = useCallback(
    async (record: Investment, file: ChosenFile | null) => {
      try {
        if (record.id) {
          const saved = fromRecord(await UpdateInvestment(profile, record));
          holdings.update((rows) => replace(rows, saved));
          return;
        }
        let saved = fromRecord(await CreateInvestment(profile, { ...record, id: "" }));
        holdings.update((rows) => [...rows, saved]);
        if (file) {
          try {
            saved = fromRecord(await SaveInvestmentAttachment(profile, saved.id, file.name, file.bytes));
            holdings.update((rows) => replace(rows, saved));
          } catch (err) {
            reportFailure(
              "The deposit was saved, but its advice file could not be attached.",
              err,
              "Failed to add attachment:",
            );
          }
        }
      } catch (err) {
        console.error("Failed to save investment:", err);
        throw err;
      }
    },
    [profile, holdings, reportFailure],
  );

  const remove = useCallback(
    async (id: string) => {
      try {
        await DeleteInvestment(profile, id);
      } catch (err) {
        reportFailure("Could not delete the investment.", err, "Failed to delete investment:");
        return;
      }
      // Its redemptions go with it, and a deleted redemption reopens its holding.
      await holdings.reload();
    },
    [profile, holdings, reportFailure],
  );

  /** Rejects with the core's reason, storing nothing; the dialog shows it. */
  const importBatch = useCallback(
    async (batch: ImportBatch) => {
      const result = await ImportInvestments(profile, batch);
      await holdings.reload();
      return result;
    },
    [profile, holdings],
  );

  /** Rejects with the core's reason; the update dialog shows it. */
  const recordUpdate = useCallback(
    async (update: InvestmentUpdate) => {
      const result = await RecordInvestmentUpdate(profile, update);
      const changed = fromRecord(result.investment);
      holdings.update((rows) => {
        const next = replace(rows, changed);
        return result.redemption ? [...next, fromRecord(result.redemption)] : next;
      });
    },
    [profile, holdings],
  );

  const addAttachment = useCallback(
    async (id: string, file: ChosenFile) => {
      try {
        const saved = fromRecord(await SaveInvestmentAttachment(profile, id, file.name, file.bytes));
        holdings.update((rows) => replace(rows, saved));
      } catch (err) {
        reportFailure("Could not add the attachment.", err, "Failed to add attachment:");
      }
    },
    [profile, holdings, reportFailure],
  );

  const removeAttachment = useCallback(
    async (id: string) => {
      try {
        const saved = fromRecord(await DeleteInvestmentAttachment(profile, id));
        holdings.update((rows) => replace(rows, saved));
      } catch (err) {
        reportFailure("Could not remove the attachment.", err, "Failed to remove attachment:");
      }
    },
    [profile, holdings, reportFailure],
  );

  /** The stored file's bytes, for the preview; rejects when they cannot be read. */
  const readAttachment = useCallback(async (path: string) => {
    try {
      return decodeBase64(await ReadInvestmentAttachment(path));
    } catch (err) {
      console.error("Failed to view attachment:", err);
      throw err;
    }
  }, []);

  const downloadAttachment = useCallback(
    async (path: string) => {
      try {
        downloadBlob(
          decodeBase64(await ReadInvestmentAttachment(path)),
          fileNameOf(path) || "attachment",
          contentTypeOf(path),
        );
      } catch (err) {
        reportFailure("Could not download the attachment.", err, "Failed to download attachment:");
      }
    },
    [reportFailure],
  );

  // A locked statement or advice PDF is tried with the profile's saved passwords.
  const passwords = useMemo(() => pdfPasswordSource(profile), [profile]);
  const rows = useMemo(() => holdings.data ?? [], [holdings.data]);
  const accountList = useMemo(() => accounts.data ?? [], [accounts.data]);

  return {
    rows,
    accounts: accountList,
    passwords,
    loaded: holdings.data !== null,
    loadError: holdings.error,
    save,
    remove,
    importBatch,
    recordUpdate,
    addAttachment,
    removeAttachment,
    readAttachment,
    downloadAttachment,
  };
}
