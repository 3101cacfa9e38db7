// Every tab's screen is its own chunk: the first view downloads and parses only the frame and
// the screen it shows.
import { type ComponentType, lazy } from "react";
import type { SummaryState } from "../shell/useDashboardSummary";
import type { ScreenProps, TabId } from "./types";

export type DashboardProps = ScreenProps & { summary: SummaryState };
export type PlaceholderProps = ScreenProps & { tab: TabId };

export const DashboardScreen = lazy(() => import("./dashboard/DashboardScreen"));
export const PlaceholderScreen: ComponentType<PlaceholderProps> = lazy(() => import("./placeholder/PlaceholderScreen"));

/** Screens that start afresh for each profile rather than reloading in place. */
export const REBUILT_PER_PROFILE: readonly TabId[] = ["expense", "mapper", "vault", "taxes"];
