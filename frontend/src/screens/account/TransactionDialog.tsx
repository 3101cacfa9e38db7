import { useMemo, useState } from "react";
import { toIsoDate } from "../../format";
import { FormDialog, RecencyPicker, SegmentedChoice, SelectField, TextField } from "../../ui";
import type { AccountLine, TxnLine } from "./model";
import { type TxnForm, amountError, canSubmitTxn, categoryChoices, emptyTxnForm, txnFormFrom } from "./txnForm";

interface TransactionDialogProps {
  editing: TxnLine | null;
  accounts: readonly AccountLine[];
  /** The account the screen shows; a new transaction starts on it. */
  selectedId: string | null;
  transactions: readonly TxnLine[];
  onSave: (form: TxnForm, editing: TxnLine | null) => void;
  onClose: () => void;
}

const TYPE_CHOICES = [
  { value: "credit", label: "Credit" },
  { value: "debit", label: "Debit" },
] as const;

export function TransactionDialog({
  editing,
  accounts,
  selectedId,
  transactions,
  onSave,
  onClose,
}: TransactionDialogProps) {
  const [form, setForm] = useState<TxnForm>(() =>
    editing ? txnFormFrom(editing) : emptyTxnForm(selectedId ?? "", toIsoDate(new Date())),
  );
  const set =
    <K extends keyof TxnForm>(field: K) =>
    (value: TxnForm[K]) =>
      setForm((prev) => ({ ...prev, [field]: value }));
  const categories = useMemo(() => categoryChoices(transactions), [transactions]);
  const debit = form.type === "debit";

  return (
    <FormDialog
      title={editing ? "Edit Transaction" : "Add Transaction"}
      submitLabel={editing ? "Save Changes" : "Submit"}
      canSubmit={canSubmitTxn(form)}
      onSubmit={() => {
        // The dialog goes at once; the row appears when the core has stored it.
        onClose();
        onSave(form, editing);
      }}
      onClose={onClose}
      width={520}
    >
      <SelectField
        label="Account"
        value={form.accountId}
        options={accounts.map((a) => ({ value: a.id, label: a.name }))}
        placeholder="Select an account"
        onChange={set("accountId")}
        required
      />
      <div>
        <SegmentedChoice label="Type" options={TYPE_CHOICES} value={form.type} onChange={set("type")} />
      </div>
      <div className="acct-form-grid">
        <TextField
          label="Amount"
          type="number"
          min="0.01"
          step="0.01"
          inputMode="decimal"
          value={form.amount}
          onChange={set("amount")}
          placeholder="0.00"
          error={amountError(form.amount)}
          required
        />
        <TextField label="Date" type="date" value={form.date} onChange={set("date")} required />
      </div>
      <TextField
        label={debit ? "Receiver" : "Creditor"}
        value={form.receiver}
        onChange={set("receiver")}
        placeholder={debit ? "e.g. Landlord" : "e.g. Employer"}
        required
      />
      <TextField
        label="Description"
        value={form.description}
        onChange={set("description")}
        placeholder="e.g. Grocery shopping"
      />
      {debit && (
        <div className="ui-field">
          <span className="ui-field-label" aria-hidden="true">
            Category
          </span>
          <RecencyPicker label="Category" choices={categories} value={form.category} onChange={set("category")} />
        </div>
      )}
    </FormDialog>
  );
}
