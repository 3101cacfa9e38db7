// The profiles of preview mode, kept in memory so the frame's dialogs work as they would.
import type { Profile } from "../core/types";
import type { SampleHandlers } from "./types";

const sampleProfile = (name: string, color: string, isAdmin: boolean): Profile => ({
  name,
  color,
  currency: "INR",
  baseTheme: "system",
  themeColor: "green",
  isAdmin,
  notifications: [],
});

let profiles: Profile[] = [sampleProfile("Asha", "#10b981", true), sampleProfile("Ravi", "#3b82f6", false)];

function find(name: string): Profile {
  const found = profiles.find((profile) => profile.name === name);
  if (!found) throw new Error("profile not found");
  return found;
}

function checkFree(name: string): void {
  if (profiles.some((profile) => profile.name === name)) throw new Error("profile name already in use");
}

export const shellSamples: SampleHandlers = {
  ListProfiles: () => profiles.map((profile) => ({ ...profile })),
  CreateProfile: (profile: Profile) => {
    const name = profile.name.trim();
    if (!name) throw new Error("profile name is required");
    checkFree(name);
    const created = { ...profile, name, isAdmin: false };
    profiles = [...profiles, created];
    return created;
  },
  UpdateProfile: (profile: Profile) => {
    const stored = find(profile.name);
    const updated = { ...profile, isAdmin: stored.isAdmin };
    profiles = profiles.map((p) => (p.name === profile.name ? updated : p));
    return updated;
  },
  RenameProfile: (current: string, next: string) => {
    const stored = find(current);
    const name = next.trim();
    if (name !== current) checkFree(name);
    const renamed = { ...stored, name };
    profiles = profiles.map((p) => (p.name === current ? renamed : p));
    return renamed;
  },
  DeleteProfile: (name: string) => {
    const stored = find(name);
    profiles = profiles.filter((p) => p !== stored);
    if (profiles.length === 0) profiles = [sampleProfile("Guest", "", true)];
    else if (stored.isAdmin) profiles = profiles.map((p, i) => (i === 0 ? { ...p, isAdmin: true } : p));
    return null;
  },
  ExportProfileData: () => {
    throw new Error("Export is not available with sample data.");
  },
};
