import type { ReactNode } from "react";
import { isSampleMode } from "../samples/mode";
import "./ui.css";

export interface ScreenHeaderProps {
  title: string;
  note?: ReactNode;
  actions?: ReactNode;
}

export function ScreenHeader({ title, note, actions }: ScreenHeaderProps) {
  return (
    <header className="ui-screen-header">
      <div className="ui-screen-heading">
        <div className="ui-screen-title-row">
          <h1 className="ui-screen-title">{title}</h1>
          {/* Figures made up for a demonstration must never pass for the user's own. */}
          {isSampleMode() && <span className="ui-sample-badge">Sample data</span>}
        </div>
        {note && <p className="ui-screen-note">{note}</p>}
      </div>
      {actions && <div className="ui-screen-actions">{actions}</div>}
    </header>
  );
}
