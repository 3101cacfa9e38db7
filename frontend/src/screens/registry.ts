// Every tab's screen is its own chunk: the first view downloads and parses only the frame and
// the screen it shows. A tab without an entry here shows the placeholder.
import { type ComponentType, type LazyExoticComponent, lazy } from "react";
import type { SummaryState } from "../shell/useDashboardSummary";
import type { ScreenProps, TabId } from "./types";

export type DashboardProps = ScreenProps & { summary: SummaryState };
export type PlaceholderProps = ScreenProps & { tab: TabId };

export const DashboardScreen = lazy(() => import("./dashboard/DashboardScreen"));
export const PlaceholderScreen: ComponentType<PlaceholderProps> = lazy(() => import("./placeholder/PlaceholderScreen"));

/** The screens of the other tabs, one line each. */
export const SCREENS: Partial<Record<TabId, LazyExoticComponent<ComponentType<ScreenProps>>>> = {
  mapper: lazy(() => import("./mapper/MapperScreen")),
  account: lazy(() => import("./account/AccountScreen")),
  expense: lazy(() => import("./expense/ExpenseScreen")),
  investment: lazy(() => import("./investment/InvestmentScreen")),
  taxes: lazy(() => import("./taxes/TaxesScreen")),
  income: lazy(() => import("./income/IncomeScreen")),
  vault: lazy(() => import("./vault/VaultScreen")),
};

/** Screens that start afresh for each profile rather than reloading in place. */
export const REBUILT_PER_PROFILE: readonly TabId[] = ["expense", "mapper", "vault", "taxes", "income"];
