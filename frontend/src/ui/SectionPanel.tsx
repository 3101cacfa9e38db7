import { type ReactNode, useId } from "react";
import "./ui.css";

export interface SectionPanelProps {
  title: string;
  aside?: ReactNode;
  children: ReactNode;
  className?: string;
}

export function SectionPanel({ title, aside, children, className }: SectionPanelProps) {
  const titleId = useId();
  return (
    <section className={`ui-panel${className ? ` ${className}` : ""}`} aria-labelledby={titleId}>
      <div className="ui-panel-head">
        <h2 id={titleId} className="ui-panel-title">
          {title}
        </h2>
        {aside && <div className="ui-panel-aside">{aside}</div>}
      </div>
      <div className="ui-panel-body">{children}</div>
    </section>
  );
}
