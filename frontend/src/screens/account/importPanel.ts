// The statement reader's panel, loaded the first time a statement dialog opens: the reading
// engine (pdf.js, the parsers, the format designer) stays out of the page's first view.
import { lazy } from "react";
import type { StatementImportPanel } from "./statementImport";

export const statementImportPanel: StatementImportPanel = lazy(() => import("./import/StatementImport"));
