// A labelled select of a form, and the bare select the toolbars use beside other controls.
import type { SelectHTMLAttributes } from "react";
import "./fields.css";

export interface Choice {
  value: string;
  label: string;
}

export interface SelectFieldProps {
  label: string;
  value: string;
  options: readonly Choice[];
  onChange: (value: string) => void;
  /** A first entry with the value "", shown while nothing is chosen. */
  placeholder?: string | undefined;
  /** Hides the label visually when a group caption already says it (the name stays). */
  quietLabel?: boolean;
  required?: boolean;
  /** Shown but not choosable (a choice with nothing to choose from yet). */
  disabled?: boolean;
}

export function SelectField({
  label,
  value,
  options,
  onChange,
  placeholder,
  quietLabel = false,
  required,
  disabled,
}: SelectFieldProps) {
  return (
    <label className="ui-field">
      <span className={quietLabel ? "ui-visually-hidden" : "ui-field-label"}>{label}</span>
      <select
        className="ui-select"
        value={value}
        required={required}
        disabled={disabled}
        onChange={(event) => onChange(event.target.value)}
      >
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

export type SelectProps = Omit<SelectHTMLAttributes<HTMLSelectElement>, "onChange" | "value"> & {
  /** The accessible name (and tooltip): a toolbar select has no visible label. */
  label: string;
  value: string;
  options: readonly Choice[];
  onChange: (value: string) => void;
  placeholder?: string | undefined;
};

/** A select named by its tooltip, for toolbars and the custom period. */
export function Select({ label, value, options, onChange, placeholder, className, ...rest }: SelectProps) {
  return (
    <select
      className={`ui-select ui-select-compact${className ? ` ${className}` : ""}`}
      aria-label={label}
      title={label}
      value={value}
      onChange={(event) => onChange(event.target.value)}
      {...rest}
    >
      {placeholder !== undefined && <option value="">{placeholder}</option>}
      {options.map((option) => (
        <option key={option.value} value={option.value}>
          {option.label}
        </option>
      ))}
    </select>
  );
}
