import {
  Calculator,
  ChevronsLeft,
  ChevronsRight,
  Heart,
  Landmark,
  LayoutDashboard,
  LifeBuoy,
  type LucideIcon,
  Receipt,
  Settings,
  Shuffle,
  TrendingUp,
  Vault,
  Wallet,
} from "lucide-react";
import type { TabId } from "../screens/types";
import { TABS } from "./tabs";

const TAB_ICONS: Record<TabId, LucideIcon> = {
  dashboard: LayoutDashboard,
  account: Landmark,
  income: Wallet,
  investment: TrendingUp,
  expense: Receipt,
  mapper: Shuffle,
  vault: Vault,
  taxes: Calculator,
};

const PRIVATE_TEXT = "100% Private & Offline";

interface SidebarProps {
  tab: TabId;
  collapsed: boolean;
  onToggle: () => void;
  onChoose: (tab: TabId) => void;
  onSettings: () => void;
  onSupport: () => void;
}

export function Sidebar({ tab, collapsed, onToggle, onChoose, onSettings, onSupport }: SidebarProps) {
  const toggleLabel = collapsed ? "Expand sidebar" : "Collapse sidebar";
  const ToggleIcon = collapsed ? ChevronsRight : ChevronsLeft;
  return (
    <aside className={`shell-sidebar${collapsed ? " is-collapsed" : ""}`} aria-label="Sidebar">
      <div className="shell-brand-row">
        <button
          type="button"
          className="shell-brand"
          onClick={() => onChoose("dashboard")}
          aria-label="Coffrely, open the Dashboard"
        >
          <span className="shell-brand-mark" aria-hidden="true">
            C
          </span>
          {!collapsed && (
            <span className="shell-brand-text">
              <span className="shell-brand-name">
                Coff<span className="shell-brand-accent">rely</span>
              </span>
              <span className="shell-brand-sub">Finance Hub</span>
            </span>
          )}
        </button>
        <button
          type="button"
          className="shell-collapse"
          onClick={onToggle}
          title={toggleLabel}
          aria-label={toggleLabel}
        >
          <ToggleIcon size={16} aria-hidden="true" />
        </button>
      </div>
      <nav className="shell-tabs" aria-label="Tabs">
        {TABS.map(({ id, label }) => {
          const Icon = TAB_ICONS[id];
          return (
            <button
              key={id}
              type="button"
              className={`shell-tab${id === tab ? " is-current" : ""}`}
              aria-current={id === tab ? "page" : undefined}
              title={collapsed ? label : undefined}
              aria-label={label}
              onClick={() => onChoose(id)}
            >
              <Icon size={18} aria-hidden="true" />
              {!collapsed && <span>{label}</span>}
            </button>
          );
        })}
      </nav>
      <div className="shell-sidebar-foot">
        <button
          type="button"
          className="shell-tab"
          onClick={onSettings}
          aria-label="Settings"
          title={collapsed ? "Settings" : undefined}
        >
          <Settings size={18} aria-hidden="true" />
          {!collapsed && <span>Settings</span>}
        </button>
        <button
          type="button"
          className="shell-tab"
          onClick={onSupport}
          aria-label="Support"
          title={collapsed ? "Support" : undefined}
        >
          <LifeBuoy size={18} aria-hidden="true" />
          {!collapsed && <span>Support</span>}
        </button>
        <p className="shell-private" title={collapsed ? PRIVATE_TEXT : undefined}>
          <Heart size={14} aria-hidden="true" />
          {collapsed ? <span className="visually-hidden">{PRIVATE_TEXT}</span> : <span>{PRIVATE_TEXT}</span>}
        </p>
      </div>
    </aside>
  );
}
