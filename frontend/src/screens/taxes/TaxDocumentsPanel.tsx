// The year's tax documents by kind: attach, read into the apply dialog, teach, view, download,
// replace and remove.
import type { PdfPasswordSource } from "../../import/passwords";
import { lazy, Suspense, useRef, useState } from "react";
import type { TaxDocument } from "../../core/taxes";
import { UnlockPanel } from "../../designer/UnlockPanel";
import type { DocumentInput } from "../../import/document";
import { isPdfFile } from "../../import/readFile";
import { fileViewOf } from "../../format";
import { AttachmentPreview, Button, Dialog, Notice, SectionPanel } from "../../ui";
import type { DocumentMessage, Viewing } from "./useTaxDocuments";

const FormatDesigner = lazy(() => import("../../designer/FormatDesigner"));

export const DOCUMENT_KINDS: readonly { kind: string; label: string; hint: string }[] = [
  { kind: "ais", label: "AIS", hint: "Annual Information Statement" },
  { kind: "tis", label: "TIS", hint: "Taxpayer Information Summary" },
  { kind: "form16", label: "Form 16", hint: "TDS certificate from employer" },
  { kind: "itr", label: "ITR", hint: "Filed income tax return" },
  { kind: "itr-ack", label: "ITR acknowledgement", hint: "ITR-V receipt" },
  { kind: "challan", label: "Challan", hint: "Advance and self-assessment tax payments" },
];

const ACCEPT = ".pdf,.json,.zip,image/*";
const viewable = (name: string) => fileViewOf(name) !== "download";

export interface TaxDocumentsPanelProps {
  passwords: PdfPasswordSource;
  yearLabel: string;
  docs: readonly TaxDocument[];
  error: string;
  message: DocumentMessage | null;
  locked: { doc: TaxDocument; wrong: boolean } | null;
  viewing: Viewing | null;
  onAttach: (kind: string, files: File[]) => void;
  onRead: (doc: TaxDocument) => void;
  onUnlock: (password: string) => Promise<boolean>;
  onSkipUnlock: () => void;
  onView: (doc: TaxDocument) => void;
  onCloseView: () => void;
  onDownload: (doc: TaxDocument) => void;
  onReplace: (doc: TaxDocument, file: File) => void;
  onRemove: (doc: TaxDocument) => void;
  onTaught: (doc: TaxDocument, input: DocumentInput) => void;
}

function FilePicker({
  label,
  multiple,
  onFiles,
}: {
  label: string;
  multiple: boolean;
  onFiles: (files: File[]) => void;
}) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <>
      <Button kind="secondary" aria-label={label} onClick={() => input.current?.click()}>
        {label.startsWith("Attach") ? "Attach" : "Replace"}
      </Button>
      <input
        ref={input}
        type="file"
        hidden
        multiple={multiple}
        accept={ACCEPT}
        data-testid={label}
        onChange={(event) => {
          const files = [...(event.target.files ?? [])];
          event.target.value = "";
          if (files.length > 0) onFiles(files);
        }}
      />
    </>
  );
}

export function TaxDocumentsPanel(props: TaxDocumentsPanelProps) {
  const { docs, message, locked } = props;
  const [teaching, setTeaching] = useState<{ doc: TaxDocument; input: DocumentInput } | null>(null);
  const portal = (kind: string) => kind === "ais" || kind === "tis";

  return (
    <SectionPanel title="Tax documents" aside={`${docs.length} attached for ${props.yearLabel}`} className="tax-docs">
      <ul className="tax-doc-kinds">
        {DOCUMENT_KINDS.map(({ kind, label, hint }) => (
          <li key={kind} className="tax-doc-kind">
            <div className="tax-doc-kind-head">
              <div>
                <span className="tax-doc-kind-label">{label}</span>
                <span className="tax-doc-kind-hint">{hint}</span>
              </div>
              <FilePicker label={`Attach ${label}`} multiple onFiles={(files) => props.onAttach(kind, files)} />
            </div>
            {docs
              .filter((doc) => doc.kind === kind)
              .map((doc) => (
                <div key={doc.id} className="tax-doc">
                  <span className="tax-doc-name">{doc.name}</span>
                  <div className="tax-doc-actions">
                    {isPdfFile({ name: doc.name, type: "" }) && (
                      <Button kind="link" aria-label={`Autofill from ${doc.name}`} onClick={() => props.onRead(doc)}>
                        Autofill
                      </Button>
                    )}
                    {viewable(doc.name) && (
                      <Button kind="link" aria-label={`View ${doc.name}`} onClick={() => props.onView(doc)}>
                        View
                      </Button>
                    )}
                    <Button kind="link" aria-label={`Download ${doc.name}`} onClick={() => props.onDownload(doc)}>
                      Download
                    </Button>
                    <FilePicker
                      label={`Replace ${doc.name}`}
                      multiple={false}
                      onFiles={([file]) => file && props.onReplace(doc, file)}
                    />
                    <Button kind="link" aria-label={`Remove ${doc.name}`} onClick={() => props.onRemove(doc)}>
                      Remove
                    </Button>
                  </div>
                  {locked?.doc.id === doc.id && (
                    <UnlockPanel
                      passwords={props.passwords}
                      wrongPassword={locked.wrong}
                      defaultName={portal(kind) ? "AIS / TIS" : "Tax document"}
                      hint={
                        portal(kind)
                          ? "Usually your PAN in lowercase followed by your date of birth (DDMMYYYY)"
                          : "This document is password-protected."
                      }
                      onUnlock={props.onUnlock}
                    />
                  )}
                  {message?.docId === doc.id && (
                    <Notice tone="info" quiet>
                      {message.text}{" "}
                      {message.input && (
                        <Button kind="link" onClick={() => setTeaching({ doc, input: message.input! })}>
                          Teach this format
                        </Button>
                      )}
                    </Notice>
                  )}
                </div>
              ))}
          </li>
        ))}
      </ul>
      {props.error && <Notice tone="error">{props.error}</Notice>}
      {props.viewing && (
        <Dialog
          title={props.viewing.doc.name}
          onClose={props.onCloseView}
          width={760}
          footer={<Button onClick={props.onCloseView}>Close</Button>}
        >
          <AttachmentPreview fileName={props.viewing.doc.name} bytes={props.viewing.bytes} />
        </Dialog>
      )}
      {teaching && (
        <Suspense fallback={null}>
          <FormatDesigner
            target="tax_document"
            input={teaching.input}
            fileName={teaching.doc.name}
            onClose={() => setTeaching(null)}
            onSaved={() => {
              const { doc, input } = teaching;
              setTeaching(null);
              props.onTaught(doc, input);
            }}
          />
        </Suspense>
      )}
    </SectionPanel>
  );
}
