import { Upload } from "lucide-react";
import { Suspense, useId, useMemo, useState } from "react";
import { Button, type Choice, Dialog, Notice, SegmentedChoice, SelectField, TextField } from "../../ui";
import { earliestDate } from "../../format";
import { type AccountLine, DAYS, MONTHS, type StatementLine, type TxnLine, yearChoices } from "./model";
import {
  type StatementForm,
  canSubmitStatement,
  emptyStatementForm,
  endError,
  samePeriodStatement,
  statementFormFrom,
  withField,
} from "./statementForm";
import {
  earlierPeriods,
  NOTHING_PICKED,
  type StatementImportPanel,
  type StatementImportPick,
  submitLabel,
} from "./statementImport";
import type { StatementSubmission } from "./useAccountData";
import type { PdfPasswordSource } from "../../import/passwords";

interface StatementDialogProps {
  editing: StatementLine | null;
  accounts: readonly AccountLine[];
  selectedId: string | null;
  transactions: readonly TxnLine[];
  passwords: PdfPasswordSource;
  /** Every statement of the profile's accounts. */
  statements?: readonly StatementLine[];
  currency: string;
  /** The statement reader's panel: its status, unlock panel and review table. */
  importPanel: StatementImportPanel;
  onSave: (submission: StatementSubmission, editing: StatementLine | null) => void;
  onClose: () => void;
}

const DAY_CHOICES = DAYS.map((day) => ({ value: day, label: day }));

export function StatementDialog(props: StatementDialogProps) {
  const { editing, accounts, selectedId, transactions } = props;
  const [form, setForm] = useState<StatementForm>(() =>
    editing ? statementFormFrom(editing) : emptyStatementForm(selectedId ?? "", new Date()),
  );
  const [file, setFile] = useState<File | null>(null);
  const [pick, setPick] = useState<StatementImportPick>(NOTHING_PICKED);
  const fileLabelId = useId();
  const set = (field: keyof StatementForm) => (value: string) => setForm((prev) => withField(prev, field, value));

  const account = accounts.find((a) => a.id === form.accountId) ?? null;
  const recorded = useMemo(
    () => transactions.filter((t) => t.accountId === form.accountId),
    [transactions, form.accountId],
  );
  const earlier = useMemo(
    () => earlierPeriods(props.statements ?? [], account, editing?.id),
    [props.statements, account, editing?.id],
  );
  const years = useMemo(() => {
    const list = yearChoices(new Date(), earliestDate(transactions.map((t) => t.date)));
    for (const year of [form.startYear, form.endYear]) if (year && !list.includes(year)) list.push(year);
    return list.map((year): Choice => ({ value: year, label: year }));
  }, [form.startYear, form.endYear, transactions]);
  const orderError = endError(form);
  // A statement already recorded for this account and period: kept beside this one, or replaced.
  const samePeriod = useMemo(
    () => samePeriodStatement(form, props.statements ?? [], editing?.id ?? null),
    [form, props.statements, editing],
  );
  const [onEarlier, setOnEarlier] = useState<"keep" | "replace">("keep");
  const Panel = props.importPanel;
  const formId = useId();
  const allowed = canSubmitStatement(form, editing === null, file !== null);
  const shownName = file?.name || editing?.fileName || "Choose a file";

  const dateSelects = (which: "start" | "end", caption: string) => (
    <fieldset className="acct-fieldset">
      <legend className="ui-field-label">{caption}</legend>
      <div className="acct-date-row">
        <SelectField
          label={`${which === "start" ? "Start" : "End"} day`}
          quietLabel
          value={form[`${which}Day`]}
          options={DAY_CHOICES}
          placeholder="Day"
          onChange={set(`${which}Day`)}
        />
        <SelectField
          label={`${which === "start" ? "Start" : "End"} month`}
          quietLabel
          value={form[`${which}Month`]}
          options={MONTHS}
          placeholder="Month"
          onChange={set(`${which}Month`)}
        />
        <SelectField
          label={`${which === "start" ? "Start" : "End"} year`}
          quietLabel
          value={form[`${which}Year`]}
          options={years}
          placeholder="Year"
          onChange={set(`${which}Year`)}
        />
      </div>
    </fieldset>
  );

  // Not a FormDialog: the reader's panel has forms of its own (the unlock panel), which must
  // not sit inside this one, where their submit would also submit the statement.
  return (
    <Dialog
      title={editing ? "Edit Statement" : "Add Statement"}
      onClose={props.onClose}
      width={760}
      footer={
        <>
          <Button onClick={props.onClose}>Cancel</Button>
          <Button kind="primary" type="submit" form={formId} disabled={!allowed}>
            {submitLabel(editing ? "Save Changes" : "Submit", pick)}
          </Button>
        </>
      }
    >
      <form
        id={formId}
        className="ui-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          if (allowed) onCloseAndSave();
        }}
      >
        <div className="ui-field">
          <span id={fileLabelId} className="ui-field-label">
            {editing ? "Replace File" : "Statement File"}
          </span>
          <label className="acct-file">
            <input
              type="file"
              className="acct-file-input"
              accept=".pdf,.xlsx,.xls,.csv,image/*"
              aria-labelledby={fileLabelId}
              onChange={(event) => {
                setFile(event.target.files?.[0] ?? null);
                setPick(NOTHING_PICKED);
              }}
            />
            <Upload size={16} aria-hidden="true" />
            <span className={file || editing?.fileName ? "acct-file-name-shown" : "acct-muted"}>{shownName}</span>
          </label>
        </div>
        <SelectField
          label="Account"
          value={form.accountId}
          options={accounts.map((a) => ({ value: a.id, label: a.name }))}
          placeholder="Select an account"
          onChange={set("accountId")}
          required
        />
        {dateSelects("start", "Statement Start Date (day optional)")}
        {dateSelects("end", "Statement End Date")}
        {orderError && <Notice quiet>{orderError}</Notice>}
        {samePeriod && (
          <div className="acct-earlier">
            <Notice tone="info" quiet>
              {`A statement for this account and period is already recorded${samePeriod.fileName ? ` (${samePeriod.fileName})` : ""}.`}
            </Notice>
            <SegmentedChoice<"keep" | "replace">
              label="The earlier statement"
              options={[
                { value: "keep", label: "Keep both" },
                { value: "replace", label: "Replace it" },
              ]}
              value={onEarlier}
              onChange={setOnEarlier}
            />
          </div>
        )}
        {account?.kind === "credit_card" && (
          <TextField
            label="Billing Amount"
            type="number"
            min="0"
            step="0.01"
            value={form.billingAmount}
            onChange={set("billingAmount")}
            placeholder="0.00"
          />
        )}
      </form>
      <Suspense fallback={null}>
        <Panel
          file={file}
          passwords={props.passwords}
          accounts={accounts}
          account={account}
          recorded={recorded}
          earlier={earlier}
          currency={props.currency}
          onFill={(fill) => setForm((prev) => ({ ...prev, ...fill }))}
          onPick={setPick}
        />
      </Suspense>
    </Dialog>
  );

  function onCloseAndSave() {
    // The dialog goes at once; the file, the statement and any picked rows are saved behind it.
    props.onClose();
    props.onSave({ form, file, pick, replace: samePeriod && onEarlier === "replace" ? samePeriod : null }, editing);
  }
}
