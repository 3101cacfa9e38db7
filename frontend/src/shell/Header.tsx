import { Moon, Search, Sun } from "lucide-react";
import type { ReactNode } from "react";
import type { Profile } from "../core/types";
import { ProfileMenu } from "./ProfileMenu";
import { QuickAddMenu } from "./QuickAddMenu";
import { shortcutModifierText } from "./platform";
import type { Theme } from "./theme";

interface HeaderProps {
  profiles: Profile[];
  current: Profile | undefined;
  theme: Theme;
  /** The alerts button and its panel. */
  alerts: ReactNode;
  onSearch: () => void;
  onSelectProfile: (name: string) => void;
  onEditProfile: (profile: Profile) => void;
  onAddProfile: () => void;
  onQuickAction: (id: string) => void;
  onToggleTheme: () => void;
}

export function Header(props: HeaderProps) {
  const { theme } = props;
  const themeLabel = theme === "dark" ? "Switch to Light Theme" : "Switch to Dark Theme";
  return (
    <header className="shell-header">
      <button type="button" className="shell-search-pill" onClick={props.onSearch}>
        <Search size={16} aria-hidden="true" />
        <span className="shell-search-text">Search commands, assets, or reports...</span>
        <kbd className="shell-kbd">{`${shortcutModifierText()} K`}</kbd>
      </button>
      <div className="shell-header-tools">
        <ProfileMenu
          profiles={props.profiles}
          current={props.current}
          onSelect={props.onSelectProfile}
          onEdit={props.onEditProfile}
          onAdd={props.onAddProfile}
        />
        <QuickAddMenu onAction={props.onQuickAction} />
        <button
          type="button"
          className="shell-icon-button"
          title={themeLabel}
          aria-label={themeLabel}
          onClick={props.onToggleTheme}
        >
          {theme === "dark" ? <Sun size={18} aria-hidden="true" /> : <Moon size={18} aria-hidden="true" />}
        </button>
        {props.alerts}
      </div>
    </header>
  );
}
