// Tax documents: recognising each kind, reading its year and figures, and the formats that do it.
export type {
  DeductorLine,
  StatementDetail,
  TaxDocKind,
  TaxDocResult,
  TaxFigure,
  TaxTarget,
  TaxYearField,
} from "./types";
export { KIND_LABELS } from "./types";
export { taxDocumentKind } from "./kind";
export { financialYearIn } from "./year";
export { parseTaxDocument } from "./parse";
export { taxDocFromTemplate } from "./template";
export { NOT_A_TAX_DOCUMENT, TAX_FORMATS, installTaxReading } from "./formats";
export { portalPasswordCandidates } from "./passwords";
