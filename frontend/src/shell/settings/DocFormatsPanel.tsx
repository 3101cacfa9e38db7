import { type ChangeEvent, lazy, Suspense, useEffect, useId, useRef, useState } from "react";
import { errorText } from "../../format";
import type { SavedFormat } from "../../import/formats/library";
import { Button } from "../../ui/Button";
import { Notice } from "../../ui/Notice";
import { downloadBlob } from "../download";
import { BuiltInFormats } from "./formats/BuiltInFormats";
import { FormatRow } from "./formats/FormatRow";
import { freeFormatName, importedFormatName } from "./formats/naming";
import { SAMPLE_ACCEPT, sampleProblem } from "./formats/sampleFile";
import type { DocFormatsData } from "./useDocFormats";
import "./settings.css";
import type { PdfPasswordSource } from "../../import/passwords";

// The designer and the readers behind it are fetched only when a sample is picked.
const SampleFlow = lazy(() => import("../../designer/SampleFlow"));

interface SampleRequest {
  kind: string;
  editing: SavedFormat | undefined;
  /** The saved passwords a locked sample PDF is tried with: the profile's at the time of asking. */
  passwords: PdfPasswordSource;
}

// The formats the program can read: the ones taught on this machine (shared by every
// profile) with their import, export and delete, and the built-in ones for reference.
export function DocFormatsPanel({ passwords, formats }: { passwords: PdfPasswordSource; formats: DocFormatsData }) {
  const headingId = useId();
  const { engine, targets, saved, builtIns, reload } = formats;
  const loaded = formats.loaded;
  const [failure, setError] = useState<string | null>(null);
  const error = failure ?? (formats.error === "" ? null : formats.error);
  const [notice, setNotice] = useState("");
  const [kind, setKind] = useState("");
  const [deletingId, setDeletingId] = useState<string | null>(null);
  const [flow, setFlow] = useState<{ request: SampleRequest; file: File } | null>(null);
  const panel = useRef<HTMLElement>(null);
  const sampleInput = useRef<HTMLInputElement>(null);
  const jsonInput = useRef<HTMLInputElement>(null);
  const sampleRequest = useRef<SampleRequest | null>(null);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  /** Asks for a sample file to teach a format of `kind` from, or to re-teach `editing` with. */
  function openSamplePicker(sampleKind: string, editing?: SavedFormat) {
    sampleRequest.current = { kind: sampleKind, editing, passwords };
    setError(null);
    setNotice("");
    // A sample still waiting for its password gives way to the new one.
    setFlow(null);
    sampleInput.current?.click();
  }

  function sampleChosen(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    // Cleared so that choosing the same file again still reports a change.
    event.target.value = "";
    const request = sampleRequest.current;
    if (!file || !request) return;
    const editing = request.editing && { name: request.editing.name, accepts: request.editing.spec.accepts };
    const problem = sampleProblem(file.name, editing);
    if (problem) {
      setError(problem);
      return;
    }
    startDesigner(request, file);
  }

  // The sample is read (a locked PDF tried with the request's profile's saved passwords, then
  // through the unlock panel) and handed to the format designer; a save reloads the panel.
  function startDesigner(request: SampleRequest, file: File) {
    setFlow({ request, file });
  }

  async function importChosen(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (!file || !engine) return;
    setError(null);
    setNotice("");
    try {
      const spec = engine.importFormatText(await file.text());
      const wanted = importedFormatName(file.name, engine.labelOf(spec.target));
      // Asked afresh: the list on screen may be older than what another window saved.
      const name = freeFormatName(wanted, spec.target, await engine.listSavedFormats());
      await engine.saveFormat(undefined, name, spec);
      await reload();
    } catch (err) {
      if (mounted.current) setError(errorText(err));
    }
  }

  function exportFormat(format: SavedFormat) {
    if (!engine) return;
    setError(null);
    try {
      downloadBlob(engine.exportFormatText(format.spec), `${format.name}.json`, "application/json");
    } catch (err) {
      setError(errorText(err));
    }
  }

  async function deleteFormat(format: SavedFormat) {
    if (!engine) return;
    setDeletingId(format.id);
    setError(null);
    try {
      await engine.deleteFormat(format.id);
      await reload();
      // The row that held focus is gone; keep it inside the dialog.
      panel.current?.focus();
    } catch (err) {
      if (mounted.current) setError(errorText(err));
    } finally {
      if (mounted.current) setDeletingId(null);
    }
  }

  return (
    <section className="set-panel" aria-labelledby={headingId} ref={panel} tabIndex={-1}>
      <h3 id={headingId} className="set-heading">
        Document formats
      </h3>
      <p className="set-note">
        Layouts the app can read. Teach a new one from a sample file; formats are shared by every profile and keep no
        values from the sample.
      </p>

      <ul className="set-list" aria-labelledby={headingId} aria-busy={!loaded}>
        {saved.map((format) => (
          <FormatRow
            key={format.id}
            format={format}
            kindLabel={engine?.labelOf(format.target) ?? format.target}
            deleting={deletingId === format.id}
            onEdit={(editing) => openSamplePicker(editing.target, editing)}
            onExport={exportFormat}
            onDelete={(doomed) => void deleteFormat(doomed)}
          />
        ))}
        {saved.length === 0 && loaded && <li className="set-empty">No formats taught yet.</li>}
      </ul>

      <div className="set-actions">
        <select
          className="set-select"
          aria-label="Kind of document"
          value={kind}
          onChange={(event) => setKind(event.target.value)}
        >
          <option value="">Kind of document…</option>
          {targets.map((target) => (
            <option key={target.target} value={target.target}>
              {target.label}
            </option>
          ))}
        </select>
        <Button kind="primary" disabled={kind === ""} onClick={() => openSamplePicker(kind)}>
          Teach from a sample…
        </Button>
        <Button kind="secondary" disabled={!engine} onClick={() => jsonInput.current?.click()}>
          Import .json
        </Button>
        <input
          ref={sampleInput}
          type="file"
          accept={SAMPLE_ACCEPT}
          aria-label="Sample file"
          className="set-file"
          tabIndex={-1}
          onChange={sampleChosen}
        />
        <input
          ref={jsonInput}
          type="file"
          accept=".json,application/json"
          aria-label="Format file"
          className="set-file"
          tabIndex={-1}
          onChange={(event) => void importChosen(event)}
        />
      </div>

      {flow && (
        <Suspense fallback={null}>
          <SampleFlow
            key={`${flow.file.name}:${flow.file.lastModified}:${flow.request.kind}`}
            kind={flow.request.kind}
            editing={flow.request.editing}
            passwords={flow.request.passwords}
            file={flow.file}
            onEnd={(failure) => {
              setFlow(null);
              if (failure !== undefined && mounted.current) setError(failure);
            }}
            onSaved={() => void reload()}
            onNotice={(message) => mounted.current && setNotice(message)}
          />
        </Suspense>
      )}

      <p className="set-notice" role="status">
        {notice}
      </p>
      {error !== null && <Notice quiet>{error}</Notice>}

      <BuiltInFormats count={builtIns.count} groups={builtIns.groups} />
    </section>
  );
}
