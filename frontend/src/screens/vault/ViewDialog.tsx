import { useEffect, useState } from "react";
import { longDate } from "../../format";
import { AttachmentPreview, Button, Dialog } from "../../ui";
import { type DocRow, maskedNumber } from "./model";

export interface ViewDialogProps {
  row: DocRow;
  readFile: (row: DocRow) => Promise<Uint8Array>;
  onDownload: (row: DocRow) => void;
  onClose: () => void;
}

/** A document's details and its file, shown inside the program. */
export function ViewDialog({ row, readFile, onDownload, onClose }: ViewDialogProps) {
  const [bytes, setBytes] = useState<Uint8Array | null>(null);
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    if (!row.filePath) return;
    let current = true;
    readFile(row).then(
      (read) => current && setBytes(read),
      (err: unknown) => {
        console.error("Failed to read attachment:", err);
        if (current) setFailed(true);
      },
    );
    return () => {
      current = false;
    };
  }, [row, readFile]);

  const details: [string, string][] = [
    ["Folder", row.folder],
    ["Groups", row.groups.length ? row.groups.join(", ") : "—"],
    ["Number", maskedNumber(row.reference)],
    ["Created", row.created ? longDate(row.created) : "—"],
    ["Valid until", row.expires ? longDate(row.expires) : "No expiry"],
    ["Attachment", row.fileName || "—"],
  ];
  return (
    <Dialog
      title={row.title}
      onClose={onClose}
      width={800}
      footer={
        <>
          {row.filePath && <Button onClick={() => onDownload(row)}>Download</Button>}
          <Button kind="primary" onClick={onClose}>
            Close
          </Button>
        </>
      }
    >
      <dl className="vault-details">
        {details.map(([term, value]) => (
          <div key={term}>
            <dt>{term}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      {!row.filePath || failed ? (
        <p className="vault-muted">No attachment to preview.</p>
      ) : (
        <AttachmentPreview fileName={row.fileName} bytes={bytes} />
      )}
    </Dialog>
  );
}
