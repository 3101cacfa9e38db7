import { Check } from "lucide-react";
import { useState } from "react";
import { errorText } from "../format";
import type { Profile } from "../core/types";
import { avatarLetter } from "../ui/avatarLetter";
import { Button } from "../ui/Button";
import { FormDialog } from "../ui/FormDialog";
import type { ProfileDraft } from "./useProfiles";

export const LOGO_COLOURS = ["#ef4444", "#f97316", "#f59e0b", "#10b981", "#06b6d4", "#3b82f6", "#6366f1", "#ec4899"];

interface ProfileDialogProps {
  /** The profile being edited; absent when adding one. */
  editing?: Profile | undefined;
  onSubmit: (draft: ProfileDraft) => Promise<void>;
  /** Edit mode only: asks for the delete confirmation. */
  onDelete?: (profile: Profile) => void;
  onClose: () => void;
}

export function ProfileDialog({ editing, onSubmit, onDelete, onClose }: ProfileDialogProps) {
  const [name, setName] = useState(editing?.name ?? "");
  const [color, setColor] = useState(editing ? editing.color : LOGO_COLOURS[0]!);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState("");

  const canSubmit = name.trim() !== "" && !saving;
  const submit = async () => {
    if (!canSubmit) return;
    setSaving(true);
    setError("");
    try {
      await onSubmit({ name, color });
      onClose();
    } catch (err) {
      setError(errorText(err));
      setSaving(false);
    }
  };

  const submitLabel = saving ? "Saving…" : editing ? "Save" : "Add";
  return (
    <FormDialog
      title={editing ? "Edit Profile" : "Add Profile"}
      submitLabel={submitLabel}
      canSubmit={canSubmit}
      onSubmit={() => void submit()}
      onClose={onClose}
      error={error}
      busy={saving}
      extraActions={
        editing && onDelete ? (
          <Button kind="danger" onClick={() => onDelete(editing)} disabled={saving}>
            Delete
          </Button>
        ) : undefined
      }
    >
      <div className="shell-profile-form">
        <span
          className="shell-avatar-preview"
          aria-hidden="true"
          style={{ background: color || "var(--accent-solid)" }}
        >
          {avatarLetter(name)}
        </span>
        <label className="shell-field">
          <span>Name</span>
          <input
            value={name}
            onChange={(event) => setName(event.target.value)}
            placeholder="e.g. Primary Account"
            autoFocus
          />
        </label>
        <fieldset className="shell-field shell-swatches">
          <legend>Logo Color</legend>
          {LOGO_COLOURS.map((swatch) => (
            <button
              key={swatch}
              type="button"
              className={`shell-swatch${swatch === color ? " is-chosen" : ""}`}
              style={{ background: swatch }}
              aria-label={`Colour ${swatch}`}
              aria-pressed={swatch === color}
              onClick={() => setColor(swatch)}
            >
              {swatch === color && <Check size={14} aria-hidden="true" />}
            </button>
          ))}
        </fieldset>
      </div>
    </FormDialog>
  );
}
