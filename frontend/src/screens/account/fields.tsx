// Labelled inputs of the screen's dialogs: the visible label names the field.
import { type InputHTMLAttributes, useId } from "react";

type TextFieldProps = Omit<InputHTMLAttributes<HTMLInputElement>, "onChange" | "value"> & {
  label: string;
  value: string;
  onChange: (value: string) => void;
  error?: string | undefined;
};

export function TextField({ label, value, onChange, error, className, ...rest }: TextFieldProps) {
  const errorId = useId();
  return (
    <label className={`acct-field${className ? ` ${className}` : ""}`}>
      <span className="acct-field-label">{label}</span>
      <input
        className="acct-input"
        value={value}
        onChange={(event) => onChange(event.target.value)}
        aria-invalid={error ? true : undefined}
        aria-describedby={error ? errorId : undefined}
        {...rest}
      />
      {error && (
        <span id={errorId} className="acct-field-error">
          {error}
        </span>
      )}
    </label>
  );
}

export interface Choice {
  value: string;
  label: string;
}

interface SelectFieldProps {
  label: string;
  value: string;
  options: readonly Choice[];
  onChange: (value: string) => void;
  /** A first entry with the value "", shown while nothing is chosen. */
  placeholder?: string | undefined;
  /** Hides the label visually when a group caption already says it (the name stays). */
  quietLabel?: boolean;
  required?: boolean;
}

export function SelectField({ label, value, options, onChange, placeholder, quietLabel = false, required }: SelectFieldProps) {
  return (
    <label className="acct-field">
      <span className={quietLabel ? "acct-visually-hidden" : "acct-field-label"}>{label}</span>
      <select className="acct-select" value={value} required={required} onChange={(event) => onChange(event.target.value)}>
        {placeholder !== undefined && <option value="">{placeholder}</option>}
        {options.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </select>
    </label>
  );
}
