// The profile list, which profile is current, and the three preferences the current profile
// carries (theme mode, accent, currency). Preferences take effect at once and are saved into
// the profile; a profile without a known value for one keeps what is in effect.
import { useCallback, useEffect, useState } from "react";
import {
  CreateProfile,
  DeleteProfile,
  ListProfiles,
  RenameProfile,
  RestoreProfileData,
  UpdateProfile,
} from "../core/methods";
import type { Profile, ThemeMode } from "../core/types";
import { DEFAULT_ACCENT, isAccentId } from "./accents";
import { defaultProfile } from "./profiles";
import { isThemeMode } from "./theme";
import { errorText } from "../format/errors";

export const CURRENCIES = ["INR", "EUR", "USD"] as const;
export const isCurrency = (value: string): boolean => (CURRENCIES as readonly string[]).includes(value);

export type ProfileSetting = "baseTheme" | "themeColor" | "currency";

export interface ProfileDraft {
  name: string;
  color: string;
}

export interface ProfileState {
  profiles: Profile[];
  current: Profile | undefined;
  currentName: string;
  themeMode: ThemeMode;
  accent: string;
  currency: string;
  selectProfile: (name: string) => void;
  saveSetting: (setting: ProfileSetting, value: string) => void;
  addProfile: (draft: ProfileDraft) => Promise<void>;
  editProfile: (original: Profile, draft: ProfileDraft) => Promise<void>;
  deleteProfile: (name: string) => Promise<void>;
  // Makes a profile from an export's archive and makes it current; resolves to its name.
  restoreProfile: (fileName: string, data: Uint8Array) => Promise<string>;
}

// The profile list is what the page shows first, so it is asked for as soon as the bridge exists
// (main.tsx), while React and the frame are still being set up. When it has arrived by the first
// render, that render already shows the profile; otherwise the first mount takes the request
// rather than making its own.
let earlyProfiles: Promise<Profile[]> | null = null;
let earlyList: Profile[] | null = null;

/** Starts the request; resolves once it has settled, however it ended. */
export function requestProfilesEarly(): Promise<void> {
  earlyProfiles ??= ListProfiles();
  return earlyProfiles.then(
    (list) => {
      earlyList = list ?? [];
    },
    // Reported where the root takes the request; here it must not count as unhandled.
    () => undefined,
  );
}

export function useProfiles(): ProfileState & { loadError: string | null } {
  // Read, not taken: StrictMode runs this initialiser twice. The effect below takes it.
  const [early] = useState(() => earlyList);
  const [profiles, setProfiles] = useState<Profile[]>(() => early ?? []);
  const [currentName, setCurrentName] = useState(() => (early ? (defaultProfile(early)?.name ?? "") : ""));
  const [themeMode, setThemeMode] = useState<ThemeMode>("system");
  const [accent, setAccent] = useState(DEFAULT_ACCENT);
  const [currency, setCurrency] = useState("INR");
  const [loadError, setLoadError] = useState<string | null>(null);

  useEffect(() => {
    if (early) {
      earlyProfiles = null;
      earlyList = null;
      return;
    }
    let stale = false;
    const request = earlyProfiles ?? ListProfiles();
    earlyProfiles = null;
    request
      .then((list) => {
        if (stale) return;
        setLoadError(null);
        if (!list || list.length === 0) return;
        setProfiles(list);
        setCurrentName(defaultProfile(list)?.name ?? "");
      })
      .catch((err: unknown) => {
        console.error("Failed to load profiles:", err);
        if (!stale) setLoadError(errorText(err));
      });
    return () => {
      stale = true;
    };
  }, [early]);

  const current = profiles.find((profile) => profile.name === currentName);

  const profileTheme = current?.baseTheme ?? "";
  const profileAccent = current?.themeColor ?? "";
  const profileCurrency = current?.currency ?? "";
  useEffect(() => {
    if (isThemeMode(profileTheme)) setThemeMode(profileTheme);
    if (isAccentId(profileAccent)) setAccent(profileAccent);
    if (isCurrency(profileCurrency)) setCurrency(profileCurrency);
  }, [currentName, profileTheme, profileAccent, profileCurrency]);

  const replace = useCallback((oldName: string, record: Profile) => {
    setProfiles((list) => list.map((profile) => (profile.name === oldName ? record : profile)));
  }, []);

  const saveSetting = useCallback(
    (setting: ProfileSetting, value: string) => {
      if (setting === "baseTheme" && isThemeMode(value)) setThemeMode(value);
      if (setting === "themeColor") setAccent(value);
      if (setting === "currency") setCurrency(value);
      if (!current) return;
      UpdateProfile({ ...current, [setting]: value })
        .then((saved) => replace(current.name, saved))
        .catch((err: unknown) => console.error("Failed to save profile settings:", err));
    },
    [current, replace],
  );

  const addProfile = useCallback(
    async ({ name, color }: ProfileDraft) => {
      const created = await CreateProfile({
        name: name.trim(),
        color,
        currency,
        baseTheme: themeMode,
        themeColor: accent,
        isAdmin: false,
        notifications: [],
      });
      setProfiles((list) => [...list, created]);
    },
    [currency, themeMode, accent],
  );

  const editProfile = useCallback(
    async (original: Profile, { name, color }: ProfileDraft) => {
      const newName = name.trim();
      let record = original;
      if (newName !== original.name) {
        record = await RenameProfile(original.name, newName);
        // The rename is done even if the colour save below fails: the list must show it.
        replace(original.name, record);
        setCurrentName((currentNow) => (currentNow === original.name ? record.name : currentNow));
      }
      const saved = await UpdateProfile({ ...record, color });
      replace(record.name, saved);
    },
    [replace],
  );

  const deleteProfile = useCallback(async (name: string) => {
    await DeleteProfile(name);
    // The core may have moved the administrator mark or made a new Guest.
    const list = (await ListProfiles()) ?? [];
    setProfiles(list);
    setCurrentName((currentNow) =>
      currentNow === name || !list.some((p) => p.name === currentNow) ? (defaultProfile(list)?.name ?? "") : currentNow,
    );
  }, []);

  const restoreProfile = useCallback(async (fileName: string, data: Uint8Array) => {
    const restored = await RestoreProfileData(fileName, data, "");
    setProfiles((await ListProfiles()) ?? []);
    setCurrentName(restored.name);
    return restored.name;
  }, []);

  return {
    profiles,
    current,
    currentName: current ? currentName : "",
    themeMode,
    accent,
    currency,
    selectProfile: setCurrentName,
    saveSetting,
    addProfile,
    editProfile,
    deleteProfile,
    restoreProfile,
    loadError,
  };
}
