import { X } from "lucide-react";
import type { Locator } from "../import/formats/definition";
import type { FieldDef } from "../import/registry";
import { Button } from "../ui/Button";
import { IconButton } from "../ui/IconButton";
import { METHOD_LABELS, switchMethod, withOccurrence } from "./valueMethods";
import { checkFieldValue } from "./rules";

interface FieldRowProps {
  field: FieldDef;
  rule: Locator | undefined;
  value: string | undefined;
  picking: boolean;
  onPick: () => void;
  onChange: (rule: Locator | undefined) => void;
}

// One document field: how its value is found, and what that finds in the sample.
export function FieldRow({ field, rule, value, picking, onPick, onChange }: FieldRowProps) {
  const problem = rule ? checkFieldValue(field, value) : "";
  return (
    <div className="des-field" role="group" aria-label={field.label}>
      <div className="des-row">
        <span className="des-field-name" title={field.help}>
          {field.label}
          {field.required ? " *" : ""}
        </span>
        <Button kind={picking ? "primary" : "secondary"} aria-pressed={picking} onClick={onPick}>
          Pick
        </Button>
        {rule && (
          <IconButton
            label={`Clear ${field.label}`}
            icon={<X size={14} aria-hidden="true" />}
            onClick={() => onChange(undefined)}
          />
        )}
      </div>
      {field.help && <p className="des-help">{field.help}</p>}
      {rule && (
        <>
          <div className="des-row">
            <select
              aria-label="Method"
              value={rule.how}
              onChange={(event) => onChange(switchMethod(rule, event.target.value as Locator["how"]))}
            >
              {(Object.keys(METHOD_LABELS) as Locator["how"][]).map((how) => (
                <option key={how} value={how}>
                  {METHOD_LABELS[how]}
                </option>
              ))}
            </select>
            {rule.how === "regex" ? (
              <input
                className="des-input"
                aria-label="Pattern"
                placeholder="Pattern with one (group)"
                value={rule.pattern}
                onChange={(event) => onChange({ ...rule, pattern: event.target.value })}
              />
            ) : (
              <input
                className="des-input"
                aria-label="Label"
                placeholder="Label"
                value={rule.label}
                onChange={(event) => onChange({ ...rule, label: event.target.value })}
              />
            )}
            <label className="des-inline" title="Which occurrence of the label (1 = first)">
              Occurrence
              <input
                className="des-number"
                type="number"
                min={1}
                value={(rule.occurrence ?? 0) + 1}
                onChange={(event) => onChange(withOccurrence(rule, Number(event.target.value) || 1))}
              />
            </label>
          </div>
          <p className="des-value">
            Value: <strong>{value || "—"}</strong>
            {problem && <span className="des-problem"> {problem}</span>}
          </p>
        </>
      )}
    </div>
  );
}
