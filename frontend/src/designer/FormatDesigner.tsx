import { type KeyboardEvent, useCallback, useMemo, useRef, useState } from "react";
import type { DocumentInput } from "../import/document";
import type { Locator } from "../import/formats/definition";
import { formatLines } from "../import/formats/formatLines";
import { saveFormat, savedFormatRuntime } from "../import/formats/library";
import { findLabel } from "../import/formats/locate";
import { type DocFormatRuntime, importTarget } from "../import/registry";
import { ensureImportRegistry } from "../import/setup";
import { Button } from "../ui/Button";
import { Dialog } from "../ui/Dialog";
import { NO_READER_BODY, saveBlocker } from "./checks";
import {
  type DesignerState,
  type EditedFormat,
  type Picking,
  buildDefinition,
  extractionLines,
  findLine,
  indexOfLine,
  initialState,
  readSheetName,
} from "./definition";
import { FieldRow } from "./FieldRow";
import { PhrasesSection } from "./PhrasesSection";
import { addPhrase, assignColumn, firstMappedDate, pickField, pickHeader } from "./picking";
import { PreviewSection } from "./PreviewSection";
import { labelFromCell, suggestPhrases } from "./rules";
import { type CellPick, markKey, SamplePane, type SampleMarks } from "./SamplePane";
import { TableSection } from "./TableSection";
import { safeScore, usePreview } from "./usePreview";
import "./designer.css";
import "./designerSettings.css";
import { errorText } from "../format/errors";

export interface FormatDesignerProps {
  /** The import target the format reads. */
  target: string;
  input: DocumentInput;
  fileName: string;
  edited?: EditedFormat | undefined;
  onClose: () => void;
  /** After a save; the caller closes the designer. */
  onSaved: (format: DocFormatRuntime) => void;
}

// "Teach this format": the user picks phrases, labels and the table header in the sample, and
// the definition is rebuilt, tried on the sample and shown after every change.
export default function FormatDesigner({
  target: targetKey,
  input,
  fileName,
  edited,
  onClose,
  onSaved,
}: FormatDesignerProps) {
  const target = useMemo(() => {
    ensureImportRegistry();
    return importTarget(targetKey);
  }, [targetKey]);
  const [state, setState] = useState<DesignerState>(() => initialState({ target, targetKey, input, fileName, edited }));
  const [picking, setPicking] = useState<Picking | null>(null);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState("");

  const lines = useMemo(() => formatLines(input), [input]);
  const extraction = useMemo(() => extractionLines(input, state), [input, state.sheet, state.onlySheet]);
  const spec = buildDefinition(targetKey, input, lines, state);
  const score = safeScore(spec, input);
  const preview = usePreview(spec, input, target);
  const header = findLine(lines, state.header);
  const isPdf = input.type === "pdf";

  const update = (change: Partial<DesignerState>) => {
    setError("");
    setState((current) => ({ ...current, ...change }));
  };
  const setRule = (key: string, rule: Locator | undefined) => {
    const rules = Object.assign(Object.create(null) as Record<string, Locator>, state.rules);
    if (rule) rules[key] = rule;
    else delete rules[key];
    update({ rules });
  };
  const toggle = (next: Picking) =>
    setPicking((current) => (current && JSON.stringify(current) === JSON.stringify(next) ? null : next));

  const onPick = ({ line, cell }: CellPick) => {
    if (!picking || !target) return;
    const text = line.cells[cell]?.text ?? "";
    setPicking(null);
    if (picking.mode === "phrase") {
      update({ phrases: addPhrase(state.phrases, labelFromCell(text)) });
    } else if (picking.mode === "header") {
      update({ header: { page: line.page, y: line.y }, ...pickHeader(line, target.rowFields) });
    } else {
      const pick = pickField(extraction, line, text, isPdf);
      if (pick && "error" in pick) setError(pick.error);
      else if (pick) setRule(picking.key, pick.rule);
    }
  };

  // The sample pane keeps one click handler for its life, so its many cells are not redrawn on
  // every key typed in the settings.
  const latestPick = useRef(onPick);
  latestPick.current = onPick;
  const pickInSample = useCallback((pick: CellPick) => latestPick.current(pick), []);

  const suggest = () => {
    const at = indexOfLine(extraction, state.header);
    const known = new Set(state.phrases.map((phrase) => phrase.toLowerCase()));
    const fresh = suggestPhrases(input, at >= 0 ? at : undefined, readSheetName(input, state), 4).filter(
      (phrase) => !known.has(phrase.toLowerCase()),
    );
    update({ phrases: [...state.phrases, ...fresh] });
  };

  const onColumn = (position: number, field: string) => {
    const columns = assignColumn(state.columns, position, field);
    const mapped = new Set(Object.values(columns));
    let dateField = mapped.has(state.dateField) ? state.dateField : "";
    if (dateField === "" && target) dateField = firstMappedDate(columns, target.rowFields);
    update({ columns, dateField });
  };

  const marks: SampleMarks = useMemo(() => {
    const labels = new Map<string, string>();
    for (const field of target?.docFields ?? []) {
      const rule = state.rules[field.key];
      if (!rule || rule.how === "regex" || rule.label.trim() === "") continue;
      let remaining = rule.occurrence ?? 0;
      for (const line of extraction) {
        const place = findLabel(line, rule.label);
        if (!place || remaining-- > 0) continue;
        labels.set(markKey(line.page, line.y, place.cell), field.label);
        break;
      }
    }
    return { header: state.header, labels };
  }, [target, state.rules, state.header, extraction]);

  const blocker = saveBlocker({ hasReader: target !== undefined, name: state.name, spec, score });
  const save = async () => {
    if (blocker || saving) return;
    setSaving(true);
    setError("");
    try {
      const saved = await saveFormat(edited?.id, state.name, spec);
      onSaved(savedFormatRuntime(saved));
    } catch (err) {
      setError(errorText(err));
      setSaving(false);
    }
  };

  // Escape first leaves a picking mode; only without one does it reach the dialog and close it.
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === "Escape" && picking) {
      event.preventDefault();
      setPicking(null);
    }
  };

  const title = `${edited ? "Edit format" : "Teach this format"} · ${target?.label ?? targetKey}`;
  const sheetName = input.type === "sheet" ? (input.sheets[state.sheet]?.name ?? "") : "";
  const pickingField =
    picking?.mode === "field" ? target?.docFields.find((field) => field.key === picking.key) : undefined;

  return (
    <Dialog
      title={title}
      onClose={onClose}
      width={1320}
      footer={
        target && (
          <>
            <p className={`des-foot-message${error ? " is-error" : ""}`} role={error ? "alert" : "status"}>
              {error || blocker}
            </p>
            <Button onClick={onClose}>Cancel</Button>
            <Button kind="primary" disabled={blocker !== "" || saving} onClick={() => void save()}>
              {saving ? "Saving…" : edited ? "Save changes" : "Save format"}
            </Button>
          </>
        )
      }
    >
      <div className="des-root" onKeyDown={onKeyDown}>
        <p className="des-subtitle">
          Sample: {fileName}. The sample is only read here; the format keeps the phrases, labels and column names you
          pick.
        </p>
        {!target ? (
          <p>{NO_READER_BODY}</p>
        ) : (
          <div className="des-panes">
            <SamplePane
              input={input}
              lines={lines}
              sheet={state.sheet}
              onSheet={(sheet) => update({ sheet })}
              picking={picking}
              pickingLabel={pickingField?.label ?? ""}
              marks={marks}
              onPick={pickInSample}
            />
            <div className="des-settings">
              <section className="des-section" aria-label="Format name">
                <label className="des-stack">
                  Format name
                  <input
                    className="des-input"
                    placeholder="e.g. Example Bank savings statement"
                    value={state.name}
                    onChange={(event) => update({ name: event.target.value })}
                  />
                </label>
                {input.type === "sheet" && input.sheets.length > 1 && (
                  <label className="des-check">
                    <input
                      type="checkbox"
                      checked={state.onlySheet}
                      onChange={(event) => update({ onlySheet: event.target.checked })}
                    />
                    Only read the sheet named “{sheetName}”
                  </label>
                )}
              </section>
              <PhrasesSection
                phrases={state.phrases}
                headerPhrases={spec.table?.header ?? []}
                picking={picking?.mode === "phrase"}
                onPick={() => toggle({ mode: "phrase" })}
                onSuggest={suggest}
                onAdd={(phrase) => update({ phrases: addPhrase(state.phrases, phrase) })}
                onRemove={(phrase) => update({ phrases: state.phrases.filter((known) => known !== phrase) })}
              />
              {target.docFields.length > 0 && (
                <section className="des-section" aria-labelledby="des-values">
                  <h3 id="des-values">Values</h3>
                  <p className="des-note">
                    Press Pick and click the label printed next to (or above) the value. Fix the label or method if the
                    value isn't right.
                  </p>
                  {target.docFields.map((field) => (
                    <FieldRow
                      key={field.key}
                      field={field}
                      rule={state.rules[field.key]}
                      value={field.key in preview.values.fields ? preview.values.fields[field.key] : undefined}
                      picking={picking?.mode === "field" && picking.key === field.key}
                      onPick={() => toggle({ mode: "field", key: field.key })}
                      onChange={(rule) => setRule(field.key, rule)}
                    />
                  ))}
                </section>
              )}
              {target.rowFields.length > 0 && (
                <TableSection
                  rowFields={target.rowFields}
                  header={header}
                  state={state}
                  picking={picking?.mode === "header"}
                  onPick={() => toggle({ mode: "header" })}
                  onColumn={onColumn}
                  onChange={update}
                />
              )}
              <PreviewSection
                spec={spec}
                score={score}
                preview={preview}
                docFields={target.docFields}
                rowFields={target.rowFields}
              />
            </div>
          </div>
        )}
      </div>
    </Dialog>
  );
}
