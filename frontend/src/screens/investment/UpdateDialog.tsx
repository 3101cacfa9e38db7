import { useId, useState } from "react";
import type { InvestmentUpdate } from "../../core/investment";
import { errorText, moneyWithPaise, toIsoDate } from "../../format";
import { Button, Dialog, SegmentedChoice, TextField } from "../../ui";
import {
  AMOUNT_LABEL,
  DATE_LABEL,
  UPDATE_KINDS,
  type UpdateKind,
  type UpdateValues,
  firstKind,
  updateDateProblem,
  updateOf,
  updatePreview,
  updateStart,
  updateValid,
} from "./forms";
import type { Holding } from "./model";

export interface UpdateDialogProps {
  holding: Holding;
  withdrawn: number;
  currency: string;
  /** Rejects with the core's reason. */
  onSave: (update: InvestmentUpdate) => Promise<void>;
  onClose: () => void;
}

// "Update Investment": a maturity, a withdrawal (in full or in part) or a new value.
export function UpdateDialog({ holding, withdrawn, currency, onSave, onClose }: UpdateDialogProps) {
  const formId = useId();
  const today = toIsoDate(new Date());
  const [values, setValues] = useState<UpdateValues>(() => updateStart(holding, firstKind(holding), today));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState("");
  const money = (value: number) => moneyWithPaise(value, currency);
  const ready = updateValid(holding, values) && !saving;
  const dateProblem = updateDateProblem(holding, values);

  let line = `${holding.name} · invested ${money(holding.investedAmount)} · now ${money(holding.currentValue)}`;
  if (withdrawn > 0) line += ` · ${money(withdrawn)} withdrawn so far`;

  const kind = (next: UpdateKind) => {
    setValues(updateStart(holding, next, today));
    setError("");
  };

  const save = async () => {
    if (!ready) return;
    setSaving(true);
    setError("");
    try {
      await onSave(updateOf(holding, values));
      onClose();
    } catch (err) {
      setError(errorText(err));
      setSaving(false);
    }
  };

  return (
    <Dialog
      title="Update Investment"
      onClose={onClose}
      width={520}
      footer={
        <>
          <Button onClick={onClose}>Cancel</Button>
          <Button kind="primary" type="submit" form={formId} disabled={!ready}>
            {saving ? "Saving…" : "Save"}
          </Button>
        </>
      }
    >
      <form
        id={formId}
        className="ui-form inv-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <p className="inv-update-line">{line}</p>
        <SegmentedChoice label="Update" options={UPDATE_KINDS} value={values.kind} onChange={kind} />
        <TextField
          label={DATE_LABEL[values.kind]}
          type="date"
          value={values.date}
          error={dateProblem || undefined}
          onChange={(date) => setValues({ ...values, date })}
        />
        <TextField
          label={AMOUNT_LABEL[values.kind]}
          inputMode="decimal"
          value={values.amount}
          onChange={(amount) => setValues({ ...values, amount })}
        />
        {values.kind === "withdrawn" && (
          <>
            <SegmentedChoice
              label="Withdrawal"
              options={[
                { value: "full", label: "Full" },
                { value: "partial", label: "Partial" },
              ]}
              value={values.partial ? "partial" : "full"}
              onChange={(choice) => setValues({ ...values, partial: choice === "partial" })}
            />
            {values.partial && (
              <TextField
                label="Remaining Value"
                inputMode="decimal"
                value={values.remaining}
                onChange={(remaining) => setValues({ ...values, remaining })}
              />
            )}
          </>
        )}
        <p className="inv-update-preview" role="status">
          {updatePreview(holding, values, withdrawn, money)}
        </p>
        {error && (
          <p className="ui-dialog-error" role="alert">
            {error}
          </p>
        )}
      </form>
    </Dialog>
  );
}
