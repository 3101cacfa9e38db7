import { Button } from "../../../ui";

interface ReadingStatusProps {
  fileName: string;
  /** Pages read so far and the page count, when the reader counts them. */
  done: number;
  total: number;
  /** Rows read so far, for workbooks. */
  rows?: number | undefined;
  onStop: () => void;
}

// A large workbook takes a while: say what is being read, how far it got when the reader
// tells, and let the user give up on it.
export function ReadingStatus({ fileName, done, total, rows, onStop }: ReadingStatusProps) {
  const counted = total > 1;
  return (
    <div className="exp-imp-reading">
      <p role="status">
        Reading {fileName}…{counted ? ` page ${done} of ${total}` : ""}
        {rows ? ` ${rows.toLocaleString()} rows read` : ""}
      </p>
      {counted ? (
        <progress max={total} value={done} aria-label="Pages read" />
      ) : (
        <progress aria-label="Reading the file" />
      )}
      <Button onClick={onStop}>Stop reading</Button>
    </div>
  );
}
