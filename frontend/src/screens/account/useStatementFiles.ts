// Opening and saving a statement's stored file, for the Account screen's container. Neither
// changes the screen's lists; a failure is told by the frame.
import { useCallback } from "react";
import { decodeBase64 } from "../../core/bridge";
import { ReadAccountStatementAttachment } from "../../core/methods";
import { downloadBlob } from "../../shell/download";
import { useReportFailure } from "../../ui";
import { contentTypeOf } from "../../format";
import type { StatementLine } from "./model";

export function useStatementFiles() {
  const reportFailure = useReportFailure();

  const viewAttachment = useCallback(
    async (line: StatementLine) => {
      // Opened before the read so the browser still counts it as the user's click, not a pop-up.
      const opened = window.open("", "_blank");
      try {
        const bytes = decodeBase64(await ReadAccountStatementAttachment(line.filePath));
        const url = URL.createObjectURL(new Blob([bytes], { type: contentTypeOf(line.fileName) }));
        if (opened) opened.location.href = url;
        else window.open(url, "_blank");
      } catch (err) {
        opened?.close();
        reportFailure("Could not open the statement's file.", err, "Failed to view statement:");
      }
    },
    [reportFailure],
  );

  const downloadAttachment = useCallback(
    async (line: StatementLine) => {
      try {
        const bytes = decodeBase64(await ReadAccountStatementAttachment(line.filePath));
        downloadBlob(bytes, line.fileName, contentTypeOf(line.fileName));
      } catch (err) {
        reportFailure("Could not download the statement's file.", err, "Failed to download statement:");
      }
    },
    [reportFailure],
  );

  return { viewAttachment, downloadAttachment };
}
