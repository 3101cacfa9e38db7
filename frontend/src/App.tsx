import { Suspense, lazy, useCallback, useMemo, useState } from "react";
import { decodeBase64 } from "./core/bridge";
import { ExportProfileData } from "./core/methods";
import type { Profile } from "./core/types";
import { DashboardScreen, PlaceholderScreen, REBUILT_PER_PROFILE, SCREENS } from "./screens/registry";
import type { PendingAction, ScreenProps, TabId } from "./screens/types";
import { DeleteProfileDialog } from "./shell/DeleteProfileDialog";
import { Header } from "./shell/Header";
import { AlertsMenu } from "./shell/notifications/AlertsMenu";
import { deriveNotifications } from "./shell/notifications/notifications";
import { ProfileDialog } from "./shell/ProfileDialog";
import { Sidebar } from "./shell/Sidebar";
import { downloadBlob } from "./shell/download";
import { SIDEBAR_KEY, TAB_KEY, readStored, writeStored } from "./shell/storage";
import { isTabId, quickActionTab, tabShown } from "./shell/tabs";
import { effectiveTheme, useDocumentTheme, useSystemPrefersDark } from "./shell/theme";
import { useDashboardSummary } from "./shell/useDashboardSummary";
import { useProfiles } from "./shell/useProfiles";
import { useShortcut } from "./shell/useShortcut";
import { FailedChanges, Notice } from "./ui";
import "./shell/shell.css";

const SettingsDialog = lazy(() => import("./shell/SettingsDialog"));
const SupportDialog = lazy(() => import("./shell/SupportDialog"));
// Fetched the first time it opens; it keeps nothing while closed anyway.
const CommandPalette = lazy(() =>
  import("./shell/CommandPalette/CommandPalette").then((module) => ({ default: module.CommandPalette })),
);

type ProfileDialogState =
  { mode: "add" } | { mode: "edit"; profile: Profile } | { mode: "delete"; name: string } | null;

// The root owns what the whole page shares: the profiles and the current one with its theme,
// accent and currency, the tab, the dialogs, and the dashboard summary that both the Dashboard
// and the header's alerts are drawn from. Screens receive these; they never choose them.
export default function App() {
  const root = useProfiles();
  const { current, currentName, currency, accent, themeMode } = root;

  const [tabId, setTabId] = useState<string>(() => readStored(TAB_KEY) ?? "dashboard");
  const tab = tabShown(tabId);
  const [collapsed, setCollapsed] = useState(() => readStored(SIDEBAR_KEY) === "true");
  const [pending, setPending] = useState<PendingAction | null>(null);
  const [dialog, setDialog] = useState<"settings" | "support" | null>(null);
  const [paletteOpen, setPaletteOpen] = useState(false);
  const [profileDialog, setProfileDialog] = useState<ProfileDialogState>(null);

  const systemPrefersDark = useSystemPrefersDark();
  const theme = effectiveTheme(themeMode, systemPrefersDark);
  useDocumentTheme(theme, accent);

  const summary = useDashboardSummary(currentName, tab);
  const notifications = useMemo(
    () => deriveNotifications(summary.summary, currency, new Date()),
    [summary.summary, currency, currentName],
  );

  const navigate = useCallback((next: TabId) => {
    setPending(null);
    setTabId(next);
    writeStored(TAB_KEY, next);
  }, []);

  const quickAction = useCallback((id: string) => {
    const target = quickActionTab(id);
    setTabId(target);
    writeStored(TAB_KEY, target);
    // A fresh object each time: asking for the same action twice is seen twice.
    setPending({ id, at: Date.now() });
  }, []);

  const openTab = useCallback((next: string) => navigate(tabShown(next)), [navigate]);
  const actionDone = useCallback(() => setPending(null), []);

  const toggleSidebar = () => {
    setCollapsed((was) => {
      writeStored(SIDEBAR_KEY, String(!was));
      return !was;
    });
  };

  useShortcut("k", () => setPaletteOpen((was) => !was));

  const exportProfile = async () => {
    if (!current) return;
    try {
      const archive = await ExportProfileData(current.name);
      downloadBlob(decodeBase64(archive.data), archive.filename, "application/zip");
    } catch (err) {
      console.error("Failed to export profile data:", err);
      throw err;
    }
  };

  const screenProps: ScreenProps = {
    theme,
    accent,
    currency,
    profile: currentName,
    pendingAction:
      pending && isTabId(quickActionTab(pending.id)) && quickActionTab(pending.id) === tab ? pending : null,
    onActionDone: actionDone,
    navigate,
  };
  const Screen = SCREENS[tab];
  const screenKey = REBUILT_PER_PROFILE.includes(tab) ? `${tab}:${currentName}` : tab;

  return (
    <div className={`shell${collapsed ? " is-collapsed" : ""}`}>
      <Sidebar
        tab={tab}
        collapsed={collapsed}
        onToggle={toggleSidebar}
        onChoose={navigate}
        onSettings={() => setDialog("settings")}
        onSupport={() => setDialog("support")}
      />
      <Header
        profiles={root.profiles}
        current={current}
        theme={theme}
        alerts={<AlertsMenu notifications={notifications} onOpenTab={openTab} />}
        onSearch={() => setPaletteOpen((was) => !was)}
        onSelectProfile={root.selectProfile}
        onEditProfile={(profile) => setProfileDialog({ mode: "edit", profile })}
        onAddProfile={() => setProfileDialog({ mode: "add" })}
        onQuickAction={quickAction}
        onToggleTheme={() => root.saveSetting("baseTheme", theme === "dark" ? "light" : "dark")}
      />
      <main className="shell-main">
        {root.loadError !== null && (
          <Notice className="shell-load-error">Could not load the profiles: {root.loadError}</Notice>
        )}
        <FailedChanges />
        <Suspense fallback={<p className="shell-loading">Loading…</p>}>
          {tab === "dashboard" ? (
            <DashboardScreen key={screenKey} {...screenProps} summary={summary} />
          ) : Screen ? (
            <Screen key={screenKey} {...screenProps} />
          ) : (
            <PlaceholderScreen key={screenKey} {...screenProps} tab={tab} />
          )}
        </Suspense>
      </main>

      <Suspense fallback={null}>
        {paletteOpen && (
          <CommandPalette
            open
            onClose={() => setPaletteOpen(false)}
            profile={currentName}
            profileNames={root.profiles.map((p) => p.name)}
            currency={currency}
            onNavigate={openTab}
            onQuickAction={quickAction}
            onSelectProfile={root.selectProfile}
          />
        )}
        {dialog === "settings" && (
          <SettingsDialog
            profile={currentName}
            currency={currency}
            themeMode={themeMode}
            accent={accent}
            onSetting={root.saveSetting}
            onExport={exportProfile}
            onClose={() => setDialog(null)}
          />
        )}
        {dialog === "support" && <SupportDialog onClose={() => setDialog(null)} />}
      </Suspense>

      {profileDialog?.mode === "add" && (
        <ProfileDialog onSubmit={root.addProfile} onClose={() => setProfileDialog(null)} />
      )}
      {profileDialog?.mode === "edit" && (
        <ProfileDialog
          editing={profileDialog.profile}
          onSubmit={(draft) => root.editProfile(profileDialog.profile, draft)}
          onDelete={(profile) => setProfileDialog({ mode: "delete", name: profile.name })}
          onClose={() => setProfileDialog(null)}
        />
      )}
      {profileDialog?.mode === "delete" && (
        <DeleteProfileDialog
          name={profileDialog.name}
          onConfirm={root.deleteProfile}
          onClose={() => setProfileDialog(null)}
        />
      )}
    </div>
  );
}
