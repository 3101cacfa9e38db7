// The document engine is heavy (readers, registry, format language) and only the settings
// panel and the import screens need it, so it is fetched the first time the panel opens
// rather than with the page.
import type { FormatSpec } from "../../../import/formats/definition";
import type { SavedFormat } from "../../../import/formats/library";
import type { DocFormatRuntime, ImportTarget } from "../../../import/registry";

export interface FormatEngine {
  /** Every import target, in registration order. */
  targets(): ImportTarget[];
  /** The kind's label, or its key when no such kind is registered. */
  labelOf(target: string): string;
  builtInFormats(): Promise<DocFormatRuntime[]>;
  listSavedFormats(): Promise<SavedFormat[]>;
  saveFormat(id: string | undefined, name: string, spec: unknown): Promise<SavedFormat>;
  deleteFormat(id: string): Promise<void>;
  exportFormatText(spec: FormatSpec): string;
  importFormatText(text: string): FormatSpec;
}

let loading: Promise<FormatEngine> | undefined;

async function load(): Promise<FormatEngine> {
  const [setup, registry, library] = await Promise.all([
    import("../../../import/setup"),
    import("../../../import/registry"),
    import("../../../import/formats/library"),
  ]);
  // Installing replaces targets in place; if an import screen already installed them (maybe
  // with its parsers' readers), installing again here must not put plainer ones back.
  if (registry.importTargets().length === 0) setup.installImportRegistry();
  return {
    targets: registry.importTargets,
    labelOf: (target) => registry.importTarget(target)?.label ?? target,
    builtInFormats: async () => (await registry.formatsFor()).filter((format) => format.builtIn),
    listSavedFormats: library.listSavedFormats,
    saveFormat: library.saveFormat,
    deleteFormat: library.deleteFormat,
    exportFormatText: library.exportFormatText,
    importFormatText: library.importFormatText,
  };
}

export function loadFormatEngine(): Promise<FormatEngine> {
  if (!loading) {
    const pending = load();
    loading = pending;
    // A failed fetch of the chunk (say, after an update) is tried again on the next opening.
    pending.catch(() => {
      if (loading === pending) loading = undefined;
    });
  }
  return loading;
}
