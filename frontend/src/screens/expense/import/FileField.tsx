import { type ChangeEvent, forwardRef, useId } from "react";

export const ACCEPTED_FILES = ".csv,.tsv,.xlsx,.xls,.json,.xml";

interface FileFieldProps {
  onChoose: (file: File | null) => void;
}

// The file picker and what it reads; the column names are shown as code, since they are what
// a file's header has to say.
export const FileField = forwardRef<HTMLInputElement, FileFieldProps>(function FileField({ onChoose }, ref) {
  const id = useId();
  const helpId = useId();
  const changed = (event: ChangeEvent<HTMLInputElement>) => onChoose(event.target.files?.[0] ?? null);
  return (
    <div className="exp-imp-file">
      <label className="exp-imp-label" htmlFor={id}>
        File to import
      </label>
      <input ref={ref} id={id} type="file" accept={ACCEPTED_FILES} aria-describedby={helpId} onChange={changed} />
      <p id={helpId} className="exp-imp-help">
        Excel (.xlsx or .xls, every sheet), CSV, JSON or XML (one &lt;expense&gt; element each). ExpenseNote exports are
        read as they are; other tables by their column names, and you can teach the app any other layout. Needs{" "}
        <code>date</code>, <code>description</code> (what you paid for) and <code>amount</code>; <code>category</code>,{" "}
        <code>account</code>, <code>type</code> and <code>group</code> (several separated by <code>;</code>) are
        optional. Dates are read day first. Income rows are left out. Matching Mapper rules set the category and add
        groups.
      </p>
    </div>
  );
});
