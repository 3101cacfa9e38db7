import { useEffect, useRef, useState } from "react";
import { contentTypeOf, fileViewOf } from "../format";
import { Notice } from "./Notice";
import { drawPdfPages } from "./pdfPages";
import "./attachmentPreview.css";

export interface AttachmentPreviewProps {
  fileName: string;
  /** The file's bytes; null while they are being read. */
  bytes: Uint8Array | null;
}

/**
 * A stored file shown inside the program and nowhere else: a picture (an SVG too) as an image,
 * which runs no script; a PDF drawn page by page with its scripts and forms left off; any other
 * file only named, to be downloaded.
 */
export function AttachmentPreview({ fileName, bytes }: AttachmentPreviewProps) {
  const view = fileViewOf(fileName);
  if (bytes === null)
    return (
      <p className="ui-attachment-wait" role="status">
        Opening {fileName}…
      </p>
    );
  if (view === "image") return <ImagePreview fileName={fileName} bytes={bytes} />;
  if (view === "pdf") return <PdfPreview fileName={fileName} bytes={bytes} />;
  return <Notice tone="info">{fileName} can't be shown here. Download it to open it.</Notice>;
}

function ImagePreview({ fileName, bytes }: { fileName: string; bytes: Uint8Array }) {
  const [url, setUrl] = useState<string | null>(null);
  useEffect(() => {
    const made = URL.createObjectURL(new Blob([bytes.slice()], { type: contentTypeOf(fileName) }));
    setUrl(made);
    return () => URL.revokeObjectURL(made);
  }, [bytes, fileName]);
  return url ? <img className="ui-attachment-image" src={url} alt={fileName} /> : null;
}

function PdfPreview({ fileName, bytes }: { fileName: string; bytes: Uint8Array }) {
  const pages = useRef<HTMLDivElement>(null);
  const [state, setState] = useState<"drawing" | "done" | "failed">("drawing");
  useEffect(() => {
    const holder = pages.current;
    if (!holder) return;
    const stop = new AbortController();
    holder.replaceChildren();
    setState("drawing");
    drawPdfPages(bytes, (canvas) => holder.append(canvas), stop.signal).then(
      () => setState("done"),
      (err: unknown) => {
        if (stop.signal.aborted) return;
        console.error("Failed to show PDF:", err);
        setState("failed");
      },
    );
    return () => stop.abort();
  }, [bytes]);
  return (
    <div className="ui-attachment-pdf">
      {state === "drawing" && (
        <p className="ui-attachment-wait" role="status">
          Opening {fileName}…
        </p>
      )}
      {state === "failed" && (
        <Notice tone="info">
          {fileName} can't be shown here (it may be locked or damaged). Download it to open it.
        </Notice>
      )}
      <div ref={pages} className="ui-attachment-pages" aria-label={fileName} role="document" />
    </div>
  );
}
