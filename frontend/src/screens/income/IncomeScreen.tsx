// The Income tab: income streams, their monthly entries with payslips, and what arrived over
// a period. The container holds the view state; useIncomeScreen owns the records and changes.
import { useCallback, useEffect, useMemo, useState } from "react";
import type { IncomeEntry, IncomeStream } from "../../core/income";
import { contentTypeOf, type CustomPeriod, NO_CUSTOM, type PeriodId } from "../../format";
import { downloadBlob } from "../../shell/download";
import { ConfirmDialog, Notice } from "../../ui";
import type { ScreenProps } from "../types";
import { AttachmentViewer } from "./AttachmentViewer";
import { DetailView } from "./DetailView";
import { EntryDialog } from "./EntryDialog";
import { summarise } from "./figures";
import { type EntryValues, entryValues, newEntryValues } from "./form";
import { IncomeHeader } from "./IncomeHeader";
import { IncomeToolbar } from "./IncomeToolbar";
import { attachmentName, lastAttachment, newestFirst, type SourceFilter, type TaxFilter } from "./model";
import { StreamDialog } from "./StreamDialog";
import { SummaryView } from "./SummaryView";
import { useIncomeScreen } from "./useIncomeScreen";
import "./income.css";

type EntryForm = { editing: IncomeEntry | null; initial: EntryValues } | null;
type Asking = { kind: "delete-entry" | "remove-attachment"; entry: IncomeEntry } | null;

export default function IncomeScreen({ profile, currency, pendingAction, onActionDone }: ScreenProps) {
  const screen = useIncomeScreen(profile);
  const { streams, entries } = screen.data;
  const today = useMemo(() => new Date(), []);

  const [view, setView] = useState<"summary" | "detail">("summary");
  const [chosen, setChosen] = useState("");
  const [period, setPeriod] = useState<PeriodId>("12M");
  const [custom, setCustom] = useState<CustomPeriod>(NO_CUSTOM);
  const [source, setSource] = useState<SourceFilter>("All");
  const [tax, setTax] = useState<TaxFilter>("All");
  const [streamForm, setStreamForm] = useState<{ editing: IncomeStream | null } | null>(null);
  const [entryForm, setEntryForm] = useState<EntryForm>(null);
  const [asking, setAsking] = useState<Asking>(null);
  const [viewing, setViewing] = useState<{ path: string; bytes: Uint8Array | null } | null>(null);

  const filters = useMemo(() => ({ stream: chosen, source, tax }), [chosen, source, tax]);
  const summary = useMemo(
    () => summarise(entries, streams, filters, period, custom, today),
    [entries, streams, filters, period, custom, today],
  );
  const rows = useMemo(() => newestFirst(summary.inView), [summary.inView]);
  const nameOf = useMemo(() => new Map(streams.map((stream) => [stream.id, stream.name])), [streams]);
  const streamName = useCallback(
    (entry: IncomeEntry) => nameOf.get(entry.incomeStreamId) ?? "Unknown Source",
    [nameOf],
  );

  const openAddEntry = useCallback(() => {
    const stream = chosen === "" ? undefined : streams.find((known) => known.name === chosen);
    setEntryForm({ editing: null, initial: newEntryValues(today, stream) });
  }, [chosen, streams, today]);

  // Quick actions wait for the first load, so the entry dialog offers the real streams.
  useEffect(() => {
    if (!pendingAction || !screen.loaded) return;
    if (pendingAction.id === "income:stream") setStreamForm({ editing: null });
    else if (pendingAction.id === "income:entry") openAddEntry();
    onActionDone();
    // Only a new request (or the load finishing) performs it.
  }, [pendingAction, screen.loaded]);

  const view_ = async (path: string) => {
    setViewing({ path, bytes: null });
    const bytes = await screen.readAttachment(path);
    if (bytes) setViewing((shown) => (shown?.path === path ? { path, bytes } : shown));
    else setViewing(null);
  };
  const download = async (path: string, known?: Uint8Array | null) => {
    const bytes = known ?? (await screen.readAttachment(path));
    const name = attachmentName(path);
    if (bytes) downloadBlob(bytes, name, contentTypeOf(name));
  };

  return (
    <div className="inc-screen">
      <IncomeHeader
        streams={streams}
        chosen={chosen}
        onDashboard={() => {
          setView("summary");
          setChosen("");
        }}
        onChoose={(name) => {
          setChosen(name);
          setView("detail");
        }}
        onEdit={(stream) => setStreamForm({ editing: stream })}
        onAddStream={() => setStreamForm({ editing: null })}
      />
      {screen.loadError && <Notice tone="error">Could not load income. {screen.loadError}</Notice>}
      <IncomeToolbar
        period={period}
        custom={custom}
        today={today}
        source={source}
        tax={tax}
        onPeriod={setPeriod}
        onCustom={setCustom}
        onSource={setSource}
        onTax={setTax}
        onAddEntry={openAddEntry}
      />
      {view === "summary" ? (
        <SummaryView summary={summary} currency={currency} />
      ) : (
        <DetailView
          rows={rows}
          anyEntries={entries.length > 0}
          streamName={streamName}
          currency={currency}
          onAddAttachment={(entry, file) => void screen.addAttachment(entry, file)}
          onView={(path) => void view_(path)}
          onDownload={(path) => void download(path)}
          onRemoveAttachment={(entry) => setAsking({ kind: "remove-attachment", entry })}
          onEdit={(entry) => setEntryForm({ editing: entry, initial: entryValues(entry) })}
          onDelete={(entry) => setAsking({ kind: "delete-entry", entry })}
        />
      )}
      {streamForm && (
        <StreamDialog
          editing={streamForm.editing}
          onSave={screen.saveStream}
          onDelete={screen.deleteStream}
          onClose={() => setStreamForm(null)}
        />
      )}
      {entryForm && (
        <EntryDialog
          profile={profile}
          currency={currency}
          streams={streams}
          editing={entryForm.editing}
          initial={entryForm.initial}
          today={today}
          onSave={(values, editing, file) => {
            setEntryForm(null);
            void screen.saveEntry(values, editing, file);
          }}
          onDelete={(entry) => {
            setEntryForm(null);
            setAsking({ kind: "delete-entry", entry });
          }}
          onAddStream={() => {
            setEntryForm(null);
            setStreamForm({ editing: null });
          }}
          onClose={() => setEntryForm(null)}
        />
      )}
      {asking?.kind === "delete-entry" && (
        <ConfirmDialog
          title="Delete Income Entry"
          confirmLabel="Delete"
          onConfirm={() => void screen.deleteEntry(asking.entry)}
          onClose={() => setAsking(null)}
        >
          Are you sure you want to delete this {streamName(asking.entry)} income entry? This can't be undone.
        </ConfirmDialog>
      )}
      {asking?.kind === "remove-attachment" && lastAttachment(asking.entry) !== undefined && (
        <ConfirmDialog
          title="Remove Attachment"
          confirmLabel="Remove"
          onConfirm={() => void screen.removeAttachment(asking.entry)}
          onClose={() => setAsking(null)}
        >
          Are you sure you want to remove the attachment on this {streamName(asking.entry)} entry? This can't be undone.
        </ConfirmDialog>
      )}
      {viewing && (
        <AttachmentViewer
          name={attachmentName(viewing.path)}
          bytes={viewing.bytes}
          onDownload={() => void download(viewing.path, viewing.bytes)}
          onClose={() => setViewing(null)}
        />
      )}
    </div>
  );
}
