import type { ButtonHTMLAttributes, ReactNode } from "react";
import "./ui.css";

export type IconButtonProps = Omit<ButtonHTMLAttributes<HTMLButtonElement>, "children" | "title" | "aria-label"> & {
  label: string;
  icon: ReactNode;
};

// The tooltip and the accessible name are one text, so what a mouse user reads is what a
// screen reader says and what a test looks for.
export function IconButton({ label, icon, className, type = "button", ...rest }: IconButtonProps) {
  return (
    <button
      type={type}
      className={`ui-icon-button${className ? ` ${className}` : ""}`}
      aria-label={label}
      title={label}
      {...rest}
    >
      {icon}
    </button>
  );
}
