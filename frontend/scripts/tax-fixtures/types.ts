import type { TaxDocResult } from "../../src/import/parsers/tax/types";
import type { Placed } from "./sheet";

/** One generated document: its pages as placed text and the reading it must give. */
export interface Composed {
  name: string;
  pages: Placed[][];
  truth: TaxDocResult;
  /** Set for a locked copy: the password that opens it. */
  password?: string;
}
