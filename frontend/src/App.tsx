import { useEffect, useState } from "react";
import { errorText } from "./core/bridge";
import { ListProfiles } from "./core/methods";
import type { Profile, ThemeMode } from "./core/types";
import { defaultProfile } from "./shell/profiles";
import { Header } from "./shell/Header";
import { effectiveTheme, isThemeMode, useDocumentTheme, useSystemPrefersDark } from "./shell/theme";

// The root owns what the whole page shares: the profile list, which profile is current, and
// the theme that profile carries. Screens receive these; they never choose them.
export default function App() {
  const [profiles, setProfiles] = useState<Profile[]>([]);
  const [currentName, setCurrentName] = useState("");
  const [themeMode, setThemeMode] = useState<ThemeMode>("system");
  const [loadError, setLoadError] = useState<string | null>(null);

  useEffect(() => {
    let stale = false;
    ListProfiles()
      .then((list) => {
        if (stale) return;
        setProfiles(list);
        setCurrentName(defaultProfile(list)?.name ?? "");
        setLoadError(null);
      })
      .catch((err: unknown) => {
        console.error("Failed to load profiles:", err);
        if (!stale) setLoadError(errorText(err));
      });
    return () => {
      stale = true;
    };
  }, []);

  const current = profiles.find((profile) => profile.name === currentName);

  // A profile without a (known) theme keeps whatever is in effect rather than resetting it.
  const profileTheme = current?.baseTheme ?? "";
  useEffect(() => {
    if (isThemeMode(profileTheme)) setThemeMode(profileTheme);
  }, [currentName, profileTheme]);

  const systemPrefersDark = useSystemPrefersDark();
  useDocumentTheme(effectiveTheme(themeMode, systemPrefersDark));

  return (
    <div className="app">
      <Header profile={current} />
      <main className="app-content">
        {loadError !== null && (
          <p className="load-error" role="alert">
            Could not load the profiles: {loadError}
          </p>
        )}
      </main>
    </div>
  );
}
