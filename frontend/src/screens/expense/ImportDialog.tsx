import { lazy, Suspense, useMemo, useRef, useState } from "react";
import { errorText } from "../../format";
import type { Expense } from "../../core/expense";
import type { AccountOption } from "../../import/parsers/expense";
import { forgetSavedFormats } from "../../import/registry";
import { Button, Dialog, Notice } from "../../ui";
import { AccountPicker } from "./import/AccountPicker";
import { FileField } from "./import/FileField";
import { canImport, planImport, type RecordedExpense, recordsToSend } from "./import/plan";
import { PreviewTable } from "./import/PreviewTable";
import { ReadAsLine } from "./import/ReadAsLine";
import { ReadingStatus } from "./import/ReadingStatus";
import { ReadMessages } from "./import/ReadMessages";
import { accountPickerLabel, failureText, ignoredColumnsText, importButtonText } from "./import/texts";
import { useFileReading } from "./import/useFileReading";
import "./import/import.css";
import type { PdfPasswordSource } from "../../import/passwords";

// The designer is large and rarely needed: it loads when someone asks to teach a layout.
const FormatDesigner = lazy(() => import("../../designer/FormatDesigner"));

export interface ImportDialogProps {
  /** The profile's saved PDF passwords, tried on a locked file. */
  passwords: PdfPasswordSource;
  currency: string;
  /** Bank accounts, cards and cash, as the screen lists them. */
  accounts: readonly AccountOption[];
  /** The profile's expenses, to tell which rows of the file are already recorded. */
  recorded: readonly RecordedExpense[];
  /** Stores the records and shows the result; rejects with the core's reason, storing nothing. */
  onImport: (expenses: Expense[]) => Promise<void>;
  onClose: () => void;
}

// "Import expenses": a file is read and converted as soon as it is chosen, the rows that will be
// stored are previewed, and one call stores them all (or nothing).
export function ImportDialog({ passwords, currency, accounts, recorded, onImport, onClose }: ImportDialogProps) {
  const { stage, choose, cancel, recogniseAgain } = useFileReading(passwords, accounts);
  const [picked, setPicked] = useState("");
  const [sending, setSending] = useState(false);
  const [error, setError] = useState("");
  const [teaching, setTeaching] = useState(false);
  const fileInput = useRef<HTMLInputElement>(null);

  const outcome = stage.step === "read" ? stage.outcome : null;
  const rows = outcome?.conversion.rows;
  const plan = useMemo(() => (rows ? planImport(rows, recorded) : null), [rows, recorded]);
  const ready = plan !== null && canImport(plan, picked, sending);

  const chooseFile = (file: File | null) => {
    setPicked("");
    setError("");
    choose(file);
  };

  const stopReading = () => {
    cancel();
    // The same file can then be chosen again.
    if (fileInput.current) fileInput.current.value = "";
  };

  const send = async () => {
    if (!rows || !ready) return;
    setSending(true);
    setError("");
    try {
      await onImport(
        recordsToSend(
          rows,
          accounts.find((account) => account.key === picked),
        ),
      );
    } catch (err) {
      setError(failureText(errorText(err), rows));
    } finally {
      setSending(false);
    }
  };

  const taught = () => {
    setTeaching(false);
    forgetSavedFormats();
    void recogniseAgain();
  };

  return (
    <Dialog
      title="Import expenses"
      onClose={onClose}
      width={920}
      footer={
        <>
          <Button onClick={onClose}>Cancel</Button>
          <Button kind="primary" disabled={!ready} onClick={() => void send()}>
            {importButtonText(plan?.toImport.length ?? 0, sending)}
          </Button>
        </>
      }
    >
      <div className="exp-imp" aria-busy={stage.step === "reading" || sending || undefined}>
        <FileField ref={fileInput} onChoose={chooseFile} />
        {stage.step === "reading" && (
          <ReadingStatus
            fileName={stage.fileName}
            done={stage.done}
            total={stage.total}
            rows={stage.rows}
            onStop={stopReading}
          />
        )}
        {outcome && plan && (
          <>
            {outcome.input && <ReadAsLine formatName={outcome.formatName} onTeach={() => setTeaching(true)} />}
            <ReadMessages
              notes={outcome.conversion.notes}
              problems={outcome.conversion.problems}
              recorded={plan.recorded}
            />
            {outcome.conversion.ignoredColumns && (
              <p className="exp-imp-ignored">{ignoredColumnsText(outcome.conversion.ignoredColumns)}</p>
            )}
            {/* Above the preview, so the one choice still needed is in sight without scrolling. */}
            {plan.withoutAccount > 0 && (
              <AccountPicker
                label={accountPickerLabel(plan.withoutAccount, plan.givenAccounts)}
                accounts={accounts}
                value={picked}
                onChange={setPicked}
              />
            )}
            {plan.toImport.length > 0 && (
              <PreviewTable rows={plan.toImport} accounts={accounts} picked={picked} currency={currency} />
            )}
          </>
        )}
        {error !== "" && <Notice>{error}</Notice>}
      </div>
      {teaching && outcome?.input && stage.step === "read" && (
        <Suspense fallback={null}>
          <FormatDesigner
            target="expense"
            input={outcome.input}
            fileName={stage.fileName}
            onClose={() => setTeaching(false)}
            onSaved={taught}
          />
        </Suspense>
      )}
    </Dialog>
  );
}
