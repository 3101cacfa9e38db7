// Every generated tax document, from one seed: the same documents on every run and machine.
import { composeChallan } from "./challan";
import { composeComputation } from "./computation";
import { composeForm16 } from "./form16";
import { composeAcknowledgement, composeItr } from "./returns";
import { type Rng, seeded } from "./sheet";
import { PORTAL_PASSWORD_DOB, composeStatement } from "./statements";
import type { Composed } from "./types";

export type { Composed } from "./types";
export { PAGE_HEIGHT, type Placed } from "./sheet";

export const SEED = 2026_12;
export const PER_KIND = 16;

const COMPOSERS: readonly [string, (rng: Rng, index: number) => Composed][] = [
  ["form16", composeForm16],
  ["itr", composeItr],
  ["itr-ack", composeAcknowledgement],
  ["challan", composeChallan],
  ["computation", composeComputation],
  ["ais", (rng, i) => composeStatement(rng, i, "ais")],
  ["tis", (rng, i) => composeStatement(rng, i, "tis")],
];

/**
 * PER_KIND documents of each kind. The first AIS and TIS and one Form 16 are locked copies, the
 * way the portal locks its statements: the PAN in lower case followed by the date of birth.
 */
export function generateTaxDocuments(seed = SEED, perKind = PER_KIND): Composed[] {
  const rng = seeded(seed);
  const documents: Composed[] = [];
  for (const [kind, compose] of COMPOSERS) {
    for (let i = 0; i < perKind; i++) {
      const document = compose(rng, i);
      if ((kind === "ais" || kind === "tis" || kind === "form16") && i === 0) {
        document.password = `abcpe${1000 + documents.length}f${rng.pick(PORTAL_PASSWORD_DOB)}`;
        document.name += "-locked";
      }
      documents.push(document);
    }
  }
  return documents;
}
