import { FileSpreadsheet, Trash2 } from "lucide-react";
import { lazy, Suspense, useRef, useState } from "react";
import { UnlockPanel } from "../../designer/UnlockPanel";
import { localeDate, moneyWithPaise } from "../../format";
import type { PdfPasswordSource } from "../../import/passwords";
import { forgetSavedFormats } from "../../import/registry";
import {
  Button,
  IconButton,
  Notice,
  SelectField,
  ShowMore,
  SpacerRow,
  numClass,
  tableClass,
  useVirtualRows,
} from "../../ui";
import {
  ACCOUNT_LABEL,
  ACCOUNT_NOTE,
  ACTION_LABELS,
  DATE_TITLE,
  EXPLANATION,
  NO_LAYOUT,
  checksText,
  readAsText,
} from "./importTexts";
import type { AccountChoice } from "./useInvestmentScreen";
import type { StatementFile, StatementImportState } from "./useStatementImport";

const FormatDesigner = lazy(() => import("../../designer/FormatDesigner"));

export interface StatementImportProps {
  /** The profile's saved PDF passwords, tried on a locked file. */
  passwords: PdfPasswordSource;
  currency: string;
  accounts: readonly AccountChoice[];
  state: StatementImportState;
}

// "From statement": files read as they are chosen, then one plan over all of them.
export function StatementImport({ passwords, currency, accounts, state }: StatementImportProps) {
  const input = useRef<HTMLInputElement>(null);
  const [teaching, setTeaching] = useState<StatementFile | null>(null);
  const money = (value: number) => moneyWithPaise(value, currency);
  const ticked = state.lines.filter((line) => !state.excluded.has(line.key)).length;
  // A year of SIPs in several funds makes a long plan: only the lines in view are drawn.
  const virtual = useVirtualRows({
    count: state.lines.length,
    rowHeight: 45,
    page: 200,
    getItemKey: (i) => state.lines[i]?.key ?? i,
  });

  const status = (entry: StatementFile) => {
    const read = entry.read;
    switch (read.step) {
      case "reading":
        return <p role="status">Reading…</p>;
      case "error":
        return <p className="inv-file-problem">{read.message}</p>;
      case "locked":
        return (
          <>
            <p>This PDF is locked.</p>
            <UnlockPanel
              passwords={passwords}
              defaultName="e.g. MF statement"
              hint={`${entry.file.name} is locked.`}
              onUnlock={(password) => state.unlock(entry, password)}
            />
          </>
        );
      case "unknown":
        return (
          <p>
            {NO_LAYOUT}{" "}
            <Button kind="link" onClick={() => setTeaching(entry)}>
              Teach this format
            </Button>
          </p>
        );
      case "done": {
        const checks = checksText(read.result);
        return (
          <>
            <p>
              {readAsText(read.formatName, read.result, read.savedLabel)}{" "}
              <Button kind="link" onClick={() => setTeaching(entry)}>
                Misread? Teach this format
              </Button>
            </p>
            {checks && (
              <p className={checks.startsWith("Totals differ") ? "inv-file-problem" : "inv-file-good"}>{checks}</p>
            )}
          </>
        );
      }
    }
  };

  const teachInput =
    teaching && (teaching.read.step === "done" || teaching.read.step === "unknown") ? teaching.read.input : null;

  return (
    <div className="inv-import">
      <p className="inv-import-note">{EXPLANATION}</p>
      <div>
        <Button onClick={() => input.current?.click()}>
          <FileSpreadsheet size={16} aria-hidden="true" /> Choose statements
        </Button>
        <input
          ref={input}
          type="file"
          multiple
          hidden
          accept=".xlsx,.xls,.csv,.tsv,.pdf"
          aria-label="Statement files"
          onChange={(event) => {
            const picked = [...(event.target.files ?? [])];
            event.target.value = "";
            if (picked.length > 0) state.add(picked);
          }}
        />
      </div>
      {state.files.length > 0 && (
        <ul className="inv-files" aria-label="Chosen statements">
          {state.files.map((entry) => (
            <li key={entry.id} className="inv-file">
              <div className="inv-file-head">
                <strong>{entry.file.name}</strong>
                <IconButton label="Remove file" icon={<Trash2 size={16} />} onClick={() => state.remove(entry.id)} />
              </div>
              {status(entry)}
            </li>
          ))}
        </ul>
      )}
      <div className="inv-import-account">
        <SelectField
          label={ACCOUNT_LABEL}
          value={state.accountId}
          required
          placeholder="Select account"
          options={accounts.map((account) => ({ value: account.id, label: account.name }))}
          onChange={state.setAccountId}
        />
        <p className="inv-import-note">{ACCOUNT_NOTE}</p>
      </div>
      {state.lines.length > 0 && (
        <>
          <div className="ui-table-scroll inv-plan-scroll" ref={virtual.scrollRef}>
            <table className={`${tableClass} inv-plan`} aria-label="Import plan">
              <thead>
                <tr>
                  <th>
                    <input
                      type="checkbox"
                      aria-label="Select all"
                      checked={ticked === state.lines.length}
                      ref={(box) => {
                        if (box) box.indeterminate = ticked > 0 && ticked < state.lines.length;
                      }}
                      onChange={(event) => state.tickAll(event.target.checked)}
                    />
                  </th>
                  <th>Action</th>
                  <th>Name</th>
                  <th>Date</th>
                  <th className={numClass}>Invested</th>
                  <th className={numClass}>Value / Received</th>
                  <th>Note</th>
                </tr>
              </thead>
              <tbody>
                <SpacerRow height={virtual.padTop} colSpan={7} />
                {virtual.items.map((item) => {
                  const line = state.lines[item.index]!;
                  const on = !state.excluded.has(line.key);
                  return (
                    <tr key={line.key} className={on ? undefined : "inv-plan-off"}>
                      <td>
                        <input
                          type="checkbox"
                          aria-label={`Include ${line.name}`}
                          checked={on}
                          onChange={(event) => state.tick(line.key, event.target.checked)}
                        />
                      </td>
                      <td>{ACTION_LABELS[line.action]}</td>
                      <td>{line.name}</td>
                      <td>
                        {line.dateEditable ? (
                          <input
                            type="date"
                            className="ui-input inv-plan-date"
                            title={DATE_TITLE}
                            aria-label={`Date of ${line.name}`}
                            value={line.date}
                            onChange={(event) => state.editDate(line.key, event.target.value)}
                          />
                        ) : (
                          localeDate(line.date)
                        )}
                      </td>
                      <td className={numClass}>{money(line.investedAmount)}</td>
                      <td className={numClass}>{money(line.currentValue)}</td>
                      <td>
                        {line.duplicate && line.note !== "Already up to date" && (
                          <span className="inv-badge">Already saved</span>
                        )}
                        {line.note}
                      </td>
                    </tr>
                  );
                })}
                <SpacerRow height={virtual.padBottom} colSpan={7} />
              </tbody>
            </table>
          </div>
          <ShowMore left={virtual.left} onMore={virtual.showMore} />
        </>
      )}
      {state.error !== "" && <Notice>{state.error}</Notice>}
      {teaching && teachInput && (
        <Suspense fallback={null}>
          <FormatDesigner
            target="investment"
            input={teachInput}
            fileName={teaching.file.name}
            onClose={() => setTeaching(null)}
            onSaved={() => {
              const entry = teaching;
              setTeaching(null);
              forgetSavedFormats();
              void state.recogniseAgain(entry);
            }}
          />
        </Suspense>
      )}
    </div>
  );
}
