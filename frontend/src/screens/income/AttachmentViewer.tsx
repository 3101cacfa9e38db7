// An entry's file shown inside the program: a PDF in a document frame, anything else as an image.
import { useEffect, useState } from "react";
import { Dialog } from "../../ui";
import { attachmentType } from "./model";

export function AttachmentViewer({ name, bytes, onClose }: { name: string; bytes: Uint8Array; onClose: () => void }) {
  const type = attachmentType(name);
  const [url, setUrl] = useState("");
  useEffect(() => {
    const made = URL.createObjectURL(new Blob([bytes.slice()], { type }));
    setUrl(made);
    return () => URL.revokeObjectURL(made);
  }, [bytes, type]);
  return (
    <Dialog title={name} onClose={onClose} width={900}>
      <div className="inc-viewer">
        {url !== "" && (type === "application/pdf" ? <iframe title={name} src={url} /> : <img src={url} alt={name} />)}
      </div>
    </Dialog>
  );
}
