import { Construction } from "lucide-react";
import { TABS } from "../../shell/tabs";
import { ScreenHeader } from "../../ui/ScreenHeader";
import { SectionPanel } from "../../ui/SectionPanel";
import type { ScreenProps, TabId } from "../types";
import "./placeholder.css";

// Stands in for a tab whose screen is not built yet, so navigation and quick actions can be
// used and seen end to end. A pending action stays pending: nothing here can perform it.
export default function PlaceholderScreen({ tab, pendingAction }: ScreenProps & { tab: TabId }) {
  const label = TABS.find((t) => t.id === tab)?.label ?? tab;
  return (
    <div className="placeholder-screen">
      <ScreenHeader title={label} />
      <SectionPanel title="Not built yet">
        <div className="placeholder-body">
          <Construction size={28} aria-hidden="true" />
          <p>The {label} screen is not built yet. Its records are already kept by the program.</p>
          {pendingAction && (
            <p role="status" className="placeholder-pending">
              Waiting to perform “{pendingAction.id}” once this screen is built.
            </p>
          )}
        </div>
      </SectionPanel>
    </div>
  );
}
