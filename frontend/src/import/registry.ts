// The import targets (kinds of document) and the formats that read them, built-in or taught,
// with the rule that picks the format for a document.
import type { DocumentInput, InputType } from "./document";
import { type ReadOutcome, readFailed, readOk } from "./result";

export type FieldKind = "text" | "date" | "amount";

export interface FieldDef {
  key: string;
  label: string;
  kind: FieldKind;
  required?: boolean;
  /** Shown under the field in the format designer. */
  help?: string;
}

/**
 * What a taught format extracts: raw texts, parsed later by the target. The keys come from the
 * user's definition, so `fields` and each row have no prototype: read them with `values.fields.x`
 * or `"x" in values.fields`, never through Object.prototype methods on them.
 */
export interface TemplateValues {
  /** Document-field key → text; keys with nothing found are absent. */
  fields: Record<string, string>;
  rows: Record<string, string>[];
  /** Why some field could not be looked for (a pattern that had to be stopped). */
  notes?: string[];
}

export interface ImportTarget<Result = unknown> {
  target: string;
  label: string;
  docFields: FieldDef[];
  rowFields: FieldDef[];
  fromTemplate(values: TemplateValues): Result;
}

export interface DocFormatRuntime<Result = unknown> {
  /** "builtin:…" for built-in formats, the core's id for saved ones. */
  id: string;
  /** Shown as "Read as: {name}". */
  name: string;
  target: string;
  builtIn: boolean;
  accepts: InputType[];
  detect(input: DocumentInput): number;
  parse(input: DocumentInput): Result | Promise<Result>;
}

export interface RankedFormat {
  format: DocFormatRuntime;
  score: number;
}

export interface Recognition<Result = unknown> {
  format: DocFormatRuntime<Result>;
  result: Result;
}

export const RECOGNITION_THRESHOLD = 0.5;

// Maps keep insertion order, and setting an existing key keeps its place.
const targets = new Map<string, ImportTarget>();
const builtIns: DocFormatRuntime[] = [];
let savedLoader: (() => Promise<DocFormatRuntime[]>) | undefined;
let savedCache: Promise<DocFormatRuntime[]> | undefined;

export function registerImportTarget<Result>(target: ImportTarget<Result>): void {
  targets.set(target.target, target as ImportTarget);
}

export function importTarget(key: string): ImportTarget | undefined {
  return targets.get(key);
}

export function importTargets(): ImportTarget[] {
  return [...targets.values()];
}

export function registerBuiltInFormat<Result>(format: DocFormatRuntime<Result>): void {
  const at = builtIns.findIndex((known) => known.id === format.id);
  if (at >= 0) builtIns[at] = format as DocFormatRuntime;
  else builtIns.push(format as DocFormatRuntime);
}

export function setSavedFormatLoader(loader: () => Promise<DocFormatRuntime[]>): void {
  savedLoader = loader;
  forgetSavedFormats();
}

export function forgetSavedFormats(): void {
  savedCache = undefined;
}

async function savedFormats(): Promise<DocFormatRuntime[]> {
  const loader = savedLoader;
  if (!loader) return [];
  if (!savedCache) {
    // Callers that arrive while the load runs share it.
    const pending = Promise.resolve().then(loader);
    savedCache = pending;
    pending.catch((err: unknown) => {
      console.error("Failed to load saved document formats:", err);
      // A failed load is not kept: the next caller tries again.
      if (savedCache === pending) savedCache = undefined;
    });
  }
  try {
    return await savedCache;
  } catch {
    return [];
  }
}

/** Saved formats first, in the loader's order, then built-in ones in registration order. */
export async function formatsFor(target?: string): Promise<DocFormatRuntime[]> {
  const all = [...(await savedFormats()), ...builtIns];
  return target === undefined ? all : all.filter((format) => format.target === target);
}

function scoreOf(format: DocFormatRuntime, input: DocumentInput): number {
  try {
    const score = format.detect(input);
    return Number.isFinite(score) ? score : 0;
  } catch (err) {
    console.error(`Format ${format.id} failed to detect:`, err);
    return 0;
  }
}

/** Every format of the target that reads this kind of input, best score first. */
export async function rankFormats(target: string, input: DocumentInput): Promise<RankedFormat[]> {
  const candidates = (await formatsFor(target)).filter((format) => format.accepts.includes(input.type));
  // The sort is stable: on equal scores saved formats stay ahead of built-in ones, and
  // built-in ones keep their registration order.
  return candidates.map((format) => ({ format, score: scoreOf(format, input) })).sort((a, b) => b.score - a.score);
}

// Each screen words "not recognised" its own way; this is what the outcome itself says.
export const UNRECOGNISED_MESSAGE = "No known layout matched this document.";

/**
 * The first format at or above the threshold that parses the document, with its result; when
 * none does, the problem that nothing matched. A parser that fails is logged and the next
 * format tried.
 */
export async function recogniseDocument<Result = unknown>(
  target: string,
  input: DocumentInput,
): Promise<ReadOutcome<Recognition<Result>>> {
  for (const { format, score } of await rankFormats(target, input)) {
    if (score < RECOGNITION_THRESHOLD) break;
    try {
      const result = (await format.parse(input)) as Result;
      return readOk({ format: format as DocFormatRuntime<Result>, result });
    } catch (err) {
      console.error(`Format ${format.id} matched but failed to parse:`, err);
    }
  }
  return readFailed(UNRECOGNISED_MESSAGE);
}

/** Forgets every target and format; for tests, which each build the registry they need. */
export function resetImportRegistry(): void {
  targets.clear();
  builtIns.length = 0;
  savedLoader = undefined;
  savedCache = undefined;
}
