// What reading a tax document gives the Taxes screen.

export type TaxDocKind = "form16" | "itr" | "itr-ack" | "challan" | "computation" | "ais" | "tis";

export type TaxYearField = "salary" | "otherIncome" | "tdsProjected" | "advancePaid";

export type TaxTarget = { kind: "year"; field: TaxYearField } | { kind: "deduction"; section: string };

export interface TaxFigure {
  /** Unique within one result. */
  id: string;
  label: string;
  amount: number;
  target?: TaxTarget;
  note?: string;
  /** The amount adds to the year's value rather than replacing it. */
  add?: true;
}

/** One deductor's line of an AIS or TIS tax-deducted table. */
export interface DeductorLine {
  name: string;
  tan: string;
  /** "192", "194A"…; "" when the row names none. */
  section: string;
  paid: number;
  tax: number;
}

/** What an AIS or TIS reports beyond its figures, for checking the year against the records. */
export interface StatementDetail {
  deductors: DeductorLine[];
  /** Sale of securities and units of mutual funds, when reported. */
  securitiesSold?: number;
}

export interface TaxDocResult {
  kind: TaxDocKind;
  kindLabel: string;
  yearStart?: number;
  regime?: "new" | "old";
  figures: TaxFigure[];
  challanKey?: string;
  statement?: StatementDetail;
}

export const KIND_LABELS: Readonly<Record<TaxDocKind, string>> = {
  form16: "Form 16",
  itr: "ITR form",
  "itr-ack": "ITR acknowledgement",
  challan: "Challan",
  computation: "Tax computation statement",
  ais: "AIS",
  tis: "TIS",
};

export const yearField = (field: TaxYearField): TaxTarget => ({ kind: "year", field });
export const deductionSection = (section: string): TaxTarget => ({ kind: "deduction", section });
