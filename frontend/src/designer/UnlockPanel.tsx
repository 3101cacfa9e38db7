import { Lock } from "lucide-react";
import { useEffect, useId, useRef, useState } from "react";
import { errorText } from "../format";
import type { PdfPasswordSource, SavedPasswordEntry } from "../import/passwords";
import { Button } from "../ui/Button";
import { Notice } from "../ui/Notice";
import { canUnlock, notSavedMessage, WRONG_SAVED_PASSWORD, WRONG_TYPED_PASSWORD } from "./unlockMessages";
import "./unlock.css";

export interface UnlockPanelProps {
  /** The current profile's saved passwords. */
  passwords: PdfPasswordSource;
  /** The panel opens after a password that did not fit. */
  wrongPassword?: boolean;
  /** What a remembered password is called unless the user says otherwise. */
  defaultName: string;
  /** Says which file is locked, e.g. "statement.pdf is locked." */
  hint: string;
  /**
   * Opens the document with the password; answers whether it worked. On success (or on a failure
   * that is not the password's) the caller carries on and closes the panel.
   */
  onUnlock: (password: string) => Promise<boolean>;
  /** A message left after the caller closed the panel (a password that opened the file but was not saved). */
  onLateMessage?: (message: string) => void;
}

// Asks for a locked PDF's password, or one of the profile's saved ones, and can remember a
// typed one for the profile.
export function UnlockPanel({
  passwords,
  wrongPassword = false,
  defaultName,
  hint,
  onUnlock,
  onLateMessage,
}: UnlockPanelProps) {
  const headingId = useId();
  const [saved, setSaved] = useState<SavedPasswordEntry[]>([]);
  const [savedId, setSavedId] = useState("");
  const [typed, setTyped] = useState("");
  const [remember, setRemember] = useState(false);
  const [name, setName] = useState(defaultName);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState(wrongPassword ? WRONG_TYPED_PASSWORD : "");
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    passwords.list().then(
      (list) => mounted.current && setSaved(list ?? []),
      // Without the list the user can still type the password.
      () => mounted.current && setSaved([]),
    );
    return () => {
      mounted.current = false;
    };
  }, [passwords]);

  const allowed = canUnlock({ savedId, typed, remember, name, busy });

  const unlock = async () => {
    if (!allowed) return;
    setBusy(true);
    setMessage("");
    const usingSaved = savedId !== "";
    try {
      const password = usingSaved ? await passwords.use(savedId) : typed;
      const worked = await onUnlock(password);
      if (!worked) {
        if (!mounted.current) return;
        setMessage(usingSaved ? WRONG_SAVED_PASSWORD : WRONG_TYPED_PASSWORD);
        return;
      }
      if (!usingSaved && remember) {
        try {
          await passwords.save(name, password);
        } catch (err) {
          const text = notSavedMessage(errorText(err));
          if (mounted.current) setMessage(text);
          else onLateMessage?.(text);
        }
      }
      if (mounted.current && !usingSaved) setTyped("");
    } catch (err) {
      if (mounted.current) setMessage(errorText(err));
    } finally {
      if (mounted.current) setBusy(false);
    }
  };

  return (
    <section className="unl-panel" aria-labelledby={headingId}>
      <h3 id={headingId} className="unl-heading">
        <Lock size={16} aria-hidden="true" /> This PDF is password-protected
      </h3>
      <p className="unl-hint">{hint}</p>
      <form
        className="unl-form"
        onSubmit={(event) => {
          event.preventDefault();
          void unlock();
        }}
      >
        {saved.length > 0 && (
          <label className="unl-field">
            Password to use
            <select value={savedId} onChange={(event) => setSavedId(event.target.value)}>
              <option value="">Type a password…</option>
              {saved.map((entry) => (
                <option key={entry.id} value={entry.id}>
                  Saved: {entry.label}
                </option>
              ))}
            </select>
          </label>
        )}
        {savedId === "" && (
          <>
            <input
              className="unl-input"
              type="password"
              aria-label="PDF password"
              placeholder="PDF password"
              autoComplete="off"
              autoFocus
              value={typed}
              onChange={(event) => setTyped(event.target.value)}
            />
            <label className="unl-check">
              <input type="checkbox" checked={remember} onChange={(event) => setRemember(event.target.checked)} />
              Remember for this profile (stored encrypted, never shown)
            </label>
            {remember && (
              <label className="unl-field">
                Name for the saved password
                <input className="unl-input" value={name} onChange={(event) => setName(event.target.value)} />
              </label>
            )}
          </>
        )}
        <div className="unl-actions">
          <Button kind="primary" type="submit" disabled={!allowed}>
            {busy ? "Unlocking…" : "Unlock"}
          </Button>
        </div>
      </form>
      {message && <Notice quiet>{message}</Notice>}
    </section>
  );
}
