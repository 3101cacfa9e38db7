import { useState } from "react";
import { errorText } from "../../format";
import type { ExpenseGroup } from "../../core/expense";
import { FormDialog } from "../../ui";
import { findGroup } from "./choosers";

interface NewGroupDialogProps {
  groups: readonly ExpenseGroup[];
  onCreate: (name: string) => Promise<void>;
  onClose: () => void;
}

export function NewGroupDialog({ groups, onCreate, onClose }: NewGroupDialogProps) {
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  // The core refuses a name that differs only in letter case; saying so before asking is kinder.
  const taken = name.trim() !== "" && findGroup(groups, name) !== undefined;

  const submit = async () => {
    setBusy(true);
    setError("");
    try {
      await onCreate(name.trim());
    } catch (err) {
      setError(`Could not create that group. ${errorText(err)}`);
      setBusy(false);
    }
  };

  return (
    <FormDialog
      title="New group"
      submitLabel="Create"
      canSubmit={name.trim() !== "" && !taken}
      busy={busy}
      error={error || (taken ? "That name is already used." : undefined)}
      onSubmit={() => void submit()}
      onClose={onClose}
      width={440}
    >
      <label className="exp-field">
        <span>Group name</span>
        <input value={name} onChange={(e) => setName(e.target.value)} />
      </label>
    </FormDialog>
  );
}
