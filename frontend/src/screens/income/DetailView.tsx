// The detailed view: every entry in view, newest first, with its file's buttons.
import { Download, Eye, Paperclip, Pencil, Trash2, X } from "lucide-react";
import { useRef } from "react";
import type { IncomeEntry } from "../../core/income";
import { moneyWithPaise } from "../../format";
import { EmptyRow, IconButton, numClass, ShowMore, SpacerRow, tableClass, useVirtualRows } from "../../ui";
import { accountText, entryDateText, lastAttachment } from "./model";

export interface DetailViewProps {
  rows: readonly IncomeEntry[];
  /** Whether the profile has any entry at all (the empty text differs). */
  anyEntries: boolean;
  streamName: (entry: IncomeEntry) => string;
  currency: string;
  onAddAttachment: (entry: IncomeEntry, file: File) => void;
  onView: (path: string) => void;
  onDownload: (path: string) => void;
  onRemoveAttachment: (entry: IncomeEntry) => void;
  onEdit: (entry: IncomeEntry) => void;
  onDelete: (entry: IncomeEntry) => void;
}

const COLUMNS = 9;
const ROW_HEIGHT = 48;

export function DetailView({
  rows,
  anyEntries,
  streamName,
  currency,
  onAddAttachment,
  onView,
  onDownload,
  onRemoveAttachment,
  onEdit,
  onDelete,
}: DetailViewProps) {
  const virtual = useVirtualRows({
    count: rows.length,
    rowHeight: ROW_HEIGHT,
    page: 200,
    getItemKey: (i) => rows[i]!.id,
  });
  const picker = useRef<HTMLInputElement>(null);
  const pickingFor = useRef<IncomeEntry | null>(null);
  const money = (value: number) => (value ? moneyWithPaise(value, currency) : "—");

  return (
    <div className="inc-detail">
      <input
        ref={picker}
        type="file"
        accept=".pdf,application/pdf,image/*"
        hidden
        onChange={(event) => {
          const file = event.target.files?.[0];
          const entry = pickingFor.current;
          event.target.value = "";
          if (file && entry) onAddAttachment(entry, file);
        }}
      />
      <div className="ui-table-scroll inc-detail-scroll" ref={virtual.scrollRef}>
        <table className={tableClass}>
          <thead>
            <tr>
              <th scope="col">Date</th>
              <th scope="col">Source</th>
              <th scope="col">Account</th>
              <th scope="col">Tax Status</th>
              <th scope="col" className={numClass}>
                Received
              </th>
              <th scope="col" className={numClass}>
                Deductions
              </th>
              <th scope="col" className={numClass}>
                Tax
              </th>
              <th scope="col">Attachment</th>
              <th scope="col">Action</th>
            </tr>
          </thead>
          <tbody>
            {rows.length === 0 && (
              <EmptyRow colSpan={COLUMNS}>
                {anyEntries ? "No entries match the current filters." : "No entries recorded yet."}
              </EmptyRow>
            )}
            <SpacerRow height={virtual.padTop} colSpan={COLUMNS} />
            {virtual.items.map((item) => {
              const entry = rows[item.index]!;
              const path = lastAttachment(entry);
              const taxed = entry.taxStatus === "taxed";
              return (
                <tr key={entry.id} style={{ height: ROW_HEIGHT }}>
                  <td>{entryDateText(entry)}</td>
                  <td>{streamName(entry)}</td>
                  <td>{accountText(entry)}</td>
                  <td>{taxed ? "Taxed" : "Non-Taxed"}</td>
                  <td className={numClass}>{moneyWithPaise(entry.amount, currency)}</td>
                  <td className={numClass}>{money(entry.deductions)}</td>
                  <td className={numClass}>{taxed ? money(entry.taxAmount) : "—"}</td>
                  <td>
                    <div className="inc-actions">
                      {path === undefined ? (
                        <IconButton
                          label="Add attachment"
                          icon={<Paperclip size={15} />}
                          onClick={() => {
                            pickingFor.current = entry;
                            picker.current?.click();
                          }}
                        />
                      ) : (
                        <span title="Attachment already added">
                          <IconButton label="Add attachment" icon={<Paperclip size={15} />} disabled />
                        </span>
                      )}
                      <IconButton
                        label="View attachment"
                        icon={<Eye size={15} />}
                        disabled={path === undefined}
                        onClick={() => path && onView(path)}
                      />
                      <IconButton
                        label="Download attachment"
                        icon={<Download size={15} />}
                        disabled={path === undefined}
                        onClick={() => path && onDownload(path)}
                      />
                      <IconButton
                        label="Remove attachment"
                        icon={<X size={15} />}
                        disabled={path === undefined}
                        onClick={() => onRemoveAttachment(entry)}
                      />
                    </div>
                  </td>
                  <td>
                    <div className="inc-actions">
                      <IconButton label="Edit income entry" icon={<Pencil size={15} />} onClick={() => onEdit(entry)} />
                      <IconButton
                        label="Delete income entry"
                        icon={<Trash2 size={15} />}
                        onClick={() => onDelete(entry)}
                      />
                    </div>
                  </td>
                </tr>
              );
            })}
            <SpacerRow height={virtual.padBottom} colSpan={COLUMNS} />
          </tbody>
        </table>
      </div>
      <ShowMore left={virtual.left} onMore={virtual.showMore} />
    </div>
  );
}
