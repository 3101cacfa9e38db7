// From a picked sample file to the format designer: the file is read (a locked PDF tried with
// the profile's saved passwords, then through the unlock panel) and the designer opened on it.
import { useEffect, useRef, useState } from "react";
import { errorText } from "../format";
import { type DocumentInput, PdfPasswordError } from "../import/document";
import type { FormatSpec } from "../import/formats/definition";
import { importTarget } from "../import/registry";
import { readPickedDocument, unlockWithPassword } from "../import/unlock";
import FormatDesigner from "./FormatDesigner";
import { UnlockPanel } from "./UnlockPanel";
import { Button } from "../ui/Button";
import type { PdfPasswordSource } from "../import/passwords";

export interface SampleFlowProps {
  /** The import target the format reads. */
  kind: string;
  /** The saved format being taught again, if any. */
  editing?: { id: string; name: string; spec: FormatSpec } | undefined;
  /** Whose saved passwords a locked sample is tried with. */
  /** The current profile's saved passwords, tried on a locked sample. */
  passwords: PdfPasswordSource;
  file: File;
  /** Reading failed, or the designer was closed: the caller forgets the flow. */
  onEnd: (error?: string) => void;
  /** A format was saved: the caller reloads its list. */
  onSaved: () => void;
  /** Something to tell the user after the flow has moved on. */
  onNotice: (message: string) => void;
}

type Stage =
  | { step: "reading"; done: number; total: number; rows?: number }
  | { step: "locked" }
  | { step: "designing"; input: DocumentInput };

const isCancel = (err: unknown) => err instanceof DOMException && err.name === "AbortError";

export default function SampleFlow({ kind, editing, passwords, file, onEnd, onSaved, onNotice }: SampleFlowProps) {
  const [stage, setStage] = useState<Stage>({ step: "reading", done: 0, total: 0 });
  const reading = useRef<AbortController | null>(null);
  const onPage = (done: number, total: number) => setStage({ step: "reading", done, total });
  const onRows = (rows: number) => setStage({ step: "reading", done: 0, total: 0, rows });

  useEffect(() => {
    let current = true;
    const controller = new AbortController();
    reading.current = controller;
    readPickedDocument(file, passwords, { signal: controller.signal, onPage, onRows }).then(
      (read) => {
        if (!current) return;
        if (read.ok) setStage({ step: "designing", input: read.value.input });
        else onEnd(read.problems.join(" "));
      },
      (err: unknown) => {
        if (!current) return;
        if (err instanceof PdfPasswordError) setStage({ step: "locked" });
        else onEnd(isCancel(err) ? undefined : errorText(err));
      },
    );
    return () => {
      current = false;
      // A flow given up (another sample picked, the panel closed) stops reading its file.
      controller.abort();
    };
    // One reading per flow: the caller makes a new flow for another file.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  if (stage.step === "reading") {
    return (
      <div className="des-reading">
        <p role="status">
          Reading {file.name}…{stage.total > 1 ? ` page ${stage.done} of ${stage.total}` : ""}
          {stage.rows ? ` ${stage.rows.toLocaleString()} rows read` : ""}
        </p>
        {stage.total > 1 && <progress max={stage.total} value={stage.done} aria-label="Pages read" />}
        <Button onClick={() => reading.current?.abort()}>Cancel</Button>
      </div>
    );
  }
  if (stage.step === "locked") {
    return (
      <UnlockPanel
        passwords={passwords}
        defaultName={importTarget(kind)?.label ?? ""}
        hint={`${file.name} is locked.`}
        onUnlock={(password) =>
          unlockWithPassword(
            file,
            password,
            {
              onRead: (input) => setStage({ step: "designing", input }),
              onFailure: (err) => onEnd(isCancel(err) ? undefined : errorText(err)),
            },
            // Pages are not counted here: the panel stays on screen until the answer.
            reading.current ? { signal: reading.current.signal } : {},
          )
        }
        onLateMessage={onNotice}
      />
    );
  }
  return (
    <FormatDesigner
      target={kind}
      input={stage.input}
      fileName={file.name}
      edited={editing}
      onClose={() => onEnd()}
      onSaved={() => {
        onEnd();
        onSaved();
      }}
    />
  );
}
