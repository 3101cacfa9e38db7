import { memo } from "react";
import type { Sheet } from "../import/document";
import type { FormatLine } from "../import/formats/formatLines";
import { cellText } from "../import/sheetHelpers";
import { type CellPick, markKey, type SampleMarks } from "./SamplePane";

const MAX_ROWS = 400;
const MAX_COLUMNS = 40;

interface SheetSampleProps {
  sheet: Sheet | undefined;
  /** The sheet's number in the workbook, from 1, as the sample's lines count it. */
  sheetNumber: number;
  lines: readonly FormatLine[];
  picking: boolean;
  marks: SampleMarks;
  onPick: (pick: CellPick) => void;
}

function columnName(index: number): string {
  let name = "";
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) name = String.fromCharCode(65 + ((n - 1) % 26)) + name;
  return name;
}

// The chosen sheet as a grid; only cells with something in them can be picked.
export const SheetSample = memo(function SheetSample({
  sheet,
  sheetNumber,
  lines,
  picking,
  marks,
  onPick,
}: SheetSampleProps) {
  if (!sheet || sheet.rows.length === 0) return <p className="des-empty">This sheet is empty.</p>;
  const rows = sheet.rows.slice(0, MAX_ROWS);
  const width = Math.min(MAX_COLUMNS, Math.max(...rows.map((row) => row.length)));
  const lineOf = new Map(lines.filter((line) => line.page === sheetNumber).map((line) => [line.y, line]));
  return (
    <>
      {sheet.rows.length > MAX_ROWS && (
        <p className="des-limit">
          Showing the first {MAX_ROWS} of {sheet.rows.length} rows.
        </p>
      )}
      <table className="des-grid">
        <thead>
          <tr>
            <th scope="col" aria-label="Row" />
            {Array.from({ length: width }, (_, column) => (
              <th key={column} scope="col">
                {columnName(column)}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row, y) => {
            const line = lineOf.get(y);
            const isHeader = marks.header?.page === sheetNumber && marks.header.y === y;
            return (
              <tr key={y} className={isHeader ? "is-header" : undefined}>
                <th scope="row">{y + 1}</th>
                {Array.from({ length: width }, (_, column) => {
                  const text = cellText(row[column] ?? null);
                  const position = line ? line.cells.findIndex((cell) => cell.x === column) : -1;
                  if (!line || text === "" || position < 0) return <td key={column} />;
                  const field = marks.labels.get(markKey(sheetNumber, y, position));
                  return (
                    <td key={column}>
                      <button
                        type="button"
                        className={`des-cell${field ? " is-label" : ""}`}
                        tabIndex={picking ? 0 : -1}
                        title={field ? `${field}: ${text}` : undefined}
                        onClick={() => onPick({ line, cell: position })}
                      >
                        {text}
                      </button>
                    </td>
                  );
                })}
              </tr>
            );
          })}
        </tbody>
      </table>
    </>
  );
});
