import { ConfirmDialog } from "../ui/ConfirmDialog";

interface DeleteProfileDialogProps {
  name: string;
  onConfirm: (name: string) => Promise<void>;
  onClose: () => void;
}

// Stays open while the profile is deleted; a refusal (the only profile) shows the core's text.
export function DeleteProfileDialog({ name, onConfirm, onClose }: DeleteProfileDialogProps) {
  return (
    <ConfirmDialog
      title="Delete Profile"
      confirmLabel="Delete"
      workingLabel="Deleting…"
      onConfirm={() => onConfirm(name)}
      onClose={onClose}
    >
      <p>
        Are you sure you want to delete <strong>{name}</strong>? All of its data will be permanently removed. This can't
        be undone.
      </p>
    </ConfirmDialog>
  );
}
