import { useState } from "react";
import type { SavedFormat } from "../../../import/formats/library";
import { localeDate } from "../../../format";
import { Button } from "../../../ui/Button";
import { RowActions } from "../RowActions";

interface FormatRowProps {
  format: SavedFormat;
  kindLabel: string;
  deleting: boolean;
  onEdit(format: SavedFormat): void;
  onExport(format: SavedFormat): void;
  onDelete(format: SavedFormat): void;
}

export function FormatRow({ format, kindLabel, deleting, onEdit, onExport, onDelete }: FormatRowProps) {
  const [confirming, setConfirming] = useState(false);
  const reads = format.spec.accepts === "pdf" ? "PDF" : "Spreadsheet";
  const updated = format.updatedAt ? ` · updated ${localeDate(format.updatedAt)}` : "";

  return (
    <li className="set-row set-row-wide">
      <span className="set-row-text">
        <span className="set-row-name">{format.name}</span>
        <span className="set-row-meta">{`${kindLabel} · ${reads}${updated}`}</span>
      </span>
      <RowActions
        confirming={confirming}
        deleting={deleting}
        onDelete={() => onDelete(format)}
        onKeep={() => setConfirming(false)}
      >
        <Button kind="link" onClick={() => onEdit(format)}>
          Edit with a sample file
        </Button>
        <Button kind="link" onClick={() => onExport(format)}>
          Export as a .json file
        </Button>
        <Button kind="secondary" onClick={() => setConfirming(true)}>
          Delete
        </Button>
      </RowActions>
    </li>
  );
}
