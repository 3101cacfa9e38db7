// "Add Income Stream" / "Edit Income Stream": a name, how the money arrives, and whether it is
// taxed. Editing also offers deleting the stream with everything recorded against it.
import { useState } from "react";
import type { IncomeStream } from "../../core/income";
import { Button, ConfirmDialog, FormDialog, SelectField, TextField } from "../../ui";
import { ChoiceField } from "./ChoiceField";
import { NEW_STREAM, type Source, type StreamValues, streamValues, type Tax } from "./form";
import { BANKS } from "./model";

export interface StreamDialogProps {
  editing: IncomeStream | null;
  onSave: (values: StreamValues, editing: IncomeStream | null) => Promise<unknown>;
  onDelete: (stream: IncomeStream) => Promise<unknown>;
  onClose: () => void;
}

export const SOURCE_CHOICES = [
  { value: "account" as Source, label: "Account" },
  { value: "cash" as Source, label: "Cash" },
];
export const TAX_CHOICES = [
  { value: "taxed" as Tax, label: "Taxed" },
  { value: "non_taxed" as Tax, label: "Non-Taxed" },
];
export const BANK_CHOICES = BANKS.map((bank) => ({ value: bank, label: bank }));

export function StreamDialog({ editing, onSave, onDelete, onClose }: StreamDialogProps) {
  const [values, setValues] = useState<StreamValues>(() => (editing ? streamValues(editing) : NEW_STREAM));
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [confirming, setConfirming] = useState(false);

  const save = async () => {
    setBusy(true);
    setError("");
    try {
      await onSave(values, editing);
      onClose();
    } catch (err) {
      console.error(editing ? "Failed to update income stream:" : "Failed to create income stream:", err);
      setError(
        editing ? "Could not update that stream — try again." : "Could not create that stream — try a different name.",
      );
      setBusy(false);
    }
  };

  const remove = async () => {
    if (!editing) return;
    try {
      await onDelete(editing);
    } catch (err) {
      console.error("Failed to delete income stream:", err);
      throw new Error("Could not delete that stream — try again.");
    }
    onClose();
  };

  return (
    <>
      <FormDialog
        title={editing ? "Edit Income Stream" : "Add Income Stream"}
        submitLabel={busy ? (editing ? "Saving…" : "Adding…") : editing ? "Save Changes" : "Add Stream"}
        canSubmit={values.name.trim() !== ""}
        busy={busy}
        error={error}
        onSubmit={() => void save()}
        onClose={onClose}
        extraActions={
          editing ? (
            <Button kind="danger" onClick={() => setConfirming(true)}>
              Delete
            </Button>
          ) : undefined
        }
        width={460}
      >
        <TextField
          label="Income Stream Name"
          value={values.name}
          placeholder="e.g. Salary, Freelance"
          onChange={(name) => setValues({ ...values, name })}
          autoFocus
        />
        <ChoiceField
          label="Source Type"
          options={SOURCE_CHOICES}
          value={values.source}
          onChange={(source) => setValues({ ...values, source, bank: source === "cash" ? "None" : values.bank })}
        />
        {values.source === "account" && (
          <SelectField
            label="Bank"
            value={values.bank}
            options={BANK_CHOICES}
            onChange={(bank) => setValues({ ...values, bank })}
          />
        )}
        <ChoiceField
          label="Tax Status"
          options={TAX_CHOICES}
          value={values.tax}
          onChange={(tax) => setValues({ ...values, tax })}
        />
      </FormDialog>
      {confirming && editing && (
        <ConfirmDialog
          title="Delete Income Stream"
          confirmLabel="Delete"
          workingLabel="Deleting…"
          onConfirm={remove}
          onClose={() => setConfirming(false)}
        >
          Are you sure you want to delete {editing.name}? Every income entry and attachment recorded against it will be
          permanently removed. This can't be undone.
        </ConfirmDialog>
      )}
    </>
  );
}
