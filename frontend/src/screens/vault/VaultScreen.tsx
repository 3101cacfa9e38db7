import { FolderPlus, Plus, Tags } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { contentTypeOf, longDate } from "../../format";
import { downloadBlob } from "../../shell/download";
import { Button, ConfirmDialog, Notice, ScreenHeader, SectionPanel, Select } from "../../ui";
import type { ScreenProps } from "../types";
import { DocDialog } from "./DocDialog";
import { DocTable } from "./DocTable";
import {
  type DocRow,
  emptyText,
  filtered,
  listTitle,
  needsRenewal,
  NO_FILTERS,
  removalGroups,
  type VaultFilters,
  visibleDocs,
} from "./model";
import { AddDocumentsDialog, ChooseShelfDialog, NewShelfDialog } from "./ShelfDialogs";
import { useVaultData } from "./useVaultData";
import { ViewDialog } from "./ViewDialog";
import "./vault.css";

type OpenDialog =
  | { kind: "add" }
  | { kind: "edit"; row: DocRow }
  | { kind: "view"; row: DocRow }
  | { kind: "delete"; row: DocRow }
  | { kind: "new"; shelf: "folder" | "group" }
  | { kind: "move" }
  | { kind: "addToGroup" }
  | { kind: "removeFromGroup"; choices: string[] }
  | { kind: "addDocuments" };

const COPIED_MS = 1500;

export default function VaultScreen({ profile, pendingAction, onActionDone }: ScreenProps) {
  const vault = useVaultData(profile);
  const lists = vault.lists;
  const today = useMemo(() => new Date(), []);
  const [filters, setFilters] = useState<VaultFilters>(NO_FILTERS);
  const [search, setSearch] = useState("");
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [dialog, setDialog] = useState<OpenDialog | null>(null);
  const [revealed, setRevealed] = useState<string | null>(null);
  const [copied, setCopied] = useState<string | null>(null);
  const copiedTimer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(copiedTimer.current), []);

  const docs = lists?.docs ?? [];
  const rows = useMemo(() => visibleDocs(docs, filters, search, today), [docs, filters, search, today]);
  const renewalCount = useMemo(() => docs.filter((d) => needsRenewal(d, today)).length, [docs, today]);
  const chosen = docs.filter((d) => selected.has(d.id));

  const open = (next: OpenDialog | null) => {
    vault.clearError();
    setDialog(next);
  };
  const close = () => open(null);
  const changeFilters = (next: VaultFilters) => {
    setFilters(next);
    setSelected(new Set());
  };
  const changeSearch = (text: string) => {
    setSearch(text);
    setSelected(new Set());
  };

  useEffect(() => {
    if (!pendingAction || !lists) return;
    if (pendingAction.id === "vault:add") open({ kind: "add" });
    else if (pendingAction.id === "vault:folder") open({ kind: "new", shelf: "folder" });
    else if (pendingAction.id === "vault:group") open({ kind: "new", shelf: "group" });
    onActionDone();
  }, [pendingAction, lists !== null]);

  const afterBulk = async (work: Promise<boolean>) => {
    const ok = await work;
    if (ok) setSelected(new Set());
    return ok;
  };

  const download = async (row: DocRow) => {
    try {
      const bytes = await vault.readFile(row);
      downloadBlob(bytes, row.fileName || "document", contentTypeOf(row.fileName));
    } catch (err) {
      console.error("Failed to download attachment:", err);
    }
  };

  const copy = async (row: DocRow) => {
    try {
      await navigator.clipboard.writeText(row.reference);
    } catch (err) {
      console.error("Failed to copy number:", err);
      return;
    }
    setCopied(row.id);
    window.clearTimeout(copiedTimer.current);
    copiedTimer.current = window.setTimeout(() => setCopied(null), COPIED_MS);
  };

  const removeFromGroup = () => {
    const choices = removalGroups(chosen, filters.group);
    if (choices.length === 1) void afterBulk(vault.removeFromGroup([...selected], choices[0]!));
    else open({ kind: "removeFromGroup", choices });
  };

  const folders = lists?.folders ?? [];
  const groups = lists?.groups ?? [];
  const shelfChoices = (shelves: typeof folders) =>
    shelves.map((s) => ({ value: s.name, label: s.since ? `${s.name} (since ${longDate(s.since)})` : s.name }));

  return (
    <div className="vault-screen">
      <ScreenHeader
        title="Vault"
        note="The papers you need once a year and can never find. Numbers stay masked until you ask."
        actions={
          <Button kind="primary" onClick={() => open({ kind: "add" })} disabled={!lists}>
            <Plus size={16} aria-hidden="true" /> Add document
          </Button>
        }
      />
      {vault.loadError && !lists && <Notice>{vault.loadError}</Notice>}
      <div className="ui-toolbar vault-filters" role="toolbar" aria-label="Filters">
        <Button
          className={!filtered(filters) && !search ? "vault-filter-on" : ""}
          aria-pressed={!filtered(filters) && !search}
          onClick={() => {
            changeFilters(NO_FILTERS);
            changeSearch("");
          }}
        >
          All ({lists ? docs.length : "…"})
        </Button>
        <Button
          className={filters.renewal ? "vault-filter-on" : ""}
          aria-pressed={filters.renewal}
          onClick={() => changeFilters({ ...filters, renewal: !filters.renewal })}
        >
          Needs renewal ({lists ? renewalCount : "…"})
        </Button>
        <Select
          label="Folder"
          value={filters.folder}
          placeholder="All Folders"
          options={shelfChoices(folders)}
          onChange={(folder) => changeFilters({ ...filters, folder })}
        />
        <Select
          label="Group"
          value={filters.group}
          placeholder="All Groups"
          options={shelfChoices(groups)}
          onChange={(group) => changeFilters({ ...filters, group })}
        />
        <span className="vault-toolbar-gap" />
        <Button onClick={() => open({ kind: "new", shelf: "folder" })} disabled={!lists}>
          <FolderPlus size={16} aria-hidden="true" /> New folder
        </Button>
        <Button onClick={() => open({ kind: "new", shelf: "group" })} disabled={!lists}>
          <Tags size={16} aria-hidden="true" /> New group
        </Button>
      </div>
      {vault.error && dialog === null && <Notice onDismiss={vault.clearError}>{vault.error}</Notice>}
      {selected.size > 0 && (
        <div className="vault-selection" role="region" aria-label="Selection">
          <span>{selected.size} selected</span>
          <Button onClick={() => open({ kind: "addToGroup" })}>Add to group</Button>
          {chosen.some((d) => d.groups.length > 0) && <Button onClick={removeFromGroup}>Remove from group</Button>}
          <Button onClick={() => open({ kind: "move" })}>Move to folder</Button>
          <Button kind="link" onClick={() => setSelected(new Set())}>
            Cancel
          </Button>
        </div>
      )}
      <SectionPanel
        title={listTitle(filters)}
        className="vault-panel"
        aside={
          <>
            {filters.group && <Button onClick={() => open({ kind: "addDocuments" })}>Add documents</Button>}
            <input
              className="ui-input vault-search"
              type="search"
              placeholder="Search documents"
              aria-label="Search documents"
              value={search}
              onChange={(event) => changeSearch(event.target.value)}
            />
          </>
        }
      >
        {!lists ? (
          <p className="vault-muted" role="status">
            {vault.loading ? "Loading documents…" : ""}
          </p>
        ) : (
          <DocTable
            rows={rows}
            today={today}
            emptyText={emptyText(filters, search)}
            selected={selected}
            onToggle={(id) =>
              setSelected((old) => {
                const next = new Set(old);
                if (next.has(id)) next.delete(id);
                else next.add(id);
                return next;
              })
            }
            revealed={revealed}
            copied={copied}
            onReveal={(id) => {
              setRevealed(id);
              setCopied(null);
            }}
            onCopy={(row) => void copy(row)}
            onView={(row) => open({ kind: "view", row })}
            onDownload={(row) => void download(row)}
            onRemoveFile={(row) => void vault.removeFile(row)}
            onAttach={(row, file) => void vault.attach(row, file)}
            onEdit={(row) => open({ kind: "edit", row })}
            onDelete={(row) => open({ kind: "delete", row })}
          />
        )}
      </SectionPanel>

      {(dialog?.kind === "add" || dialog?.kind === "edit") && lists && (
        <DocDialog
          editing={dialog.kind === "edit" ? dialog.row : null}
          folders={folders}
          groups={groups}
          folderFilter={filters.folder}
          groupFilter={filters.group}
          today={today}
          error={vault.error}
          onSave={(draft) => vault.saveDoc(draft, dialog.kind === "edit" ? dialog.row : null)}
          onClose={close}
        />
      )}
      {dialog?.kind === "view" && (
        <ViewDialog
          row={dialog.row}
          readFile={vault.readFile}
          onDownload={(row) => void download(row)}
          onClose={close}
        />
      )}
      {dialog?.kind === "delete" && (
        <ConfirmDialog
          title="Delete document"
          confirmLabel="Delete"
          onConfirm={async () => {
            const row = dialog.row;
            if (!(await vault.deleteDoc(row))) throw new Error(vault.lastError());
            setSelected((old) => {
              const next = new Set(old);
              next.delete(row.id);
              return next;
            });
          }}
          onClose={close}
        >
          Remove {dialog.row.title} from the vault?
        </ConfirmDialog>
      )}
      {dialog?.kind === "new" && (
        <NewShelfDialog
          kind={dialog.shelf}
          existing={dialog.shelf === "folder" ? folders : groups}
          error={vault.error}
          onCreate={async (name) => {
            const ok = await vault.createShelf(dialog.shelf, name);
            if (ok) changeFilters({ ...NO_FILTERS, [dialog.shelf]: name.trim() });
            return ok;
          }}
          onClose={close}
        />
      )}
      {dialog?.kind === "move" && (
        <ChooseShelfDialog
          title={`Move ${selected.size} to a folder`}
          label="Choose a folder"
          submitLabel="Move"
          choices={folders.map((f) => f.name)}
          error={vault.error}
          onChoose={(folder) => afterBulk(vault.move([...selected], folder))}
          onClose={close}
        />
      )}
      {dialog?.kind === "addToGroup" && (
        <ChooseShelfDialog
          title={`Add ${selected.size} to a group`}
          label="Choose a group"
          submitLabel="Add to group"
          choices={groups.map((g) => g.name)}
          error={vault.error}
          onChoose={(group) => afterBulk(vault.addToGroup([...selected], group))}
          onClose={close}
        />
      )}
      {dialog?.kind === "removeFromGroup" && (
        <ChooseShelfDialog
          title="Remove from group"
          label="Which group"
          submitLabel="Remove"
          choices={dialog.choices}
          error={vault.error}
          onChoose={(group) => afterBulk(vault.removeFromGroup([...selected], group))}
          onClose={close}
        />
      )}
      {dialog?.kind === "addDocuments" && (
        <AddDocumentsDialog
          group={filters.group}
          docs={docs}
          error={vault.error}
          onAdd={(ids) => vault.addToGroup(ids, filters.group)}
          onClose={close}
        />
      )}
    </div>
  );
}
