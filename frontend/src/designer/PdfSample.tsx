import { Fragment, memo } from "react";
import type { FormatLine } from "../import/formats/formatLines";
import { type CellPick, markKey, type SampleMarks } from "./SamplePane";

const MAX_LINES = 1500;
const SCALE = 1.3;

interface PdfSampleProps {
  lines: readonly FormatLine[];
  picking: boolean;
  marks: SampleMarks;
  onPick: (pick: CellPick) => void;
}

// The PDF's lines page by page, each cell where the page prints it. Up to 1500 lines of
// buttons: drawn again only when the sample, the marks or the picking mode change.
export const PdfSample = memo(function PdfSample({ lines, picking, marks, onPick }: PdfSampleProps) {
  if (lines.length === 0)
    return <p className="des-empty">No text found in this PDF (a scanned image can't be read).</p>;
  const shown = lines.slice(0, MAX_LINES);
  const width = Math.max(...shown.map((line) => line.cells.reduce((end, cell) => Math.max(end, cell.x + cell.w), 0)));
  return (
    <div className="des-pdf" style={{ width: `${Math.ceil(width * SCALE) + 24}px` }}>
      {lines.length > MAX_LINES && (
        <p className="des-limit">
          Showing the first {MAX_LINES} of {lines.length} lines.
        </p>
      )}
      {shown.map((line, at) => {
        const isHeader = marks.header?.page === line.page && marks.header.y === line.y;
        return (
          <Fragment key={`${line.page}:${line.y}:${at}`}>
            {(at === 0 || shown[at - 1]!.page !== line.page) && <div className="des-page">Page {line.page}</div>}
            <div className={`des-line${isHeader ? " is-header" : ""}`}>
              {line.cells.map((cell, position) => {
                const field = marks.labels.get(markKey(line.page, line.y, position));
                return (
                  <button
                    key={position}
                    type="button"
                    className={`des-cell${field ? " is-label" : ""}`}
                    style={{ left: `${cell.x * SCALE}px` }}
                    tabIndex={picking ? 0 : -1}
                    title={field ? `${field}: ${cell.text}` : undefined}
                    onClick={() => onPick({ line, cell: position })}
                  >
                    {cell.text}
                  </button>
                );
              })}
            </div>
          </Fragment>
        );
      })}
    </div>
  );
});
