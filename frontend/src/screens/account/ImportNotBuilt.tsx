import { importableFile, type StatementImportProps } from "./statementImport";

// Stands where the statement reader's status and review table go, until that reader exists.
export function ImportNotBuilt({ file }: StatementImportProps) {
  if (!file || !importableFile(file.name)) return null;
  return (
    <p className="acct-import-note" role="status">
      Reading statements is not built yet, so this file won't fill the form. Fill in the details by hand; the file is
      still attached.
    </p>
  );
}
