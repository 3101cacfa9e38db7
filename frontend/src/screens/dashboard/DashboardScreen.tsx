import type { SummaryState } from "../../shell/useDashboardSummary";
import { weekdayLongDate } from "../../format";
import { Button, Notice, ScreenHeader } from "../../ui";
import type { ScreenProps } from "../types";
import { AttentionPanel } from "./AttentionPanel";
import { FigureCards } from "./FigureCards";
import { FlowPanel } from "./FlowPanel";
import { RecentTransactions } from "./RecentTransactions";
import "./dashboard.css";

export type DashboardScreenProps = ScreenProps & { summary: SummaryState };

// The root loads the summary (the header's alerts need it too), so this screen only draws it.
export default function DashboardScreen({ summary: state, currency, navigate }: DashboardScreenProps) {
  const today = new Date();
  const { summary } = state;

  return (
    <div className="dash">
      <ScreenHeader title="Dashboard" note={`Position as of ${weekdayLongDate(today)}`} />
      {summary === null ? (
        state.error !== "" ? (
          <div className="dash-state">
            <Notice quiet className="dash-state-notice">
              <span className="dash-state-title">Couldn't load the dashboard</span>
              <span className="dash-state-text">{state.error}</span>
            </Notice>
            <Button kind="primary" onClick={state.retry}>
              Retry
            </Button>
          </div>
        ) : (
          <div className="dash-state">
            <p className="dash-state-text">Loading…</p>
          </div>
        )
      ) : (
        <>
          <FigureCards summary={summary} currency={currency} navigate={navigate} />
          <div className="dash-middle">
            <FlowPanel flow={summary.bankFlow} currency={currency} />
            <AttentionPanel tasks={summary.tasks} currency={currency} today={today} navigate={navigate} />
          </div>
          <RecentTransactions transactions={summary.recentTransactions} currency={currency} navigate={navigate} />
        </>
      )}
    </div>
  );
}
