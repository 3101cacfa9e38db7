// The Income tab's records and every change made to them: the streams and entries are loaded
// once, and each change patches them with what the core returned.
import { useCallback } from "react";
import { decodeBase64 } from "../../core/bridge";
import {
  CreateIncomeEntry,
  CreateIncomeStream,
  DeleteIncomeAttachment,
  DeleteIncomeEntry,
  DeleteIncomeStream,
  type IncomeEntry,
  type IncomeStream,
  ListIncomeEntries,
  ListIncomeStreams,
  ReadIncomeAttachment,
  SaveIncomeAttachment,
  UpdateIncomeEntry,
  UpdateIncomeStream,
} from "../../core/methods";
import { useCoreData, useReportFailure } from "../../ui";
import { type EntryValues, type StreamValues, toEntry, toStream } from "./form";
import { attachmentPlace, lastAttachment } from "./model";

export interface IncomeData {
  streams: IncomeStream[];
  entries: IncomeEntry[];
}

const EMPTY: IncomeData = { streams: [], entries: [] };

export function useIncomeScreen(profile: string) {
  const reportFailure = useReportFailure();
  const income = useCoreData<IncomeData>(
    profile || null,
    async () => {
      const [streams, entries] = await Promise.all([ListIncomeStreams(profile), ListIncomeEntries(profile, "", "")]);
      return { streams: streams ?? [], entries: entries ?? [] };
    },
    { failureLead: "Failed to load income:" },
  );
  const data = income.data ?? EMPTY;
  const { update } = income;

  const putEntry = useCallback(
    (entry: IncomeEntry, first = false) =>
      update((held) => ({
        ...held,
        entries: held.entries.some((known) => known.id === entry.id)
          ? held.entries.map((known) => (known.id === entry.id ? entry : known))
          : first
            ? [entry, ...held.entries]
            : [...held.entries, entry],
      })),
    [update],
  );

  /** Rejects with the core's error, which the stream dialog words its own way. */
  const saveStream = useCallback(
    async (values: StreamValues, editing: IncomeStream | null) => {
      const record = toStream(values, profile, editing);
      const saved = editing ? await UpdateIncomeStream(record) : await CreateIncomeStream(record);
      update((held) => ({
        ...held,
        streams: editing
          ? held.streams.map((stream) => (stream.id === saved.id ? saved : stream))
          : [...held.streams, saved],
      }));
      return saved;
    },
    [profile, update],
  );

  const deleteStream = useCallback(
    async (stream: IncomeStream) => {
      await DeleteIncomeStream(profile, stream.id);
      update((held) => ({
        streams: held.streams.filter((known) => known.id !== stream.id),
        entries: held.entries.filter((entry) => entry.incomeStreamId !== stream.id),
      }));
    },
    [profile, update],
  );

  /** Saves the file as the entry's newest attachment; the entry as the core returned it. */
  const attach = useCallback(
    async (entry: IncomeEntry, file: File, entries: readonly IncomeEntry[]): Promise<IncomeEntry> => {
      const streamName = data.streams.find((stream) => stream.id === entry.incomeStreamId)?.name ?? "";
      const place = attachmentPlace(entry, streamName, entries, file.name);
      const bytes = new Uint8Array(await file.arrayBuffer());
      const path = await SaveIncomeAttachment(profile, streamName, place.folder, place.fileName, bytes);
      const saved = await UpdateIncomeEntry(profile, { ...entry, directories: [...(entry.directories ?? []), path] });
      putEntry(saved);
      return saved;
    },
    [data.streams, profile, putEntry],
  );

  const saveEntry = useCallback(
    async (values: EntryValues, editing: IncomeEntry | null, file: File | null) => {
      const streamName = data.streams.find((stream) => stream.id === values.streamId)?.name ?? "";
      let saved: IncomeEntry;
      try {
        const record = toEntry(values, streamName, editing);
        saved = editing ? await UpdateIncomeEntry(profile, record) : await CreateIncomeEntry(profile, record);
        putEntry(saved, editing === null);
      } catch (err) {
        reportFailure("Could not save the income entry.", err, "Failed to save income entry:");
        return;
      }
      if (!file) return;
      try {
        await attach(
          saved,
          file,
          data.entries.filter((entry) => entry.id !== saved.id),
        );
      } catch (err) {
        reportFailure("Could not save the entry's file.", err, "Failed to save income attachment:");
      }
    },
    [attach, data.entries, data.streams, profile, putEntry, reportFailure],
  );

  const addAttachment = useCallback(
    async (entry: IncomeEntry, file: File) => {
      try {
        await attach(
          entry,
          file,
          data.entries.filter((known) => known.id !== entry.id),
        );
      } catch (err) {
        reportFailure("Could not add the attachment.", err, "Failed to save income attachment:");
      }
    },
    [attach, data.entries, reportFailure],
  );

  const removeAttachment = useCallback(
    async (entry: IncomeEntry) => {
      const path = lastAttachment(entry);
      if (path === undefined) return;
      try {
        putEntry(await DeleteIncomeAttachment(profile, entry.id, path));
      } catch (err) {
        reportFailure("Could not remove the attachment.", err, "Failed to remove income attachment:");
      }
    },
    [profile, putEntry, reportFailure],
  );

  const deleteEntry = useCallback(
    async (entry: IncomeEntry) => {
      try {
        await DeleteIncomeEntry(profile, entry.id);
        update((held) => ({ ...held, entries: held.entries.filter((known) => known.id !== entry.id) }));
      } catch (err) {
        reportFailure("Could not delete the income entry.", err, "Failed to delete income entry:");
      }
    },
    [profile, reportFailure, update],
  );

  /** The file's bytes; a failure is told by the frame and gives null. */
  const readAttachment = useCallback(
    async (path: string): Promise<Uint8Array | null> => {
      try {
        return decodeBase64(await ReadIncomeAttachment(path));
      } catch (err) {
        reportFailure("Could not open the attachment.", err, "Failed to read income attachment:");
        return null;
      }
    },
    [reportFailure],
  );

  return {
    data,
    loaded: income.data !== null,
    loadError: income.error,
    saveStream,
    deleteStream,
    saveEntry,
    addAttachment,
    removeAttachment,
    deleteEntry,
    readAttachment,
  };
}
