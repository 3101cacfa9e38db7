// One entry for every tax document: recognise the kind, then read its figures and year.
import type { TextLine } from "../../document";
import { readStatement } from "./ais";
import { readChallan } from "./challan";
import { readComputation } from "./computation";
import { readForm16 } from "./form16";
import { readItr, readItrAcknowledgement } from "./itr";
import { taxDocumentKind } from "./kind";
import { KIND_LABELS, type TaxDocResult } from "./types";
import { financialYearIn } from "./year";

/** The document's reading, or undefined when it is none of the kinds known. */
export function parseTaxDocument(lines: readonly TextLine[]): TaxDocResult | undefined {
  const kind = taxDocumentKind(lines);
  if (!kind) return undefined;
  const yearStart = financialYearIn(lines);
  const result: TaxDocResult = {
    kind,
    kindLabel: KIND_LABELS[kind],
    ...(yearStart === undefined ? {} : { yearStart }),
    figures: [],
  };
  switch (kind) {
    case "form16":
    case "computation": {
      const read = kind === "form16" ? readForm16(lines) : readComputation(lines);
      result.figures = read.figures;
      if (read.regime) result.regime = read.regime;
      break;
    }
    case "itr":
      result.figures = readItr(lines);
      break;
    case "itr-ack":
      result.figures = readItrAcknowledgement(lines);
      break;
    case "challan": {
      const read = readChallan(lines);
      result.figures = read.figures;
      if (read.challanKey !== undefined) result.challanKey = read.challanKey;
      break;
    }
    case "ais":
    case "tis": {
      const read = readStatement(lines);
      result.figures = read.figures;
      result.statement = read.statement;
      break;
    }
  }
  return result;
}
