// The settings' container hook for the profile's saved PDF passwords: the list (labels only;
// the core never hands the passwords back here) and the calls that change it.
import { useCallback, useMemo } from "react";
import { pdfPasswordSource } from "../../core/pdfPasswords";
import type { PdfPasswordSource } from "../../import/passwords";
import { DeletePdfPassword, ListPdfPasswords, SavePdfPassword } from "../../core/methods";
import type { PdfPassword } from "../../core/types";
import { useCoreData } from "../../ui";

export interface SavedPasswords {
  list: PdfPassword[];
  loading: boolean;
  /** The latest load's failure, "" when none. */
  error: string;
  /** Throws the core's error; the list is read again afterwards. */
  save: (label: string, password: string) => Promise<void>;
  /** Throws the core's error; the list is read again afterwards. */
  remove: (id: string) => Promise<void>;
  /** The same passwords as the document engine takes them, to open a locked sample. */
  source: PdfPasswordSource;
}

export function usePdfPasswords(profile: string): SavedPasswords {
  const saved = useCoreData(profile === "" ? null : profile, async () => (await ListPdfPasswords(profile)) ?? [], {
    failureLead: "Failed to load saved PDF passwords:",
  });
  const { reload } = saved;
  const save = useCallback(
    async (label: string, password: string) => {
      await SavePdfPassword(profile, label, password);
      await reload();
    },
    [profile, reload],
  );
  const remove = useCallback(
    async (id: string) => {
      await DeletePdfPassword(profile, id);
      await reload();
    },
    [profile, reload],
  );
  const source = useMemo(() => pdfPasswordSource(profile), [profile]);
  return { list: saved.data ?? [], loading: saved.loading, error: saved.error, save, remove, source };
}
