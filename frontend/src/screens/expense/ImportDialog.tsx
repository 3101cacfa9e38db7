import { Upload } from "lucide-react";
import { Button, Dialog } from "../../ui";

interface ImportDialogProps {
  onClose: () => void;
}

// Reading expense files (spreadsheets, CSV, JSON, XML) comes in a later step; until then the
// button and the quick action open this, so nobody waits for an import that cannot happen.
export function ImportDialog({ onClose }: ImportDialogProps) {
  return (
    <Dialog title="Import expenses" onClose={onClose} width={480} footer={<Button onClick={onClose}>Close</Button>}>
      <div className="exp-import-soon">
        <Upload size={24} aria-hidden="true" />
        <p>Importing expenses from files is not built yet.</p>
        <p className="exp-muted">For now, add expenses one at a time with “Add Expense”.</p>
      </div>
    </Dialog>
  );
}
