import { FilePlus2, FileUp, Plus, Receipt, Upload } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import { useDismiss } from "../ui/useDismiss";
import { QUICK_ADD } from "./tabs";

const ICONS = {
  "expense:add": Receipt,
  "account:import": FileUp,
  "expense:import": Upload,
  "vault:add": FilePlus2,
} as const;

export function QuickAddMenu({ onAction }: { onAction: (id: string) => void }) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useDismiss(box, open, close);

  return (
    <div className="shell-menu-box" ref={box}>
      <button
        type="button"
        className="shell-icon-button shell-quick-add"
        title="Quick add"
        aria-label="Quick add"
        aria-haspopup="true"
        aria-expanded={open}
        onClick={() => setOpen((was) => !was)}
      >
        <Plus size={18} aria-hidden="true" />
      </button>
      {open && (
        <div className="shell-menu shell-quick-menu" role="group" aria-label="Quick Add">
          <p className="shell-menu-heading">Quick Add</p>
          {QUICK_ADD.map(({ id, label, hint }) => {
            const Icon = ICONS[id as keyof typeof ICONS];
            return (
              <button
                key={id}
                type="button"
                className="shell-quick-item"
                onClick={() => {
                  setOpen(false);
                  onAction(id);
                }}
              >
                <span className="shell-quick-icon" aria-hidden="true">
                  <Icon size={16} />
                </span>
                <span className="shell-quick-text">
                  <span className="shell-quick-label">{label}</span>
                  <span className="shell-quick-hint">{hint}</span>
                </span>
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
