import type { ButtonHTMLAttributes } from "react";
import "./ui.css";

export type ButtonKind = "primary" | "secondary" | "danger" | "link";

export type ButtonProps = ButtonHTMLAttributes<HTMLButtonElement> & { kind?: ButtonKind };

// type="button" by default: a plain button inside a form must never submit it by accident.
export function Button({ kind = "secondary", className, type = "button", ...rest }: ButtonProps) {
  const classes = `ui-button ui-button-${kind}${className ? ` ${className}` : ""}`;
  return <button type={type} className={classes} {...rest} />;
}
