// The screen's heading with "Dashboard", the stream menu and "Add Income Stream".
import { ChevronDown, LayoutDashboard, Pencil, Plus } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import type { IncomeStream } from "../../core/income";
import { Button, IconButton, ScreenHeader, useDismiss } from "../../ui";

export const ALL_STREAMS = "All Income Streams";

export interface IncomeHeaderProps {
  streams: readonly IncomeStream[];
  /** The chosen stream's name; "" for all. */
  chosen: string;
  onDashboard: () => void;
  onChoose: (streamName: string) => void;
  onEdit: (stream: IncomeStream) => void;
  onAddStream: () => void;
}

export function IncomeHeader({ streams, chosen, onDashboard, onChoose, onEdit, onAddStream }: IncomeHeaderProps) {
  const [open, setOpen] = useState(false);
  const menuRef = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useDismiss(menuRef, open, close);
  const choose = (name: string) => {
    setOpen(false);
    onChoose(name);
  };
  return (
    <ScreenHeader
      title="Income Stream & Payslips"
      note="Salary slips, dividend yields and cash generation."
      actions={
        <>
          <Button onClick={onDashboard}>
            <LayoutDashboard size={15} aria-hidden="true" /> Dashboard
          </Button>
          <div className="inc-menu" ref={menuRef}>
            <Button aria-haspopup="true" aria-expanded={open} onClick={() => setOpen(!open)}>
              {chosen === "" ? ALL_STREAMS : chosen} <ChevronDown size={15} aria-hidden="true" />
            </Button>
            {open && (
              <ul className="inc-menu-list" aria-label="Income streams">
                <li>
                  <button
                    type="button"
                    className="inc-menu-item"
                    aria-current={chosen === "" || undefined}
                    onClick={() => choose("")}
                  >
                    {ALL_STREAMS}
                  </button>
                </li>
                {streams.map((stream) => (
                  <li key={stream.id} className="inc-menu-row">
                    <button
                      type="button"
                      className="inc-menu-item"
                      aria-current={chosen === stream.name || undefined}
                      onClick={() => choose(stream.name)}
                    >
                      {stream.name}
                    </button>
                    <IconButton
                      label={`Edit ${stream.name}`}
                      icon={<Pencil size={14} />}
                      onClick={() => {
                        setOpen(false);
                        onEdit(stream);
                      }}
                    />
                  </li>
                ))}
              </ul>
            )}
          </div>
          <Button kind="primary" onClick={onAddStream}>
            <Plus size={15} aria-hidden="true" /> Add Income Stream
          </Button>
        </>
      }
    />
  );
}
