// An amount the user may type over: money when resting, the plain number while editing.
import { useState } from "react";
import type { Figure } from "../../core/taxes";
import { Button } from "../../ui";
import { autoHint, rupees, typedAmount } from "./plan";

export interface AmountInputProps {
  label: string;
  /** The stored value; 0 shows the filled-in figure when there is one. */
  stored: number;
  /** What the input shows: the stored value, else the filled-in one. */
  shown: number;
  auto?: Figure | undefined;
  onChange: (value: number) => void;
  onUseAuto?: () => void;
  /** Read the label from the sighted text only (a table row names the input). */
  className?: string;
}

export function AmountInput({ label, stored, shown, auto, onChange, onUseAuto, className }: AmountInputProps) {
  const [editing, setEditing] = useState<string | null>(null);
  const hint = autoHint(stored, auto);
  return (
    <div className={`tax-amount${className ? ` ${className}` : ""}`}>
      <label className="ui-field">
        <span className="ui-field-label">{label}</span>
        <input
          className="ui-input tax-amount-input"
          inputMode="decimal"
          placeholder="₹0"
          value={editing ?? (shown === 0 ? "" : rupees(shown))}
          onFocus={(event) => {
            // The plain number goes in and is selected at once, so typing replaces it; the
            // render that follows finds the same value and leaves the selection alone.
            const plain = shown === 0 ? "" : String(shown);
            const input = event.currentTarget;
            input.value = plain;
            input.select();
            setEditing(plain);
          }}
          onBlur={() => setEditing(null)}
          onChange={(event) => {
            const text = event.target.value.replace(/[^\d.]/g, "");
            setEditing(text);
            onChange(typedAmount(text));
          }}
        />
      </label>
      {hint.kind === "filled" && <p className="tax-hint">{hint.text}</p>}
      {hint.kind === "differs" && (
        <p className="tax-hint">
          {hint.text}
          <Button kind="link" onClick={onUseAuto}>
            Use that
          </Button>
        </p>
      )}
    </div>
  );
}
