import { Download, Eye, FileX, Paperclip, Pencil, Trash2 } from "lucide-react";
import { useRef } from "react";
import { EmptyRow, IconButton, numClass, stickyHeadClass, tableClass } from "../../ui";
import { periodText } from "./filters";
import type { StatementLine } from "./model";
import { moneyWithPaise } from "../../format";

interface StatementTableProps {
  rows: readonly StatementLine[];
  accountNames: ReadonlyMap<string, string>;
  showBilling: boolean;
  emptyText: string;
  currency: string;
  onAttach: (line: StatementLine, file: File) => void;
  onView: (line: StatementLine) => void;
  onDownload: (line: StatementLine) => void;
  onRemoveAttachment: (line: StatementLine) => void;
  onEdit: (line: StatementLine) => void;
  onDelete: (line: StatementLine) => void;
}

function StatementRow(props: StatementTableProps & { line: StatementLine }) {
  const { line } = props;
  const picker = useRef<HTMLInputElement>(null);
  const hasFile = line.filePath !== "";
  return (
    <tr>
      <td className="acct-nowrap">
        <span>{periodText(line)}</span>
        {hasFile && <span className="acct-file-name">{line.fileName}</span>}
      </td>
      <td>{props.accountNames.get(line.accountId) ?? "—"}</td>
      {props.showBilling && (
        <td className={numClass}>
          {line.billingAmount > 0 ? moneyWithPaise(line.billingAmount, props.currency) : "—"}
        </td>
      )}
      <td className="acct-actions">
        <input
          ref={picker}
          type="file"
          accept=".pdf,image/*"
          hidden
          aria-label="Attachment file"
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = "";
            if (file) props.onAttach(line, file);
          }}
        />
        <IconButton
          label={hasFile ? "Attachment already added" : "Add attachment"}
          icon={<Paperclip size={15} aria-hidden="true" />}
          disabled={hasFile}
          onClick={() => picker.current?.click()}
        />
        <IconButton
          label="View attachment"
          icon={<Eye size={15} aria-hidden="true" />}
          disabled={!hasFile}
          onClick={() => props.onView(line)}
        />
        <IconButton
          label="Download attachment"
          icon={<Download size={15} aria-hidden="true" />}
          disabled={!hasFile}
          onClick={() => props.onDownload(line)}
        />
        <IconButton
          label="Remove attachment"
          icon={<FileX size={15} aria-hidden="true" />}
          disabled={!hasFile}
          onClick={() => props.onRemoveAttachment(line)}
        />
        <IconButton
          label="Edit statement"
          icon={<Pencil size={15} aria-hidden="true" />}
          onClick={() => props.onEdit(line)}
        />
        <IconButton
          label="Delete statement"
          icon={<Trash2 size={15} aria-hidden="true" />}
          onClick={() => props.onDelete(line)}
        />
      </td>
    </tr>
  );
}

// A few statements a month at most, so every row is drawn.
export function StatementTable(props: StatementTableProps) {
  const columns = ["Statement Period", "Account", ...(props.showBilling ? ["Billing Amount"] : []), "Action"];
  return (
    <div className="acct-table-box">
      <table className={`${tableClass} ${stickyHeadClass} acct-table acct-books-table`}>
        <thead>
          <tr>
            {columns.map((column) => (
              <th
                key={column}
                scope="col"
                className={column === "Billing Amount" ? numClass : column === "Action" ? "acct-actions" : undefined}
              >
                {column}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {props.rows.length === 0 ? (
            <EmptyRow colSpan={columns.length}>{props.emptyText}</EmptyRow>
          ) : (
            props.rows.map((line) => <StatementRow key={line.id} {...props} line={line} />)
          )}
        </tbody>
      </table>
    </div>
  );
}
