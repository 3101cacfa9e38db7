import { Button, Meter, SectionPanel } from "../../ui";

export interface ShareLine {
  key: string;
  label: string;
  amount: string;
  percent: number;
  /** "{excess} over its {budget} budget" when past its budget. */
  overHint?: string | undefined;
}

interface SharePanelProps {
  title: "Categories" | "Groups";
  noun: "categories" | "groups";
  lines: readonly ShareLine[];
  onOpenAll: () => void;
  onOpen: (key: string) => void;
}

// The five largest of a kind in the period, each a way into its own list.
export function SharePanel({ title, noun, lines, onOpenAll, onOpen }: SharePanelProps) {
  return (
    <SectionPanel
      title={title}
      aside={
        <Button kind="link" onClick={onOpenAll}>
          {`All ${noun}`}
        </Button>
      }
    >
      {lines.length === 0 ? (
        <p className="exp-empty">{`No ${noun} to show.`}</p>
      ) : (
        <ul className="exp-shares">
          {lines.map((line) => (
            <li key={line.key} className="exp-share">
              <div className="exp-share-head">
                <button type="button" className="exp-share-name" onClick={() => onOpen(line.key)}>
                  {line.label}
                </button>
                {line.overHint && (
                  <span className="ui-stat-badge ui-stat-badge-bad" title={line.overHint}>
                    Over budget
                  </span>
                )}
                <span className="exp-share-amount">{line.amount}</span>
                <span className="exp-share-percent">{`${line.percent}%`}</span>
              </div>
              <Meter
                value={line.percent}
                max={100}
                tone={line.overHint ? "bad" : undefined}
                label={`${line.label} share of spending`}
              />
              {line.overHint && <p className="exp-share-hint">{line.overHint}</p>}
            </li>
          ))}
        </ul>
      )}
    </SectionPanel>
  );
}
