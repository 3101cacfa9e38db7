// An entry's file shown inside the program, in a dialog titled with its name.
import { AttachmentPreview, Button, Dialog } from "../../ui";

export function AttachmentViewer({
  name,
  bytes,
  onDownload,
  onClose,
}: {
  name: string;
  bytes: Uint8Array | null;
  onDownload: () => void;
  onClose: () => void;
}) {
  return (
    <Dialog
      title={name}
      onClose={onClose}
      width={860}
      footer={
        <>
          <Button onClick={onDownload}>Download</Button>
          <Button kind="primary" onClick={onClose}>
            Close
          </Button>
        </>
      }
    >
      <AttachmentPreview fileName={name} bytes={bytes} />
    </Dialog>
  );
}
