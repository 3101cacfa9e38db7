// "Add Income Entry" / "Edit Income Entry": the stream, how and when the money arrived, the
// figures, and an optional payslip or proof file, which fills the form when it can be read.
import { lazy, Suspense, useEffect, useMemo, useRef, useState } from "react";
import type { IncomeEntry, IncomeStream } from "../../core/income";
import { customYears, MONTH_NAMES_SHORT } from "../../format";
import type { DocumentInput } from "../../import/document";
import { forgetSavedFormats } from "../../import/registry";
import { Button, FormDialog, Select, SelectField, TextField } from "../../ui";
import { BreakdownView } from "./BreakdownView";
import { ChoiceField } from "./ChoiceField";
import { canSubmitEntry, type EntryValues, receivedProblem, withSource, withStream } from "./form";
import { lastAttachment } from "./model";
import { fillFromPayslip, fillMessage, readBreakdown } from "./payslipFill";
import { PayslipPanel } from "./PayslipPanel";
import { BANK_CHOICES, SOURCE_CHOICES, TAX_CHOICES } from "./StreamDialog";
import { usePayslipReading } from "./usePayslipReading";

const FormatDesigner = lazy(() => import("../../designer/FormatDesigner"));

export interface EntryDialogProps {
  profile: string;
  currency: string;
  streams: readonly IncomeStream[];
  editing: IncomeEntry | null;
  initial: EntryValues;
  today: Date;
  onSave: (values: EntryValues, editing: IncomeEntry | null, file: File | null) => void;
  onDelete: (entry: IncomeEntry) => void;
  onAddStream: () => void;
  onClose: () => void;
}

const DAYS = Array.from({ length: 31 }, (_, i) => String(i + 1).padStart(2, "0")).map((day) => ({
  value: day,
  label: day,
}));
const MONTHS = MONTH_NAMES_SHORT.map((name, i) => ({ value: String(i + 1), label: name }));

export function EntryDialog({
  profile,
  currency,
  streams,
  editing,
  initial,
  today,
  onSave,
  onDelete,
  onAddStream,
  onClose,
}: EntryDialogProps) {
  const [values, setValues] = useState<EntryValues>(initial);
  const [file, setFile] = useState<File | null>(null);
  const [message, setMessage] = useState("");
  const [lateMessage, setLateMessage] = useState("");
  const [teaching, setTeaching] = useState<DocumentInput | null>(null);
  const { state, unlock, recogniseAgain, passwords } = usePayslipReading(file, profile);
  const years = useMemo(() => customYears(today), [today]);
  const hasAttachment = editing !== null && lastAttachment(editing) !== undefined;

  const valuesNow = useRef(values);
  valuesNow.current = values;
  // A finished reading fills the form once, from the values as they are then.
  useEffect(() => {
    if (state.step !== "done") return;
    const fill = fillFromPayslip(state.parse, valuesNow.current, streams, years);
    setValues(fill.values);
    setMessage(fillMessage(fill.filled, state.formatName, state.savedLabel));
  }, [state, streams, years]);

  const breakdown = readBreakdown(values.breakdown);
  const set = (change: Partial<EntryValues>) => setValues((current) => ({ ...current, ...change }));
  const streamChoices = streams.map((stream) => ({ value: stream.id, label: stream.name }));
  const problem = receivedProblem(values.received);

  return (
    <>
      <FormDialog
        title={editing ? "Edit Income Entry" : "Add Income Entry"}
        submitLabel={editing ? "Save Changes" : "Submit"}
        canSubmit={canSubmitEntry(values)}
        onSubmit={() => onSave(values, editing, file)}
        onClose={onClose}
        extraActions={
          editing ? (
            <Button kind="danger" onClick={() => onDelete(editing)}>
              Delete
            </Button>
          ) : undefined
        }
        width={620}
      >
        {streams.length === 0 ? (
          <div className="ui-field">
            <SelectField
              label="Income Stream *"
              value=""
              options={[]}
              placeholder="Select income stream"
              onChange={() => {}}
              required
              disabled
            />
            <Button kind="link" onClick={onAddStream}>
              + Add an income stream first
            </Button>
          </div>
        ) : (
          <SelectField
            label="Income Stream *"
            value={values.streamId}
            options={streamChoices}
            placeholder="Select income stream"
            required
            onChange={(id) =>
              setValues((current) =>
                withStream(
                  current,
                  streams.find((stream) => stream.id === id),
                ),
              )
            }
          />
        )}
        <div className="inc-form-row">
          <ChoiceField
            label="Source Type"
            options={SOURCE_CHOICES}
            value={values.source}
            onChange={(source) => setValues((current) => withSource(current, source))}
          />
          <ChoiceField label="Tax Status" options={TAX_CHOICES} value={values.tax} onChange={(tax) => set({ tax })} />
        </div>
        {values.source === "account" && (
          <SelectField label="Bank" value={values.bank} options={BANK_CHOICES} onChange={(bank) => set({ bank })} />
        )}
        <div className="ui-field" role="group" aria-label="Date">
          <span className="ui-field-label" aria-hidden="true">
            Date * <span className="inc-hint">(day optional)</span>
          </span>
          <div className="inc-date">
            <Select label="Day" value={values.day} options={DAYS} placeholder="Day" onChange={(day) => set({ day })} />
            <Select
              label="Month"
              value={values.month}
              options={MONTHS}
              placeholder="Month"
              onChange={(month) => set({ month })}
            />
            <Select
              label="Year"
              value={values.year}
              options={years.map((year) => ({ value: String(year), label: String(year) }))}
              placeholder="Year"
              onChange={(year) => set({ year })}
            />
          </div>
        </div>
        <div className="inc-form-row">
          <TextField
            label="Received *"
            type="number"
            min="0.01"
            step="0.01"
            inputMode="decimal"
            value={values.received}
            error={problem || undefined}
            onChange={(received) => set({ received })}
          />
          <TextField
            label="Deductions"
            type="number"
            min="0"
            step="0.01"
            inputMode="decimal"
            value={values.deductions}
            onChange={(deductions) => set({ deductions })}
          />
          {values.tax === "taxed" && (
            <TextField
              label="Tax"
              type="number"
              min="0"
              step="0.01"
              inputMode="decimal"
              value={values.taxAmount}
              onChange={(taxAmount) => set({ taxAmount })}
            />
          )}
        </div>
        <div className="ui-field">
          <span className="ui-field-label" id="inc-upload-label">
            Upload Payslip / Proof of Income
          </span>
          <label className={`inc-upload${hasAttachment ? " is-disabled" : ""}`}>
            <input
              type="file"
              accept=".pdf,application/pdf,image/*"
              aria-labelledby="inc-upload-label"
              disabled={hasAttachment}
              onChange={(event) => {
                setMessage("");
                setLateMessage("");
                setFile(event.target.files?.[0] ?? null);
              }}
            />
            <span aria-hidden="true">
              {hasAttachment ? "Attachment already added" : (file?.name ?? "Choose a file")}
            </span>
          </label>
        </div>
        {file && (
          <PayslipPanel
            passwords={passwords}
            state={state}
            message={message}
            lateMessage={lateMessage}
            onUnlock={unlock}
            onLateMessage={setLateMessage}
            onTeach={setTeaching}
          />
        )}
        {breakdown && <BreakdownView breakdown={breakdown} currency={currency} />}
      </FormDialog>
      {teaching && file && (
        <Suspense fallback={null}>
          <FormatDesigner
            target="payslip"
            input={teaching}
            fileName={file.name}
            onClose={() => setTeaching(null)}
            onSaved={() => {
              setTeaching(null);
              // The new format must be among those tried when the payslip is read again.
              forgetSavedFormats();
              recogniseAgain(teaching);
            }}
          />
        </Suspense>
      )}
    </>
  );
}
