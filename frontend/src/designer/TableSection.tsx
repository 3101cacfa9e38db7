import type { BlankDateRule } from "../import/formats/definition";
import type { FormatLine } from "../import/formats/formatLines";
import type { FieldDef } from "../import/registry";
import { Button } from "../ui/Button";
import type { DesignerState } from "./definition";

const BLANK_DATE_CHOICES: { value: BlankDateRule; label: string }[] = [
  { value: "wrap", label: "Continue the previous row's text" },
  { value: "sameDate", label: "Are rows with the previous date" },
  { value: "skip", label: "Are skipped" },
];

type TableState = Pick<DesignerState, "columns" | "dateField" | "blankDate" | "wrapField" | "end" | "skip">;

interface TableSectionProps {
  rowFields: FieldDef[];
  header: FormatLine | undefined;
  state: TableState;
  picking: boolean;
  onPick: () => void;
  onColumn: (position: number, field: string) => void;
  onChange: (change: Partial<TableState>) => void;
}

const fieldLabel = (field: FieldDef) => `${field.label}${field.required ? " *" : ""}`;

// The table of rows: its header line, which column holds which row field, and how lines become rows.
export function TableSection({ rowFields, header, state, picking, onPick, onColumn, onChange }: TableSectionProps) {
  const mappedKeys = new Set(Object.values(state.columns));
  const mapped = rowFields.filter((field) => mappedKeys.has(field.key));
  const missing = rowFields.filter((field) => field.required && !mappedKeys.has(field.key));
  const textFields = mapped.filter((field) => field.kind === "text");
  return (
    <section className="des-section" aria-labelledby="des-table">
      <div className="des-section-head">
        <h3 id="des-table">Table</h3>
        <Button kind={picking ? "primary" : "secondary"} aria-pressed={picking} onClick={onPick}>
          {header ? "Pick again" : "Pick header row"}
        </Button>
      </div>
      {!header ? (
        <p className="des-note">
          Pick the row with the column names (Date, Description, …). Rows are read from below it.
        </p>
      ) : (
        <>
          <div className="des-columns">
            {header.cells.map((cell, position) => (
              <label key={position} className="des-column">
                <span className="des-column-name">{cell.text}</span>
                <select
                  aria-label={cell.text}
                  value={state.columns[position] ?? ""}
                  onChange={(event) => onColumn(position, event.target.value)}
                >
                  <option value="">— not used —</option>
                  {rowFields.map((field) => (
                    <option key={field.key} value={field.key}>
                      {fieldLabel(field)}
                    </option>
                  ))}
                </select>
              </label>
            ))}
          </div>
          {missing.length > 0 && (
            <p className="des-warn">Required columns not mapped: {missing.map((field) => field.label).join(", ")}.</p>
          )}
          <div className="des-grid-form">
            <label>
              A row starts at a date in
              <select value={state.dateField} onChange={(event) => onChange({ dateField: event.target.value })}>
                <option value="">— every line is a row —</option>
                {mapped.map((field) => (
                  <option key={field.key} value={field.key}>
                    {field.label}
                  </option>
                ))}
              </select>
            </label>
            <label>
              Lines without a date
              <select
                value={state.blankDate}
                disabled={state.dateField === ""}
                onChange={(event) => onChange({ blankDate: event.target.value as BlankDateRule })}
              >
                {BLANK_DATE_CHOICES.map((choice) => (
                  <option key={choice.value} value={choice.value}>
                    {choice.label}
                  </option>
                ))}
              </select>
            </label>
            {state.blankDate === "wrap" && state.dateField !== "" && (
              <label>
                Continued text goes to
                <select value={state.wrapField} onChange={(event) => onChange({ wrapField: event.target.value })}>
                  <option value="">— dropped —</option>
                  {textFields.map((field) => (
                    <option key={field.key} value={field.key}>
                      {field.label}
                    </option>
                  ))}
                </select>
              </label>
            )}
            <label>
              Table ends at
              <input
                className="des-input"
                placeholder="e.g. Closing balance"
                value={state.end}
                onChange={(event) => onChange({ end: event.target.value })}
              />
            </label>
            <label>
              Skip lines with
              <input
                className="des-input"
                placeholder="e.g. Brought forward, Total"
                value={state.skip}
                onChange={(event) => onChange({ skip: event.target.value })}
              />
            </label>
          </div>
        </>
      )}
    </section>
  );
}
