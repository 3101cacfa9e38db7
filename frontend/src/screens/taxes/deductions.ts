// A year's deduction heads: the stored ones, or the four default heads created once for a year
// that has none, however many times the screen asks while they are being made.
import type { Deduction } from "../../core/taxes";
import { DEFAULT_HEADS } from "./plan";

/** The core's deduction calls, handed in by the screen's hook. */
export interface DeductionStore {
  list: (profile: string, yearStart: number) => Promise<Deduction[] | null>;
  save: (profile: string, deduction: Deduction) => Promise<Deduction>;
}

const creating = new Map<string, Promise<Deduction[]>>();

export function yearDeductions(store: DeductionStore, profile: string, yearStart: number): Promise<Deduction[]> {
  const key = `${profile}\n${yearStart}`;
  const pending = creating.get(key);
  if (pending) return pending;
  const load = (async () => {
    const stored = (await store.list(profile, yearStart)) ?? [];
    if (stored.length > 0) return stored;
    const made: Deduction[] = [];
    // One after another, so the heads keep their order.
    for (const head of DEFAULT_HEADS) made.push(await store.save(profile, { id: "", yearStart, claimed: 0, ...head }));
    return made;
  })();
  creating.set(key, load);
  const forget = () => {
    if (creating.get(key) === load) creating.delete(key);
  };
  load.then(forget, forget);
  return load;
}
