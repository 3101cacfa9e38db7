import type { Profile } from "../core/types";

// The administrator opens the program; a list without one falls back to its oldest profile.
export function defaultProfile(profiles: readonly Profile[]): Profile | undefined {
  return profiles.find((profile) => profile.isAdmin) ?? profiles[0];
}
