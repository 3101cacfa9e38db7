import { useState } from "react";
import { FormDialog, type RecencyChoice, RecencyPicker } from "../../../ui";

interface PickGroupDialogProps {
  title: string;
  pickerLabel: string;
  placeholder: string;
  submitLabel: string;
  choices: readonly RecencyChoice[];
  busy: boolean;
  onSubmit: (name: string) => void;
  onClose: () => void;
}

// Asks which group: for adding the selection to one, or for taking it out of one of its own.
export function PickGroupDialog({
  title,
  pickerLabel,
  placeholder,
  submitLabel,
  choices,
  busy,
  onSubmit,
  onClose,
}: PickGroupDialogProps) {
  const [name, setName] = useState("");
  return (
    <FormDialog
      title={title}
      submitLabel={submitLabel}
      canSubmit={name !== ""}
      busy={busy}
      onSubmit={() => onSubmit(name)}
      onClose={onClose}
    >
      <div className="exp-field">
        <span>{pickerLabel}</span>
        {/* The "none" entry stands in as the placeholder until a group is picked. */}
        <RecencyPicker label={pickerLabel} choices={choices} value={name} emptyLabel={placeholder} onChange={setName} />
      </div>
    </FormDialog>
  );
}
