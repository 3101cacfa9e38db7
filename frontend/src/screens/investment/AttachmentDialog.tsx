import { useEffect, useState } from "react";
import { fileNameOf } from "../../format";
import { AttachmentPreview, Button, Dialog, Notice } from "../../ui";
import type { Holding } from "./model";

export interface AttachmentDialogProps {
  holding: Holding;
  readFile: (path: string) => Promise<Uint8Array>;
  onDownload: (holding: Holding) => void;
  onClose: () => void;
}

/** A holding's proof file, shown inside the program. */
export function AttachmentDialog({ holding, readFile, onDownload, onClose }: AttachmentDialogProps) {
  const path = holding.attachment ?? "";
  const fileName = fileNameOf(path) || "attachment";
  const [bytes, setBytes] = useState<Uint8Array | null>(null);
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    let current = true;
    readFile(path).then(
      (read) => current && setBytes(read),
      () => current && setFailed(true),
    );
    return () => {
      current = false;
    };
  }, [path, readFile]);

  return (
    <Dialog
      title={holding.name}
      onClose={onClose}
      width={800}
      footer={
        <>
          <Button onClick={() => onDownload(holding)}>Download</Button>
          <Button kind="primary" onClick={onClose}>
            Close
          </Button>
        </>
      }
    >
      {failed ? <Notice>Could not open {fileName}.</Notice> : <AttachmentPreview fileName={fileName} bytes={bytes} />}
    </Dialog>
  );
}
