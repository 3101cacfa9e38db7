import { Lock, Trash2 } from "lucide-react";
import { type FormEvent, useCallback, useEffect, useId, useRef, useState } from "react";
import { errorText } from "../../format";
import { DeletePdfPassword, ListPdfPasswords, SavePdfPassword } from "../../core/methods";
import type { PdfPassword } from "../../core/types";
import { localeDate } from "../../format";
import { Button } from "../../ui/Button";
import { IconButton } from "../../ui/IconButton";
import { RowActions } from "./RowActions";
import "./settings.css";

// The profile's saved PDF passwords: listed by label only (the core never hands them back
// here), added through a small inline form and deleted after a second click.
export function PdfPasswordsPanel({ profile }: { profile: string }) {
  const headingId = useId();
  const [passwords, setPasswords] = useState<PdfPassword[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);
  const [name, setName] = useState("");
  const [password, setPassword] = useState("");
  const [saving, setSaving] = useState(false);
  const [confirmingId, setConfirmingId] = useState<string | null>(null);
  const [deletingId, setDeletingId] = useState<string | null>(null);
  const panel = useRef<HTMLElement>(null);
  // Answers that arrive after the profile changed belong to the old profile and are dropped.
  const generation = useRef(0);

  const reload = useCallback(async (forProfile: string) => {
    const ticket = generation.current;
    setLoading(true);
    try {
      const list = (await ListPdfPasswords(forProfile)) ?? [];
      if (ticket === generation.current) setPasswords(list);
    } catch (err) {
      if (ticket === generation.current) setError(errorText(err));
    } finally {
      if (ticket === generation.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    generation.current++;
    setPasswords([]);
    setError(null);
    setConfirmingId(null);
    // A password typed for one profile must not end up saved under the next one.
    setAdding(false);
    setPassword("");
    if (profile) void reload(profile);
    else setLoading(false);
  }, [profile, reload]);

  const canSave = name.trim() !== "" && password !== "" && !saving && profile !== "";

  async function save(event: FormEvent) {
    event.preventDefault();
    if (!canSave) return;
    const ticket = generation.current;
    setSaving(true);
    setError(null);
    try {
      await SavePdfPassword(profile, name.trim(), password);
      if (ticket !== generation.current) return;
      setName("");
      setPassword("");
      setAdding(false);
      await reload(profile);
    } catch (err) {
      // The form stays open with what was typed, so a clashing name can be changed.
      if (ticket === generation.current) setError(errorText(err));
    } finally {
      setSaving(false);
    }
  }

  function cancel() {
    setPassword("");
    setAdding(false);
  }

  async function remove(id: string) {
    const ticket = generation.current;
    setDeletingId(id);
    setError(null);
    try {
      await DeletePdfPassword(profile, id);
      if (ticket !== generation.current) return;
      await reload(profile);
      // The row and the button that had focus are gone; the panel keeps it inside the dialog.
      setConfirmingId(null);
      panel.current?.focus();
    } catch (err) {
      if (ticket === generation.current) setError(errorText(err));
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
          <Button kind="secondary" onClick={() => setAdding(true)} disabled={!profile}>
            Add password
          </Button>
        </div>
      )}

      {error !== null && (
        <p className="set-error" role="alert">
          {error}
        </p>
      )}
    </section>
  );
}
