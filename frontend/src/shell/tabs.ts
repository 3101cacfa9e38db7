import type { TabId } from "../screens/types";

export interface TabInfo {
  id: TabId;
  label: string;
}

/** In sidebar order. */
export const TABS: readonly TabInfo[] = [
  { id: "dashboard", label: "Dashboard" },
  { id: "account", label: "Account" },
  { id: "income", label: "Income" },
  { id: "investment", label: "Investment" },
  { id: "expense", label: "Expense" },
  { id: "mapper", label: "Mapper" },
  { id: "vault", label: "Vault" },
  { id: "taxes", label: "Taxes" },
];

export function isTabId(value: string): value is TabId {
  return TABS.some((tab) => tab.id === value);
}

/** The tab a stored or requested id shows: the Dashboard for anything unknown. */
export function tabShown(id: string | null | undefined): TabId {
  return id && isTabId(id) ? id : "dashboard";
}

/** The tab a quick action ("tab:action") opens. */
export function quickActionTab(actionId: string): string {
  const colon = actionId.indexOf(":");
  return colon < 0 ? actionId : actionId.slice(0, colon);
}

export interface QuickAddAction {
  id: string;
  label: string;
  hint: string;
}

export const QUICK_ADD: readonly QuickAddAction[] = [
  { id: "expense:add", label: "Expense", hint: "Record a spend" },
  { id: "account:import", label: "Import statement", hint: "Bank or card statement into Account" },
  { id: "expense:import", label: "Import expenses", hint: "CSV or Excel into Expense" },
  { id: "vault:add", label: "Vault document", hint: "ID, policy or certificate" },
];
