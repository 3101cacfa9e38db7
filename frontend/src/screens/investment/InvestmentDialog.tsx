import { type FormEvent, useId, useMemo, useState } from "react";
import type { ImportBatch, Investment } from "../../core/investment";
import { errorText } from "../../format";
import type { PdfPasswordSource } from "../../import/passwords";
import { Button, Dialog, SegmentedChoice, SelectField, TextField } from "../../ui";
import { AdvicePanel } from "./AdvicePanel";
import { EMPTY_FORM, type FormValues, canSubmit, filledFromAdvice, formOf, formProblems, recordOf } from "./forms";
import { footerText, importButtonText } from "./importTexts";
import { CATEGORIES, type Holding, TYPES, toRecord } from "./model";
import { StatementImport } from "./StatementImport";
import type { AccountChoice, ChosenFile } from "./useInvestmentScreen";
import { useStatementImport } from "./useStatementImport";

export interface InvestmentDialogProps {
  /** The profile's saved PDF passwords, tried on a locked file. */
  passwords: PdfPasswordSource;
  currency: string;
  accounts: readonly AccountChoice[];
  /** Every listed record, for the import plan. */
  holdings: readonly Holding[];
  /** The record edited; null when adding. */
  editing: Holding | null;
  onSave: (record: Investment, file: ChosenFile | null) => Promise<void>;
  onImport: (batch: ImportBatch) => Promise<unknown>;
  onDelete: (holding: Holding) => void;
  onClose: () => void;
}

type Mode = "statement" | "manual";

// "Import Investments" (from statements or by hand) and "Edit Investment".
export function InvestmentDialog({
  passwords,
  currency,
  accounts,
  holdings,
  editing,
  onSave,
  onImport,
  onDelete,
  onClose,
}: InvestmentDialogProps) {
  const formId = useId();
  const [mode, setMode] = useState<Mode>(editing ? "manual" : "statement");
  const [values, setValues] = useState<FormValues>(editing ? formOf(editing) : EMPTY_FORM);
  const [advice, setAdvice] = useState<File | null>(null);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState("");
  const recorded = useMemo(() => holdings.map(toRecord), [holdings]);
  const statements = useStatementImport(passwords, recorded, onImport);

  const set = (field: keyof FormValues) => (value: string) => setValues((prev) => ({ ...prev, [field]: value }));
  const problems = formProblems(values);
  const ready = canSubmit(values) && !saving;
  const accountChoices = accounts.map((account) => ({ value: account.id, label: account.name }));
  if (values.accountId !== "" && !accounts.some((account) => account.id === values.accountId)) {
    accountChoices.push({ value: values.accountId, label: "Unknown account" });
  }

  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    if (!ready) return;
    setSaving(true);
    setError("");
    try {
      const file = advice ? { name: advice.name, bytes: new Uint8Array(await advice.arrayBuffer()) } : null;
      await onSave(recordOf(values, editing), file);
      onClose();
    } catch (err) {
      setError(errorText(err));
      setSaving(false);
    }
  };

  const importNow = async () => {
    if (await statements.send()) onClose();
  };

  const ticked = statements.lines.filter((line) => !statements.excluded.has(line.key)).length;
  const footer =
    mode === "statement" ? (
      <>
        <span className="ui-dialog-foot-start inv-import-count">
          {footerText(statements.lines, ticked, statements.batch.create.length, statements.batch.revalue.length)}
        </span>
        <Button onClick={onClose}>Cancel</Button>
        <Button kind="primary" disabled={!statements.canImport} onClick={() => void importNow()}>
          {importButtonText(statements.count, statements.sending)}
        </Button>
      </>
    ) : (
      <>
        {editing && (
          <div className="ui-dialog-foot-start">
            <Button kind="danger" onClick={() => onDelete(editing)}>
              Delete
            </Button>
          </div>
        )}
        <Button onClick={onClose}>Cancel</Button>
        <Button kind="primary" type="submit" form={formId} disabled={!ready}>
          {editing ? "Save Changes" : "Submit"}
        </Button>
      </>
    );

  return (
    <Dialog
      title={editing ? "Edit Investment" : "Import Investments"}
      onClose={onClose}
      width={mode === "statement" ? 920 : 640}
      footer={footer}
    >
      {!editing && (
        <div className="inv-mode">
          <SegmentedChoice
            label="How to add"
            options={[
              { value: "statement", label: "From statement" },
              { value: "manual", label: "Add manually" },
            ]}
            value={mode}
            onChange={setMode}
          />
        </div>
      )}
      {mode === "statement" ? (
        <StatementImport passwords={passwords} currency={currency} accounts={accounts} state={statements} />
      ) : (
        <form
          id={formId}
          className="ui-form inv-form"
          onSubmit={(event) => void submit(event)}
          aria-busy={saving || undefined}
          noValidate
        >
          <div className="inv-form-row">
            <SelectField
              label="Category"
              required
              value={values.category}
              options={CATEGORIES.map((c) => ({ value: c.key, label: c.long }))}
              onChange={set("category")}
            />
            <SelectField
              label="Type"
              required
              value={values.type}
              options={TYPES.map((t) => ({ value: t.key, label: t.label }))}
              onChange={set("type")}
            />
          </div>
          {!editing && values.category === "fixed_deposit" && (
            <AdvicePanel
              passwords={passwords}
              file={advice}
              onFile={setAdvice}
              onAdvice={(read) => setValues((prev) => filledFromAdvice(prev, read))}
            />
          )}
          <TextField label="Name" required value={values.name} onChange={set("name")} />
          <SelectField
            label="Account Id"
            required
            value={values.accountId}
            placeholder="Select account"
            options={accountChoices}
            onChange={set("accountId")}
          />
          <div className="inv-form-row">
            <TextField
              label="Invested Amount"
              required
              inputMode="decimal"
              value={values.investedAmount}
              onChange={set("investedAmount")}
              error={problems.investedAmount}
            />
            <TextField
              label="Current Value"
              required
              inputMode="decimal"
              value={values.currentValue}
              onChange={set("currentValue")}
              error={problems.currentValue}
            />
          </div>
          <div className="inv-form-row">
            <TextField
              label="Investment Period"
              required
              type="date"
              value={values.investmentDate}
              onChange={set("investmentDate")}
            />
            <TextField label="Maturity Date" type="date" value={values.maturityDate} onChange={set("maturityDate")} />
          </div>
          {error && (
            <p className="ui-dialog-error" role="alert">
              {error}
            </p>
          )}
        </form>
      )}
    </Dialog>
  );
}
