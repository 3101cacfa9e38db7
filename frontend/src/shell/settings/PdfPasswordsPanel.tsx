import { Lock, Trash2 } from "lucide-react";
import { type FormEvent, useId, useRef, useState } from "react";
import { errorText, localeDate } from "../../format";
import { Button } from "../../ui/Button";
import { IconButton } from "../../ui/IconButton";
import { Notice } from "../../ui/Notice";
import { RowActions } from "./RowActions";
import type { SavedPasswords } from "./usePdfPasswords";
import "./settings.css";

// The profile's saved PDF passwords: listed by label only, added through a small inline form
// and deleted after a second click. The settings dialog gives each profile a panel of its own,
// so a password typed for one profile never ends up saved under the next one.
export function PdfPasswordsPanel({ saved }: { saved: SavedPasswords }) {
  const headingId = useId();
  const passwords = saved.list;
  const loading = saved.loading;
  const [failure, setFailure] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);
  const [name, setName] = useState("");
  const [password, setPassword] = useState("");
  const [saving, setSaving] = useState(false);
  const [confirmingId, setConfirmingId] = useState<string | null>(null);
  const [deletingId, setDeletingId] = useState<string | null>(null);
  const panel = useRef<HTMLElement>(null);
  const error = failure ?? (saved.error === "" ? null : saved.error);

  const canSave = name.trim() !== "" && password !== "" && !saving;

  async function save(event: FormEvent) {
    event.preventDefault();
    if (!canSave) return;
    setSaving(true);
    setFailure(null);
    try {
      await saved.save(name.trim(), password);
      setName("");
      setPassword("");
      setAdding(false);
    } catch (err) {
      // The form stays open with what was typed, so a clashing name can be changed.
      setFailure(errorText(err));
    } finally {
      setSaving(false);
    }
  }

  function cancel() {
    setPassword("");
    setAdding(false);
  }

  async function remove(id: string) {
    setDeletingId(id);
    setFailure(null);
    try {
      await saved.remove(id);
      // The row and the button that had focus are gone; the panel keeps it inside the dialog.
      setConfirmingId(null);
      panel.current?.focus();
    } catch (err) {
      setFailure(errorText(err));
    } finally {
      setDeletingId(null);
    }
  }

  return (
    <section className="set-panel" aria-labelledby={headingId} ref={panel} tabIndex={-1}>
      <h3 id={headingId} className="set-heading">
        Saved PDF passwords
      </h3>
      <p className="set-note">
        For this profile. Tried automatically when a locked PDF is opened; stored encrypted and never shown.
      </p>

      <ul className="set-list" aria-labelledby={headingId} aria-busy={loading}>
        {passwords.map((entry) => (
          <li key={entry.id} className="set-row">
            <span className="set-row-icon" aria-hidden="true">
              <Lock size={16} />
            </span>
            <span className="set-row-text">
              <span className="set-row-name">{entry.label}</span>
              <span className="set-row-meta">
                {entry.lastUsedAt ? `Last used ${localeDate(entry.lastUsedAt)}` : "Never used"}
              </span>
            </span>
            <RowActions
              confirming={confirmingId === entry.id}
              deleting={deletingId === entry.id}
              onDelete={() => void remove(entry.id)}
              onKeep={() => setConfirmingId(null)}
            >
              <IconButton label="Delete" icon={<Trash2 size={16} />} onClick={() => setConfirmingId(entry.id)} />
            </RowActions>
          </li>
        ))}
        {passwords.length === 0 && !loading && <li className="set-empty">No saved passwords.</li>}
      </ul>

      {adding ? (
        <form className="set-form" onSubmit={(event) => void save(event)}>
          <input
            className="set-input"
            aria-label="Name"
            placeholder="Name, e.g. Bank statements"
            value={name}
            onChange={(event) => setName(event.target.value)}
            autoFocus
          />
          <input
            className="set-input"
            type="password"
            aria-label="Password"
            placeholder="Password"
            autoComplete="new-password"
            spellCheck={false}
            value={password}
            onChange={(event) => setPassword(event.target.value)}
          />
          <div className="set-form-actions">
            <Button kind="primary" type="submit" disabled={!canSave}>
              {saving ? "Saving…" : "Save"}
            </Button>
            <Button kind="secondary" type="button" onClick={cancel}>
              Cancel
            </Button>
          </div>
        </form>
      ) : (
        <div className="set-actions">
          <Button kind="secondary" onClick={() => setAdding(true)}>
            Add password
          </Button>
        </div>
      )}

      {error !== null && <Notice quiet>{error}</Notice>}
    </section>
  );
}
