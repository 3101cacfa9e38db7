import { X } from "lucide-react";
import { useState } from "react";
import { toIsoDate } from "../../format";
import { FormDialog, IconButton, SelectField, TextField } from "../../ui";
import { canSaveDraft, type DocDraft, type DocRow, draftDateProblem, type ShelfRow } from "./model";

export interface DocDialogProps {
  /** The document being edited; null adds one. */
  editing: DocRow | null;
  folders: ShelfRow[];
  groups: ShelfRow[];
  /** What a new document starts with: the active folder and group filters. */
  folderFilter: string;
  groupFilter: string;
  today: Date;
  error: string;
  onSave: (draft: DocDraft) => Promise<boolean>;
  onClose: () => void;
}

function startDraft(props: DocDialogProps): DocDraft {
  const { editing } = props;
  if (editing) {
    return {
      title: editing.title,
      folder: editing.folder,
      reference: editing.reference,
      created: editing.created,
      expires: editing.expires,
      groups: [...editing.groups],
      file: null,
    };
  }
  return {
    title: "",
    folder: props.folderFilter || props.folders[0]?.name || "",
    reference: "",
    created: "",
    expires: "",
    groups: props.groupFilter ? [props.groupFilter] : [],
    file: null,
  };
}

export function DocDialog(props: DocDialogProps) {
  const { editing, folders, groups } = props;
  const [draft, setDraft] = useState<DocDraft>(() => startDraft(props));
  const [busy, setBusy] = useState(false);
  const set = (change: Partial<DocDraft>) => setDraft((d) => ({ ...d, ...change }));
  const dateProblem = draftDateProblem(draft);
  const otherGroups = groups.filter((g) => !draft.groups.includes(g.name));
  const fileLabel =
    editing && editing.fileName ? `Replace ${editing.fileName} (optional)` : "Attachment (PDF or image)";

  const save = async () => {
    setBusy(true);
    const ok = await props.onSave(draft);
    setBusy(false);
    if (ok) props.onClose();
  };

  return (
    <FormDialog
      title={editing ? "Edit document" : "Add document"}
      submitLabel={editing ? "Save changes" : "Add to vault"}
      canSubmit={canSaveDraft(draft, editing !== null)}
      onSubmit={() => void save()}
      onClose={props.onClose}
      error={props.error}
      busy={busy}
      width={520}
    >
      <label className="ui-field">
        <span className="ui-field-label">{fileLabel}</span>
        <input
          className="ui-input"
          type="file"
          accept="application/pdf,image/*"
          onChange={(event) => set({ file: event.target.files?.[0] ?? null })}
        />
      </label>
      <TextField
        label="Title"
        value={draft.title}
        placeholder="e.g. Car insurance"
        onChange={(title) => set({ title })}
      />
      <SelectField
        label="Folder"
        value={draft.folder}
        placeholder={folders.length ? undefined : "No folders yet"}
        options={folders.map((f) => ({ value: f.name, label: f.name }))}
        onChange={(folder) => set({ folder })}
      />
      <TextField label="Number (optional)" value={draft.reference} onChange={(reference) => set({ reference })} />
      <div className="vault-dates">
        <TextField
          label="Creation date (optional)"
          type="date"
          max={toIsoDate(props.today)}
          value={draft.created}
          onChange={(created) => set({ created })}
        />
        <TextField
          label="Valid until (optional)"
          type="date"
          value={draft.expires}
          error={dateProblem || undefined}
          onChange={(expires) => set({ expires })}
        />
      </div>
      <div className="ui-field">
        <span className="ui-field-label" id="vault-groups-label">
          Groups (optional)
        </span>
        {draft.groups.length > 0 && (
          <div className="vault-tags" aria-labelledby="vault-groups-label">
            {draft.groups.map((name) => (
              <span key={name} className="vault-tag vault-tag-removable">
                {name}
                <IconButton
                  label={`Remove ${name}`}
                  icon={<X size={12} />}
                  onClick={() => set({ groups: draft.groups.filter((g) => g !== name) })}
                />
              </span>
            ))}
          </div>
        )}
        {otherGroups.length > 0 && (
          <select
            className="ui-select"
            aria-label={draft.groups.length ? "Add another group" : "Add a group"}
            value=""
            onChange={(event) => {
              const name = event.target.value;
              if (name) set({ groups: [...draft.groups, name] });
            }}
          >
            <option value="">{draft.groups.length ? "Add another group" : "Add a group"}</option>
            {otherGroups.map((g) => (
              <option key={g.id} value={g.name}>
                {g.name}
              </option>
            ))}
          </select>
        )}
      </div>
    </FormDialog>
  );
}
