// The "Tax documents" panel's work: the year's documents, attaching, reading (a locked PDF
// tried with the saved passwords, then the unlock panel), recognising, replacing and removing.
import { useCallback, useMemo, useState } from "react";
import { decodeBase64 } from "../../core/bridge";
import { pdfPasswordSource } from "../../core/pdfPasswords";
import {
  DeleteTaxDocument,
  ListTaxDocuments,
  ReadTaxDocument,
  SaveTaxDocument,
  type TaxDocument,
} from "../../core/taxes";
import { type DocumentInput, PdfPasswordError } from "../../import/document";
import { type TaxDocResult, portalPasswordCandidates } from "../../import/parsers/tax";
import { isPdfFile, type PickedFile } from "../../import/readFile";
import { forgetSavedFormats, recogniseDocument } from "../../import/registry";
import { ensureImportRegistry } from "../../import/setup";
import { readPickedDocument, unlockWithPassword } from "../../import/unlock";
import { contentTypeOf } from "../../format";
import { downloadBlob } from "../../shell/download";
import { useCoreData } from "../../ui";

export interface DocumentMessage {
  docId: string;
  text: string;
  /** Set when the read document can be taught as a format. */
  input?: DocumentInput;
}

export interface Viewing {
  doc: TaxDocument;
  /** Null while the file is being read. */
  bytes: Uint8Array | null;
}

function picked(name: string, bytes: Uint8Array): PickedFile {
  return {
    name,
    type: isPdfFile({ name, type: "" }) ? "application/pdf" : "",
    arrayBuffer: async () => bytes.slice().buffer,
  };
}

export function useTaxDocuments(
  profile: string,
  yearStart: number,
  onRead: (result: TaxDocResult, fileName: string) => void,
) {
  const key = profile ? `${profile}\n${yearStart}` : null;
  const passwords = useMemo(() => pdfPasswordSource(profile), [profile]);
  const docs = useCoreData<TaxDocument[]>(key, async () => (await ListTaxDocuments(profile, yearStart)) ?? [], {
    failureLead: "Failed to load tax documents:",
  });
  const [error, setError] = useState("");
  const [message, setMessage] = useState<DocumentMessage | null>(null);
  const [locked, setLocked] = useState<{ doc: TaxDocument; bytes: Uint8Array; wrong: boolean } | null>(null);
  const [viewing, setViewing] = useState<Viewing | null>(null);

  const bytesOf = useCallback(
    async (doc: TaxDocument): Promise<Uint8Array | null> => {
      try {
        return decodeBase64(await ReadTaxDocument(profile, doc.id));
      } catch (err) {
        console.error("Failed to open tax document:", err);
        setError(`Could not open ${doc.name}.`);
        return null;
      }
    },
    [profile],
  );

  const recognise = useCallback(
    async (doc: TaxDocument, input: DocumentInput, savedLabel?: string) => {
      ensureImportRegistry();
      const recognition = await recogniseDocument<TaxDocResult>("tax_document", input);
      if (!recognition.ok) {
        setMessage({ docId: doc.id, text: `${doc.name} is not a layout the app knows yet. You can teach it.`, input });
        return;
      }
      const { format, result } = recognition.value;
      if (result.figures.length === 0) {
        setMessage({ docId: doc.id, text: `Read as ${format.name}, but no figures were found in ${doc.name}.`, input });
        return;
      }
      const unlocked = savedLabel === undefined ? "" : ` Unlocked with saved password "${savedLabel}".`;
      setMessage({ docId: doc.id, text: `Read as: ${format.name}.${unlocked}`, input });
      onRead(result, doc.name);
    },
    [onRead],
  );

  const read = useCallback(
    async (doc: TaxDocument, known?: Uint8Array) => {
      setError("");
      setMessage(null);
      const bytes = known ?? (await bytesOf(doc));
      if (!bytes) return;
      try {
        const outcome = await readPickedDocument(picked(doc.name, bytes), passwords);
        if (!outcome.ok) {
          console.error("Failed to read tax document:", outcome.problems.join(" "));
          setError(`Could not read ${doc.name}.`);
          return;
        }
        await recognise(doc, outcome.value.input, outcome.value.savedLabel);
      } catch (err) {
        if (err instanceof PdfPasswordError) {
          setLocked({ doc, bytes, wrong: false });
          return;
        }
        console.error("Failed to read tax document:", err);
        setError(`Could not read ${doc.name}.`);
      }
    },
    [bytesOf, passwords, recognise],
  );

  /** The unlock panel's callback; the portal's PAN-and-birth-date form is tried after the typed one. */
  const unlock = useCallback(
    async (password: string): Promise<boolean> => {
      const state = locked;
      if (!state) return true;
      for (const candidate of portalPasswordCandidates(password)) {
        const opened = await unlockWithPassword(picked(state.doc.name, state.bytes), candidate, {
          onRead: (input) => {
            setLocked(null);
            return recognise(state.doc, input);
          },
          onFailure: (err) => {
            setLocked(null);
            console.error("Failed to read tax document:", err);
            setError(`Could not read ${state.doc.name}.`);
          },
        });
        if (opened) return true;
      }
      return false;
    },
    [locked, recognise],
  );

  const attach = useCallback(
    async (kind: string, files: readonly File[]) => {
      setError("");
      for (const file of files) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        let doc: TaxDocument;
        try {
          doc = await SaveTaxDocument(profile, yearStart, kind, file.name, bytes);
        } catch (err) {
          console.error("Failed to save tax document:", err);
          setError(`Could not save ${file.name}.`);
          continue;
        }
        docs.update((list) => [...list, doc]);
        if (isPdfFile(file)) await read(doc, bytes);
      }
    },
    [profile, yearStart, docs, read],
  );

  const replace = useCallback(
    async (old: TaxDocument, file: File) => {
      setError("");
      try {
        const bytes = new Uint8Array(await file.arrayBuffer());
        const doc = await SaveTaxDocument(profile, yearStart, old.kind, file.name, bytes);
        await DeleteTaxDocument(profile, old.id);
        docs.update((list) => list.map((known) => (known.id === old.id ? doc : known)));
        if (message?.docId === old.id) setMessage(null);
      } catch (err) {
        console.error("Failed to replace tax document:", err);
        setError(`Could not replace ${old.name}.`);
        void docs.reload();
      }
    },
    [profile, yearStart, docs, message],
  );

  const remove = useCallback(
    async (doc: TaxDocument) => {
      setError("");
      try {
        await DeleteTaxDocument(profile, doc.id);
        docs.update((list) => list.filter((known) => known.id !== doc.id));
        if (message?.docId === doc.id) setMessage(null);
        if (locked?.doc.id === doc.id) setLocked(null);
      } catch (err) {
        console.error("Failed to remove tax document:", err);
        setError(`Could not remove ${doc.name}.`);
      }
    },
    [profile, docs, message, locked],
  );

  const download = useCallback(
    async (doc: TaxDocument) => {
      const bytes = await bytesOf(doc);
      if (bytes) downloadBlob(bytes, doc.name, contentTypeOf(doc.name));
    },
    [bytesOf],
  );

  const view = useCallback(
    async (doc: TaxDocument) => {
      setViewing({ doc, bytes: null });
      const bytes = await bytesOf(doc);
      setViewing((was) => (was?.doc.id !== doc.id ? was : bytes ? { doc, bytes } : null));
    },
    [bytesOf],
  );

  const closeView = useCallback(() => setViewing(null), []);

  /** After a format was taught: the document is recognised again. */
  const taught = useCallback(
    (doc: TaxDocument, input: DocumentInput) => {
      forgetSavedFormats();
      void recognise(doc, input);
    },
    [recognise],
  );

  return {
    passwords,
    docs: docs.data ?? [],
    error,
    message,
    locked,
    viewing,
    attach,
    read,
    unlock,
    replace,
    remove,
    download,
    view,
    closeView,
    taught,
    skipUnlock: () => setLocked(null),
  };
}
