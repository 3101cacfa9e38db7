// Opening and saving a statement's stored file. Neither changes the screen's lists.
import { decodeBase64 } from "../../core/bridge";
import { ReadAccountStatementAttachment } from "../../core/methods";
import { downloadBlob } from "../../shell/download";
import { type StatementLine, attachmentType } from "./model";

export async function viewAttachment(line: StatementLine): Promise<void> {
  // Opened before the read so the browser still counts it as the user's click, not a pop-up.
  const opened = window.open("", "_blank");
  try {
    const bytes = decodeBase64(await ReadAccountStatementAttachment(line.filePath));
    const url = URL.createObjectURL(new Blob([bytes], { type: attachmentType(line.fileName) }));
    if (opened) opened.location.href = url;
    else window.open(url, "_blank");
  } catch (err) {
    opened?.close();
    console.error("Failed to view statement:", err);
  }
}

export async function downloadAttachment(line: StatementLine): Promise<void> {
  try {
    const bytes = decodeBase64(await ReadAccountStatementAttachment(line.filePath));
    downloadBlob(bytes, line.fileName, attachmentType(line.fileName));
  } catch (err) {
    console.error("Failed to download statement:", err);
  }
}
