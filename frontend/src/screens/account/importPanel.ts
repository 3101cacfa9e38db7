// The statement reader plugs in here: once it exists, this names its panel (a lazily loaded
// component is fine) and the statement dialog shows it instead of the "not built yet" line.
import type { StatementImportPanel } from "./statementImport";

export const statementImportPanel: StatementImportPanel | null = null;
