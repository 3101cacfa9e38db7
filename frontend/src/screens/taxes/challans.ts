// The challans whose payments were added to a year, kept in the page's local storage per profile
// so a receipt read again is not added twice.
import { readStored, writeStored } from "../../shell/storage";

const key = (profile: string) => `cf.taxChallansApplied.${profile}`;

export function appliedChallans(profile: string): string[] {
  try {
    const stored: unknown = JSON.parse(readStored(key(profile)) ?? "[]");
    return Array.isArray(stored) ? stored.filter((item): item is string => typeof item === "string") : [];
  } catch {
    return [];
  }
}

export function rememberChallan(profile: string, challanKey: string): void {
  const known = appliedChallans(profile);
  if (!known.includes(challanKey)) writeStored(key(profile), JSON.stringify([...known, challanKey]));
}
