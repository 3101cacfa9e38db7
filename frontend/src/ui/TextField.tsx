// A labelled input of a form: the visible label names the field, an error describes it.
import { type InputHTMLAttributes, useId } from "react";
import "./fields.css";

export type TextFieldProps = Omit<InputHTMLAttributes<HTMLInputElement>, "onChange" | "value"> & {
  label: string;
  value: string;
  onChange: (value: string) => void;
  error?: string | undefined;
};

export function TextField({ label, value, onChange, error, className, ...rest }: TextFieldProps) {
  const errorId = useId();
  return (
    <label className={`ui-field${className ? ` ${className}` : ""}`}>
      <span className="ui-field-label">{label}</span>
      <input
        className="ui-input"
        value={value}
        onChange={(event) => onChange(event.target.value)}
        aria-invalid={error ? true : undefined}
        aria-describedby={error ? errorId : undefined}
        {...rest}
      />
      {error && (
        <span id={errorId} className="ui-field-error">
          {error}
        </span>
      )}
    </label>
  );
}
