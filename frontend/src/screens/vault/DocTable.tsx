import { Check, Copy, Download, Eye, EyeOff, FileText, Paperclip, Pencil, Trash2, X } from "lucide-react";
import { useRef } from "react";
import { longDate, relativeDayText } from "../../format";
import { EmptyRow, IconButton, SpacerRow, tableClass, useVirtualRows } from "../../ui";
import { daysToExpiry, type DocRow, maskedNumber, RENEWAL_DAYS } from "./model";

export interface DocTableProps {
  rows: DocRow[];
  today: Date;
  emptyText: string;
  selected: ReadonlySet<string>;
  onToggle: (id: string) => void;
  revealed: string | null;
  copied: string | null;
  onReveal: (id: string | null) => void;
  onCopy: (row: DocRow) => void;
  onView: (row: DocRow) => void;
  onDownload: (row: DocRow) => void;
  onRemoveFile: (row: DocRow) => void;
  onAttach: (row: DocRow, file: File) => void;
  onEdit: (row: DocRow) => void;
  onDelete: (row: DocRow) => void;
}

const COLUMNS = 6;
const ROW_HEIGHT = 72;

export function DocTable(props: DocTableProps) {
  const { rows } = props;
  const virtual = useVirtualRows({ count: rows.length, rowHeight: ROW_HEIGHT, getItemKey: (i) => rows[i]!.id });
  return (
    <div ref={virtual.scrollRef} className="vault-scroll">
      <table className={`${tableClass} vault-table`}>
        <thead>
          <tr>
            <th scope="col">
              <span className="ui-visually-hidden">Select</span>
            </th>
            <th scope="col">Document</th>
            <th scope="col">Number</th>
            <th scope="col">Created</th>
            <th scope="col">Valid until</th>
            <th scope="col">Attachment</th>
            <th scope="col">Action</th>
          </tr>
        </thead>
        <tbody>
          {rows.length === 0 && <EmptyRow colSpan={COLUMNS + 1}>{props.emptyText}</EmptyRow>}
          <SpacerRow height={virtual.padTop} colSpan={COLUMNS + 1} />
          {virtual.items.map((item) => {
            const row = rows[item.index]!;
            return <DocLine key={row.id} row={row} index={item.index} measure={virtual.measureElement} {...props} />;
          })}
          <SpacerRow height={virtual.padBottom} colSpan={COLUMNS + 1} />
        </tbody>
      </table>
    </div>
  );
}

function DocLine({
  row,
  index,
  measure,
  today,
  selected,
  onToggle,
  revealed,
  copied,
  onReveal,
  onCopy,
  onView,
  onDownload,
  onRemoveFile,
  onAttach,
  onEdit,
  onDelete,
}: DocTableProps & { row: DocRow; index: number; measure: (element: Element | null) => void }) {
  const picker = useRef<HTMLInputElement>(null);
  const shown = revealed === row.id;
  const days = daysToExpiry(row, today);
  const due = days <= RENEWAL_DAYS;
  const where = [row.folder, row.fileName].filter(Boolean).join(" · ");
  return (
    <tr ref={measure} data-index={index}>
      <td>
        <input
          type="checkbox"
          aria-label={`Select ${row.title}`}
          checked={selected.has(row.id)}
          onChange={() => onToggle(row.id)}
        />
      </td>
      <td className="vault-doc">
        <div className="vault-doc-title">{row.title}</div>
        {where && <div className="vault-doc-where">{where}</div>}
        {row.groups.length > 0 && (
          <div className="vault-tags">
            {row.groups.map((g) => (
              <span key={g} className="vault-tag">
                {g}
              </span>
            ))}
          </div>
        )}
      </td>
      <td className="vault-number">
        <span className="vault-number-text">{shown ? row.reference : maskedNumber(row.reference)}</span>
        {row.reference !== "" && (
          <span className="vault-number-actions">
            <IconButton
              label={shown ? "Hide number" : "Show number"}
              icon={shown ? <EyeOff size={15} /> : <Eye size={15} />}
              onClick={() => onReveal(shown ? null : row.id)}
            />
            {shown && (
              <IconButton
                label={copied === row.id ? "Copied" : "Copy number"}
                icon={copied === row.id ? <Check size={15} /> : <Copy size={15} />}
                onClick={() => onCopy(row)}
              />
            )}
            {shown && copied === row.id && (
              <span className="vault-copied" role="status">
                Copied
              </span>
            )}
          </span>
        )}
      </td>
      <td className="vault-date">{row.created ? longDate(row.created) : "—"}</td>
      <td className="vault-date">
        {row.expires ? (
          <>
            <div>{longDate(row.expires)}</div>
            {due && (
              <div className={days < 0 ? "vault-expiry-bad" : "vault-expiry-warn"}>
                {days < 0 ? "Expired" : "Expires"} {relativeDayText(days)}
              </div>
            )}
          </>
        ) : (
          <span className="vault-muted">No expiry</span>
        )}
      </td>
      <td className="vault-file">
        {row.filePath ? (
          <span className="vault-actions">
            <IconButton label={`View ${row.fileName}`} icon={<FileText size={15} />} onClick={() => onView(row)} />
            <IconButton
              label={`Download ${row.fileName}`}
              icon={<Download size={15} />}
              onClick={() => onDownload(row)}
            />
            <IconButton label={`Remove ${row.fileName}`} icon={<X size={15} />} onClick={() => onRemoveFile(row)} />
          </span>
        ) : (
          <>
            <IconButton label="Attach" icon={<Paperclip size={15} />} onClick={() => picker.current?.click()} />
            <input
              ref={picker}
              type="file"
              hidden
              aria-label={`Attach a file to ${row.title}`}
              accept="application/pdf,image/*"
              onChange={(event) => {
                const file = event.target.files?.[0];
                event.target.value = "";
                if (file) onAttach(row, file);
              }}
            />
          </>
        )}
      </td>
      <td>
        <span className="vault-actions">
          <IconButton label={`Edit ${row.title}`} icon={<Pencil size={15} />} onClick={() => onEdit(row)} />
          <IconButton label={`Delete ${row.title}`} icon={<Trash2 size={15} />} onClick={() => onDelete(row)} />
        </span>
      </td>
    </tr>
  );
}
