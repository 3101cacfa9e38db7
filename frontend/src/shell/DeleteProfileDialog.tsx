import { useState } from "react";
import { errorText } from "../format";
import { Button } from "../ui/Button";
import { Dialog } from "../ui/Dialog";

interface DeleteProfileDialogProps {
  name: string;
  onConfirm: (name: string) => Promise<void>;
  onClose: () => void;
}

export function DeleteProfileDialog({ name, onConfirm, onClose }: DeleteProfileDialogProps) {
  const [deleting, setDeleting] = useState(false);
  const [error, setError] = useState("");

  const confirm = async () => {
    setDeleting(true);
    setError("");
    try {
      await onConfirm(name);
      onClose();
    } catch (err) {
      setError(errorText(err));
      setDeleting(false);
    }
  };

  return (
    <Dialog
      title="Delete Profile"
      onClose={onClose}
      footer={
        <>
          <Button onClick={onClose}>Cancel</Button>
          <Button kind="danger" onClick={() => void confirm()} disabled={deleting}>
            {deleting ? "Deleting…" : "Delete"}
          </Button>
        </>
      }
    >
      <p className="shell-confirm-text">
        Are you sure you want to delete <strong>{name}</strong>? All of its data will be permanently removed. This can't be
        undone.
      </p>
      {error && (
        <p className="shell-dialog-error" role="alert">
          {error}
        </p>
      )}
    </Dialog>
  );
}
