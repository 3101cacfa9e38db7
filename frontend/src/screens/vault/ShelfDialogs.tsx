// The small dialogs of the vault: a new folder or group, a shelf to move or group documents
// into, and the documents to add to a group.
import { useState } from "react";
import { FormDialog, SelectField, TextField } from "../../ui";
import { canCreateShelf, type DocRow, type ShelfRow, shelfNameProblem } from "./model";

async function closeOnSuccess(work: Promise<boolean>, setBusy: (busy: boolean) => void, onClose: () => void) {
  setBusy(true);
  const ok = await work;
  setBusy(false);
  if (ok) onClose();
}

export function NewShelfDialog(props: {
  kind: "folder" | "group";
  existing: ShelfRow[];
  error: string;
  onCreate: (name: string) => Promise<boolean>;
  onClose: () => void;
}) {
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const folder = props.kind === "folder";
  return (
    <FormDialog
      title={folder ? "New folder" : "New group"}
      submitLabel="Create"
      canSubmit={canCreateShelf(name, props.existing)}
      onSubmit={() => void closeOnSuccess(props.onCreate(name), setBusy, props.onClose)}
      onClose={props.onClose}
      error={props.error}
      busy={busy}
      width={420}
    >
      <TextField
        label={folder ? "Folder name" : "Group name"}
        value={name}
        autoFocus
        error={shelfNameProblem(name, props.existing) || undefined}
        onChange={setName}
      />
    </FormDialog>
  );
}

/** Moving the chosen documents to a folder, or adding them to or taking them out of a group. */
export function ChooseShelfDialog(props: {
  title: string;
  label: string;
  submitLabel: string;
  choices: string[];
  error: string;
  onChoose: (name: string) => Promise<boolean>;
  onClose: () => void;
}) {
  const [choice, setChoice] = useState("");
  const [busy, setBusy] = useState(false);
  return (
    <FormDialog
      title={props.title}
      submitLabel={props.submitLabel}
      canSubmit={choice !== ""}
      onSubmit={() => void closeOnSuccess(props.onChoose(choice), setBusy, props.onClose)}
      onClose={props.onClose}
      error={props.error}
      busy={busy}
      width={420}
    >
      <SelectField
        label={props.label}
        value={choice}
        placeholder={props.label === "Which group" ? "Choose a group" : props.label}
        options={props.choices.map((name) => ({ value: name, label: name }))}
        onChange={setChoice}
      />
    </FormDialog>
  );
}

export function AddDocumentsDialog(props: {
  group: string;
  docs: DocRow[];
  error: string;
  onAdd: (ids: string[]) => Promise<boolean>;
  onClose: () => void;
}) {
  const candidates = props.docs.filter((d) => !d.groups.includes(props.group));
  const [chosen, setChosen] = useState<ReadonlySet<string>>(new Set());
  const [busy, setBusy] = useState(false);
  const toggle = (id: string) =>
    setChosen((old) => {
      const next = new Set(old);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  return (
    <FormDialog
      title={`Add documents to ${props.group}`}
      submitLabel={chosen.size ? `Add ${chosen.size}` : "Add"}
      canSubmit={chosen.size > 0}
      onSubmit={() => void closeOnSuccess(props.onAdd([...chosen]), setBusy, props.onClose)}
      onClose={props.onClose}
      error={props.error}
      busy={busy}
      width={480}
    >
      {candidates.length === 0 ? (
        <p className="vault-muted">Every document is already in this group.</p>
      ) : (
        <ul className="vault-checklist">
          {candidates.map((doc) => (
            <li key={doc.id}>
              <label>
                <input type="checkbox" checked={chosen.has(doc.id)} onChange={() => toggle(doc.id)} />
                <span className="vault-doc-title">{doc.title}</span>
                <span className="vault-muted">{doc.folder}</span>
              </label>
            </li>
          ))}
        </ul>
      )}
    </FormDialog>
  );
}
