import type { Task } from "../../core/dashboard";
import { dayDistance, formatMoney, relativeDayText, shortDate } from "../../format";
import { SectionPanel } from "../../ui";
import type { TabId } from "../types";

interface AttentionPanelProps {
  tasks: readonly Task[];
  currency: string;
  today: Date;
  navigate: (tab: TabId) => void;
}

// Within two weeks a date deserves a second look; further out it is just information.
const SOON_DAYS = 14;

function urgency(days: number): "bad" | "warn" | "muted" {
  if (days < 0) return "bad";
  return days <= SOON_DAYS ? "warn" : "muted";
}

export function AttentionPanel({ tasks, currency, today, navigate }: AttentionPanelProps) {
  return (
    <SectionPanel title="Needs attention" aside={<span className="dash-aside">{`${tasks.length} open`}</span>}>
      {tasks.length === 0 ? (
        <p className="dash-empty">Nothing due. You're clear.</p>
      ) : (
        <ul className="dash-tasks">
          {tasks.map((task) => {
            const days = dayDistance(task.date, today);
            return (
              <li key={`${task.kind}:${task.id}`}>
                <button type="button" className="dash-task" onClick={() => navigate(task.tab as TabId)}>
                  <span className="dash-task-when">
                    <span className="dash-task-date">{shortDate(task.date)}</span>
                    <span className={`dash-task-relative dash-tone-${urgency(days)}`}>{relativeDayText(days)}</span>
                  </span>
                  <span className="dash-task-what">
                    <span className="dash-task-title">{task.title}</span>
                    {task.detail !== "" && <span className="dash-task-detail">{task.detail}</span>}
                  </span>
                  {task.amount !== undefined && (
                    <span className="dash-task-amount">{formatMoney(task.amount, currency)}</span>
                  )}
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </SectionPanel>
  );
}
