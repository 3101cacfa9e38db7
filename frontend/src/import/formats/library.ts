// Taught formats as the installed store keeps them: listed, saved, deleted, and carried in and
// out as .json files; and each saved one as a format the registry can rank and run.
import type { DocumentInput } from "../document";
import { type ReadOutcome, readFailed, readOk } from "../result";
import { type DocFormatRuntime, forgetSavedFormats, importTarget } from "../registry";
import { extractWithFormat, scoreFormat } from "./engine";
import { type FormatSpec, FormatSpecError, serialiseFormatSpec, validateFormatSpec } from "./definition";
import { formatStore } from "./store";

export interface SavedFormat {
  id: string;
  name: string;
  target: string;
  spec: FormatSpec;
  createdAt: string;
  updatedAt: string;
}

export function savedFormatRuntime(format: Pick<SavedFormat, "id" | "name" | "target" | "spec">): DocFormatRuntime {
  const { spec } = format;
  return {
    id: format.id,
    name: format.name,
    target: format.target,
    builtIn: false,
    accepts: [spec.accepts],
    detect: (input: DocumentInput) => scoreFormat(spec, input),
    async parse(input: DocumentInput) {
      const target = importTarget(format.target);
      if (!target) throw new Error(`No reader is registered for ${format.target} documents.`);
      return target.fromTemplate(await extractWithFormat(spec, input));
    },
  };
}

/** Every stored format whose definition still reads; the others are skipped, never deleted. */
export async function listSavedFormats(): Promise<SavedFormat[]> {
  const records = await formatStore().list();
  const formats: SavedFormat[] = [];
  for (const record of records) {
    try {
      const spec = validateFormatSpec(JSON.parse(record.spec));
      formats.push({ ...record, spec });
    } catch (err) {
      console.error(`Saved document format "${record.name}" is unreadable and was skipped:`, err);
    }
  }
  return formats;
}

/** The registry's saved-format loader. */
export async function loadSavedFormatRuntimes(): Promise<DocFormatRuntime[]> {
  return (await listSavedFormats()).map(savedFormatRuntime);
}

export async function saveFormat(id: string | undefined, name: string, spec: unknown): Promise<SavedFormat> {
  const checked = validateFormatSpec(spec);
  try {
    const stored = await formatStore().save({
      id: id ?? "",
      name: name.trim(),
      target: checked.target,
      spec: serialiseFormatSpec(checked),
      createdAt: "",
      updatedAt: "",
    });
    return {
      id: stored.id,
      name: stored.name,
      target: stored.target,
      spec: checked,
      createdAt: stored.createdAt,
      updatedAt: stored.updatedAt,
    };
  } finally {
    forgetSavedFormats();
  }
}

export async function deleteFormat(id: string): Promise<void> {
  try {
    await formatStore().remove(id);
  } finally {
    forgetSavedFormats();
  }
}

/** The definition as a .json file's text: two-space indents and a final line break. */
export function exportFormatText(spec: FormatSpec): string {
  return `${JSON.stringify(validateFormatSpec(spec), null, 2)}\n`;
}

/**
 * A format definition from a .json file's text, or the problem with it. The settings panel
 * still calls importFormatText, which throws that problem as a FormatSpecError.
 */
export function readFormatText(text: string): ReadOutcome<FormatSpec> {
  try {
    return readOk(importFormatText(text));
  } catch (err) {
    if (err instanceof FormatSpecError) return readFailed(err.message);
    throw err;
  }
}

export function importFormatText(text: string): FormatSpec {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    throw new FormatSpecError("the file is not JSON");
  }
  return validateFormatSpec(value);
}
