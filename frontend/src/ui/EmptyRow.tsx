import type { ReactNode } from "react";
import "./table.css";

export interface EmptyRowProps {
  colSpan: number;
  children: ReactNode;
}

// The "nothing here" line of a table spans every column, so the header still shows the shape.
export function EmptyRow({ colSpan, children }: EmptyRowProps) {
  return (
    <tr className="ui-empty-row">
      <td colSpan={colSpan}>{children}</td>
    </tr>
  );
}
