import { LayoutDashboard, Upload } from "lucide-react";
import { Button, type RecencyChoice, RecencyPicker, ScreenHeader } from "../../ui";
import type { ViewState } from "./ExpenseViews";

interface ExpenseHeaderProps {
  viewState: ViewState;
  categoryChoices: readonly RecencyChoice[];
  groupChoices: readonly RecencyChoice[];
  onView: (next: ViewState) => void;
  onImport: () => void;
}

// Outside its own view a chooser shows no choice at all, so that picking "All Categories"
// (or "All Groups") from the dashboard is a change and opens the table.
const NOT_IN_VIEW = "\u0000";

export function ExpenseHeader({ viewState, categoryChoices, groupChoices, onView, onImport }: ExpenseHeaderProps) {
  return (
    <ScreenHeader
      title="Expense & Budget"
      note="Where the money went, against what you planned to spend."
      actions={
        <>
          <Button
            kind={viewState.view === "dashboard" ? "primary" : "secondary"}
            aria-pressed={viewState.view === "dashboard"}
            onClick={() => onView({ view: "dashboard", category: "", group: "" })}
          >
            <LayoutDashboard size={16} aria-hidden="true" />
            Dashboard
          </Button>
          <div className={`exp-header-chooser${viewState.view === "categories" ? " is-current" : ""}`}>
            <span className="exp-header-chooser-label" aria-hidden="true">
              Category
            </span>
            <RecencyPicker
              label="Category"
              choices={categoryChoices}
              value={viewState.view === "categories" ? viewState.category : NOT_IN_VIEW}
              emptyLabel="All Categories"
              onChange={(category) => onView({ view: "categories", category, group: "" })}
            />
          </div>
          <div className={`exp-header-chooser${viewState.view === "groups" ? " is-current" : ""}`}>
            <span className="exp-header-chooser-label" aria-hidden="true">
              Group
            </span>
            <RecencyPicker
              label="Group"
              choices={groupChoices}
              value={viewState.view === "groups" ? viewState.group : NOT_IN_VIEW}
              emptyLabel="All Groups"
              onChange={(group) => onView({ view: "groups", category: "", group })}
            />
          </div>
          <Button onClick={onImport}>
            <Upload size={16} aria-hidden="true" />
            Import Data
          </Button>
        </>
      }
    />
  );
}
