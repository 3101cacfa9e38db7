// The settings' container hook for the document formats: the engine (fetched on first use),
// the kinds of document, the taught formats and the built-in ones, read again on request.
import { useMemo } from "react";
import type { SavedFormat } from "../../import/formats/library";
import type { ImportTarget } from "../../import/registry";
import { useCoreData } from "../../ui";
import { type BuiltInGroup, groupBuiltIns } from "./formats/builtIns";
import { type FormatEngine, loadFormatEngine } from "./formats/engine";

export interface DocFormatsData {
  engine: FormatEngine | null;
  targets: ImportTarget[];
  saved: SavedFormat[];
  builtIns: { count: number; groups: BuiltInGroup[] };
  /** The first load has ended (well or not). */
  loaded: boolean;
  /** The latest load's failure, "" when none; what was on screen stays. */
  error: string;
  /** Resolves with the engine once the lists are read again; null when that failed. */
  reload: () => Promise<FormatEngine | null>;
}

interface Loaded {
  engine: FormatEngine;
  targets: ImportTarget[];
  saved: SavedFormat[];
  builtIns: { count: number; groups: BuiltInGroup[] };
}

async function loadFormats(): Promise<Loaded> {
  const engine = await loadFormatEngine();
  const [builtInList, saved] = await Promise.all([engine.builtInFormats(), engine.listSavedFormats()]);
  const targets = engine.targets();
  return {
    engine,
    targets,
    saved,
    builtIns: { count: builtInList.length, groups: groupBuiltIns(builtInList, targets) },
  };
}

const NO_BUILT_INS = { count: 0, groups: [] };

// Formats are shared by every profile: one key for all.
export function useDocFormats(): DocFormatsData {
  const formats = useCoreData("formats", loadFormats, { failureLead: "Failed to load document formats:" });
  const { data, reload: readAgain } = formats;
  const reload = useMemo(() => async () => ((await readAgain()) ? await loadFormatEngine() : null), [readAgain]);
  return {
    engine: data?.engine ?? null,
    targets: data?.targets ?? [],
    saved: data?.saved ?? [],
    builtIns: data?.builtIns ?? NO_BUILT_INS,
    loaded: data !== null,
    error: formats.error,
    reload,
  };
}
