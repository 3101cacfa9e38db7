// The vault's lists and every change to them. The three lists load together; each change is a
// request followed by a full reload, and a failed one leaves its text for the screen to show
// (inside the open dialog, or above the list) while nothing on screen changes.
import { useCallback, useMemo, useRef, useState } from "react";
import { decodeBase64 } from "../../core/bridge";
import * as core from "../../core/methods";
import type { Doc } from "../../core/vault";
import { errorText } from "../../format";
import { useCoreData } from "../../ui";
import { type DocDraft, type DocRow, docRow, type ShelfRow, shelfRow } from "./model";

export interface VaultLists {
  docs: DocRow[];
  folders: ShelfRow[];
  groups: ShelfRow[];
}

async function loadVault(profile: string): Promise<VaultLists> {
  const [docs, folders, groups] = await Promise.all([
    core.ListVaultDocs(profile),
    core.ListVaultFolders(profile),
    core.ListVaultGroups(profile),
  ]);
  return {
    docs: (docs ?? []).map(docRow),
    folders: (folders ?? []).map(shelfRow),
    groups: (groups ?? []).map(shelfRow),
  };
}

async function fileBytes(file: File): Promise<Uint8Array> {
  return new Uint8Array(await file.arrayBuffer());
}

export function useVaultData(profile: string) {
  const lists = useCoreData(profile || null, () => loadVault(profile), { failureLead: "Failed to load vault:" });
  const [error, setErrorState] = useState("");
  const lastError = useRef("");
  const setError = (text: string) => {
    lastError.current = text;
    setErrorState(text);
  };
  const data = lists.data;

  // Runs one change; on success the lists are read again and the alert cleared.
  const request = useCallback(
    async (work: () => Promise<unknown>): Promise<boolean> => {
      try {
        await work();
      } catch (err) {
        console.error("Vault request failed:", err);
        setError(errorText(err));
        return false;
      }
      setError("");
      await lists.reload();
      return true;
    },
    [lists],
  );

  const folderId = (name: string) => data?.folders.find((f) => f.name === name)?.id ?? "";

  const saveDoc = (draft: DocDraft, editing: DocRow | null) =>
    request(async () => {
      const groups = data?.groups ?? [];
      const groupIds: string[] = [];
      for (const name of draft.groups) {
        const known = groups.find((g) => g.name === name);
        groupIds.push(known ? known.id : (await core.CreateVaultGroup(profile, name)).id);
      }
      const filePath = draft.file
        ? await core.SaveVaultAttachment(profile, draft.folder, draft.file.name, await fileBytes(draft.file))
        : (editing?.filePath ?? "");
      const doc: Doc = {
        id: editing?.id ?? "",
        folderId: folderId(draft.folder),
        folder: draft.folder,
        groupIds,
        groups: draft.groups,
        title: draft.title.trim(),
        reference: draft.reference.trim(),
        added: editing?.added ?? "",
        created: draft.created,
        expires: draft.expires,
        filePath,
      };
      if (editing) {
        await core.UpdateVaultDoc(profile, doc);
        if (draft.file && editing.filePath && editing.filePath !== filePath) {
          await core.DeleteVaultAttachment(profile, editing.id, editing.filePath);
        }
      } else {
        await core.CreateVaultDoc(profile, doc);
      }
    });

  const attach = (row: DocRow, file: File) =>
    request(async () => {
      const filePath = await core.SaveVaultAttachment(profile, row.folder, file.name, await fileBytes(file));
      await core.UpdateVaultDoc(profile, { ...rowDoc(row), filePath });
    });

  return {
    lists: data,
    loading: lists.loading,
    loadError: lists.error,
    error,
    /** The text of the latest failed change, read at once (the state shows it on the next render). */
    lastError: () => lastError.current,
    clearError: () => setError(""),
    createShelf: (kind: "folder" | "group", name: string) =>
      request(() => (kind === "folder" ? core.CreateVaultFolder : core.CreateVaultGroup)(profile, name.trim())),
    saveDoc,
    attach,
    removeFile: (row: DocRow) => request(() => core.DeleteVaultAttachment(profile, row.id, row.filePath)),
    deleteDoc: (row: DocRow) => request(() => core.DeleteVaultDoc(profile, row.id)),
    move: (ids: string[], folder: string) => request(() => core.MoveVaultDocs(profile, ids, folderId(folder))),
    addToGroup: (ids: string[], group: string) =>
      request(() => core.AddVaultDocsToGroup(profile, ids, data?.groups.find((g) => g.name === group)?.id ?? "")),
    removeFromGroup: (ids: string[], group: string) =>
      request(() => core.RemoveVaultDocsFromGroup(profile, ids, data?.groups.find((g) => g.name === group)?.id ?? "")),
    readFile: useMemo(() => async (row: DocRow) => decodeBase64(await core.ReadVaultAttachment(row.filePath)), []),
  };
}

export type VaultData = ReturnType<typeof useVaultData>;

function rowDoc(row: DocRow): Doc {
  return {
    id: row.id,
    folderId: row.folderId,
    folder: row.folder,
    groupIds: row.groupIds,
    groups: row.groups,
    title: row.title,
    reference: row.reference,
    added: row.added,
    created: row.created,
    expires: row.expires,
    filePath: row.filePath,
  };
}
