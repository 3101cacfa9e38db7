// Runs the definition under construction on the sample after every change: what it extracts,
// how well the sample scores, and what the target makes of the extraction.
import { useEffect, useState } from "react";
import type { DocumentInput } from "../import/document";
import type { FormatSpec } from "../import/formats/definition";
import { extractWithFormat, scoreFormat } from "../import/formats/engine";
import type { ImportTarget, TemplateValues } from "../import/registry";
import { errorText } from "../format/errors";

export interface Preview {
  values: TemplateValues;
  score: number;
  /** The target's reading of the values, or why it failed. */
  outcome: { value: unknown } | { error: string };
}

const EMPTY: TemplateValues = { fields: Object.create(null) as Record<string, string>, rows: [] };

export function safeScore(spec: FormatSpec, input: DocumentInput): number {
  try {
    return scoreFormat(spec, input);
  } catch {
    return 0;
  }
}

async function evaluate(spec: FormatSpec, input: DocumentInput, target: ImportTarget | undefined): Promise<Preview> {
  let values = EMPTY;
  try {
    values = await extractWithFormat(spec, input);
  } catch (err) {
    console.error("Template extract failed:", err);
  }
  const score = safeScore(spec, input);
  if (!target) return { values, score, outcome: { error: "No reader is registered for this kind of document." } };
  try {
    return { values, score, outcome: { value: await target.fromTemplate(values) } };
  } catch (err) {
    return { values, score, outcome: { error: errorText(err) } };
  }
}

export function usePreview(spec: FormatSpec, input: DocumentInput, target: ImportTarget | undefined): Preview {
  const [preview, setPreview] = useState<Preview>(() => ({
    values: EMPTY,
    score: safeScore(spec, input),
    outcome: { value: undefined },
  }));
  // The definition is rebuilt on every render; its text says whether anything changed.
  const key = JSON.stringify(spec);
  useEffect(() => {
    let current = true;
    void evaluate(spec, input, target).then((next) => {
      if (current) setPreview(next);
    });
    return () => {
      current = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- keyed by the definition's text
  }, [key, input, target]);
  return preview;
}
