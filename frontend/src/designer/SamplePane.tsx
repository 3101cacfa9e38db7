import type { DocumentInput } from "../import/document";
import type { FormatLine } from "../import/formats/formatLines";
import type { Picking } from "./definition";
import { PdfSample } from "./PdfSample";
import { SheetSample } from "./SheetSample";

export interface CellPick {
  line: FormatLine;
  cell: number;
}

export interface SampleMarks {
  header: { page: number; y: number } | null;
  /** "page:y:cell" → the field label whose rule reads there. */
  labels: Map<string, string>;
}

export const markKey = (page: number, y: number, cell: number) => `${page}:${y}:${cell}`;

interface SamplePaneProps {
  input: DocumentInput;
  lines: readonly FormatLine[];
  sheet: number;
  onSheet: (sheet: number) => void;
  picking: Picking | null;
  pickingLabel: string;
  marks: SampleMarks;
  onPick: (pick: CellPick) => void;
}

function hint(picking: Picking | null, fieldLabel: string): string {
  if (!picking) return "Use a \u201cPick\u201d button, then click in the sample.";
  if (picking.mode === "field") return `Click the label of \u201c${fieldLabel}\u201d in the sample (Esc to cancel).`;
  if (picking.mode === "header") return "Click the table\u2019s header row in the sample (Esc to cancel).";
  return "Click a heading or label printed on every document of this layout (Esc to cancel).";
}

// The sample as the user sees it, where every pick is made.
export function SamplePane({ input, lines, sheet, onSheet, picking, pickingLabel, marks, onPick }: SamplePaneProps) {
  return (
    <section className="des-sample" aria-label="Sample">
      <div className="des-sample-bar">
        <strong>Sample</strong>
        {input.type === "sheet" && input.sheets.length > 1 && (
          <label className="des-inline">
            Sheet
            <select value={sheet} onChange={(event) => onSheet(Number(event.target.value))}>
              {input.sheets.map((each, at) => (
                <option key={at} value={at}>
                  {each.name}
                </option>
              ))}
            </select>
          </label>
        )}
        <span className={`des-hint${picking ? " is-picking" : ""}`} role="status">
          {hint(picking, pickingLabel)}
        </span>
      </div>
      <div className={`des-sample-body${picking ? " is-picking" : ""}`}>
        {input.type === "pdf" ? (
          <PdfSample lines={lines} picking={picking !== null} marks={marks} onPick={onPick} />
        ) : (
          <SheetSample
            sheet={input.sheets[sheet]}
            sheetNumber={sheet + 1}
            lines={lines}
            picking={picking !== null}
            marks={marks}
            onPick={onPick}
          />
        )}
      </div>
    </section>
  );
}
