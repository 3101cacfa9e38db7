import { Download, Eye, Paperclip, PencilLine, RefreshCw, Trash2, X } from "lucide-react";
import { useRef } from "react";
import { localeDate, moneyWithPaise } from "../../format";
import { EmptyRow, IconButton, ShowMore, SpacerRow, numClass, tableClass, useVirtualRows } from "../../ui";
import { updateButton } from "./forms";
import { type Holding, gainOf, gainText, isClosed, longLabel, typeLabel } from "./model";

export interface RowActions {
  onAttach: (holding: Holding, file: File) => void;
  onView: (holding: Holding) => void;
  onDownload: (holding: Holding) => void;
  onRemoveAttachment: (holding: Holding) => void;
  onUpdate: (holding: Holding) => void;
  onEdit: (holding: Holding) => void;
  onDelete: (holding: Holding) => void;
}

export interface HoldingTableProps extends RowActions {
  /** "current" shows values and gains; "history" the type and the date. */
  kind: "current" | "history";
  label: string;
  rows: readonly Holding[];
  accountNames: ReadonlyMap<string, string>;
  withdrawn: ReadonlyMap<string, number>;
  currency: string;
  empty: string;
}

const ROW_HEIGHT = 56;

// One table for both lists: only the rows in view are drawn, and a long one pages on.
export function HoldingTable(props: HoldingTableProps) {
  const { kind, label, rows, accountNames, withdrawn, currency, empty } = props;
  const virtual = useVirtualRows({
    count: rows.length,
    rowHeight: ROW_HEIGHT,
    page: 100,
    getItemKey: (i) => rows[i]?.id ?? i,
  });
  const fileInput = useRef<HTMLInputElement>(null);
  const attaching = useRef<Holding | null>(null);
  const money = (value: number) => moneyWithPaise(value, currency);
  const account = (id: string) => accountNames.get(id) ?? "Unknown account";
  const columns = kind === "current" ? 9 : 8;

  const cells = (row: Holding) => {
    const closed = isClosed(row);
    if (kind === "history") {
      return (
        <>
          <td className="inv-name">{row.name}</td>
          <td>{typeLabel(row.type)}</td>
          <td>{longLabel(row.category)}</td>
          <td>{account(row.accountId)}</td>
          <td className={numClass}>{money(row.investedAmount)}</td>
          <td className="inv-date">{localeDate(row.investmentDate)}</td>
        </>
      );
    }
    const gain = gainOf(row, withdrawn.get(row.id) ?? 0);
    const valueHint = closed ? "Total returned" : row.valueDate ? `As of ${localeDate(row.valueDate)}` : "";
    return (
      <>
        <td className="inv-name">
          {row.name}
          {closed && (
            <span
              className={`inv-badge inv-badge-${row.status}`}
              title={row.valueDate ? `On ${localeDate(row.valueDate)}` : undefined}
            >
              {row.status}
            </span>
          )}
        </td>
        <td>{longLabel(row.category)}</td>
        <td>{account(row.accountId)}</td>
        <td className={numClass}>{money(row.investedAmount)}</td>
        <td className={numClass}>
          {money(row.currentValue)}
          {valueHint && <span className="inv-hint">{valueHint}</span>}
        </td>
        <td className={`${numClass} ${gain.amount >= 0 ? "inv-up" : "inv-down"}`}>{gainText(gain, money)}</td>
        <td className="inv-date">{row.maturityDate ? localeDate(row.maturityDate) : "—"}</td>
      </>
    );
  };

  const buttons = (row: Holding) => {
    const update = updateButton(row);
    const has = row.attachment !== undefined;
    return (
      <>
        <td className="inv-buttons">
          <IconButton
            label={has ? "Attachment already added" : "Add attachment"}
            icon={<Paperclip size={16} />}
            disabled={has}
            onClick={() => {
              attaching.current = row;
              fileInput.current?.click();
            }}
          />
          <IconButton
            label="View attachment"
            icon={<Eye size={16} />}
            disabled={!has}
            onClick={() => props.onView(row)}
          />
          <IconButton
            label="Download attachment"
            icon={<Download size={16} />}
            disabled={!has}
            onClick={() => props.onDownload(row)}
          />
          <IconButton
            label="Remove attachment"
            icon={<X size={16} />}
            disabled={!has}
            onClick={() => props.onRemoveAttachment(row)}
          />
        </td>
        <td className="inv-buttons">
          <IconButton
            label={update.hint}
            icon={<RefreshCw size={16} />}
            disabled={!update.enabled}
            onClick={() => props.onUpdate(row)}
          />
          <IconButton label="Edit investment" icon={<PencilLine size={16} />} onClick={() => props.onEdit(row)} />
          <IconButton label="Delete investment" icon={<Trash2 size={16} />} onClick={() => props.onDelete(row)} />
        </td>
      </>
    );
  };

  return (
    <>
      <div className="ui-table-scroll inv-table-scroll" ref={virtual.scrollRef}>
        <table className={tableClass} aria-label={label}>
          <thead>
            <tr>
              <th>Name</th>
              {kind === "history" && <th>Type</th>}
              <th>Category</th>
              <th>Account Id</th>
              <th className={numClass}>{kind === "current" ? "Invested" : "Invested Amount"}</th>
              {kind === "current" ? (
                <>
                  <th className={numClass}>Current Value</th>
                  <th className={numClass}>Gain / Loss</th>
                  <th>Maturity Date</th>
                </>
              ) : (
                <th>Investment Period</th>
              )}
              <th>
                <span className="visually-hidden">Attachment</span>
              </th>
              <th>
                <span className="visually-hidden">Actions</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {rows.length === 0 ? (
              <EmptyRow colSpan={columns}>{empty}</EmptyRow>
            ) : (
              <>
                <SpacerRow height={virtual.padTop} colSpan={columns} />
                {virtual.items.map((item) => {
                  const row = rows[item.index]!;
                  return (
                    <tr key={row.id} className={isClosed(row) ? "inv-closed" : undefined}>
                      {cells(row)}
                      {buttons(row)}
                    </tr>
                  );
                })}
                <SpacerRow height={virtual.padBottom} colSpan={columns} />
              </>
            )}
          </tbody>
        </table>
      </div>
      <ShowMore left={virtual.left} onMore={virtual.showMore} />
      <input
        ref={fileInput}
        type="file"
        accept=".pdf,application/pdf,image/*"
        hidden
        aria-label="Attachment file"
        onChange={(event) => {
          const file = event.target.files?.[0];
          const row = attaching.current;
          event.target.value = "";
          if (file && row) props.onAttach(row, file);
        }}
      />
    </>
  );
}
