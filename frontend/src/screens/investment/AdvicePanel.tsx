import { FileText, X } from "lucide-react";
import { lazy, Suspense, useRef, useState } from "react";
import { UnlockPanel } from "../../designer/UnlockPanel";
import type { DepositAdvice } from "../../import/parsers/investment";
import type { PdfPasswordSource } from "../../import/passwords";
import { forgetSavedFormats } from "../../import/registry";
import { Button, IconButton } from "../../ui";
import { ADVICE_PROMPT, ADVICE_UNKNOWN, adviceReadText } from "./importTexts";
import { type DocRead, readFor, recogniseFor, unlockFor } from "./readDocument";

const FormatDesigner = lazy(() => import("../../designer/FormatDesigner"));

export interface AdvicePanelProps {
  /** The profile's saved PDF passwords, tried on a locked file. */
  passwords: PdfPasswordSource;
  file: File | null;
  /** A file chosen (or removed); it is attached to the deposit once that is saved. */
  onFile: (file: File | null) => void;
  /** What the advice says, when it says anything. */
  onAdvice: (advice: DepositAdvice) => void;
}

const said = (advice: DepositAdvice) => Object.values(advice).some((value) => value !== undefined && value !== "");

// The fixed deposit form's reader of a deposit advice or receipt.
export function AdvicePanel({ passwords, file, onFile, onAdvice }: AdvicePanelProps) {
  const input = useRef<HTMLInputElement>(null);
  const [read, setRead] = useState<DocRead<DepositAdvice> | null>(null);
  const [teaching, setTeaching] = useState(false);
  const chosen = useRef<File | null>(null);

  const finish = (from: File, next: DocRead<DepositAdvice>) => {
    if (chosen.current !== from) return;
    setRead(next);
    if (next.step === "done" && said(next.result)) onAdvice(next.result);
  };

  const choose = (next: File | null) => {
    chosen.current = next;
    onFile(next);
    setRead(next ? { step: "reading" } : null);
    if (next) void readFor<DepositAdvice>("fd_advice", next, passwords).then((done) => finish(next, done));
  };

  const documentInput = read && (read.step === "done" || read.step === "unknown") ? read.input : null;
  const teach = (label: string) => (
    <Button kind="link" onClick={() => setTeaching(true)}>
      {label}
    </Button>
  );

  let status = null;
  if (read?.step === "reading") status = <p role="status">Reading…</p>;
  else if (read?.step === "error") status = <p className="inv-file-problem">{read.message}</p>;
  else if (read?.step === "unknown")
    status = (
      <p role="status">
        {ADVICE_UNKNOWN} {teach("Teach this format")}
      </p>
    );
  else if (read?.step === "done")
    status = (
      <p role="status">
        {adviceReadText(read.formatName, read.result, read.savedLabel)} {teach("Misread? Teach this format")}
      </p>
    );
  else if (read?.step === "locked" && file)
    status = (
      <UnlockPanel
        passwords={passwords}
        defaultName="e.g. FD advice"
        hint={`${file.name} is locked.`}
        onUnlock={(password) => unlockFor<DepositAdvice>("fd_advice", file, password, (done) => finish(file, done))}
      />
    );

  return (
    <section className="inv-advice" aria-label="FD advice">
      {file ? (
        <div className="inv-advice-file">
          <FileText size={16} aria-hidden="true" />
          <span>{file.name}</span>
          <IconButton label="Remove FD advice" icon={<X size={16} />} onClick={() => choose(null)} />
          <Button onClick={() => input.current?.click()}>Replace</Button>
        </div>
      ) : (
        <>
          <p>{ADVICE_PROMPT}</p>
          <Button onClick={() => input.current?.click()}>Attach FD advice</Button>
        </>
      )}
      {status}
      <input
        ref={input}
        type="file"
        accept=".pdf,application/pdf"
        hidden
        aria-label="FD advice file"
        onChange={(event) => {
          const next = event.target.files?.[0] ?? null;
          event.target.value = "";
          if (next) choose(next);
        }}
      />
      {teaching && documentInput && file && (
        <Suspense fallback={null}>
          <FormatDesigner
            target="fd_advice"
            input={documentInput}
            fileName={file.name}
            onClose={() => setTeaching(false)}
            onSaved={() => {
              setTeaching(false);
              forgetSavedFormats();
              void recogniseFor<DepositAdvice>("fd_advice", documentInput).then((done) => finish(file, done));
            }}
          />
        </Suspense>
      )}
    </section>
  );
}
