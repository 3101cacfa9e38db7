import { X } from "lucide-react";
import { useState } from "react";
import { CASH_ACCOUNT_ID, errorText } from "../../format";
import { FormDialog, IconButton, type RecencyChoice, RecencyPicker } from "../../ui";
import { type FormValues, typeAfterAccountChange, canSave } from "./form";
import { type AccountEntry, UNKNOWN_ACCOUNT_LABEL, allowedTypes, paymentTypeLabel } from "./expenseRows";

interface ExpenseFormProps {
  editing: boolean;
  initial: FormValues;
  accounts: readonly AccountEntry[];
  categoryChoices: readonly RecencyChoice[];
  groupChoices: readonly RecencyChoice[];
  today: string;
  onSave: (values: FormValues) => Promise<void>;
  onClose: () => void;
}

export function ExpenseForm({
  editing,
  initial,
  accounts,
  categoryChoices,
  groupChoices,
  today,
  onSave,
  onClose,
}: ExpenseFormProps) {
  const [values, setValues] = useState<FormValues>(initial);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const set = <K extends keyof FormValues>(key: K, value: FormValues[K]) =>
    setValues((prev) => ({ ...prev, [key]: value }));

  const account = accounts.find((a) => a.key === values.accountId);
  const types = account ? allowedTypes(account.kind) : [];
  const accountMissing = account === undefined;
  const unchosenGroups = groupChoices.filter(
    (c) => !values.groups.some((g) => g.toLowerCase() === c.value.toLowerCase()),
  );
  const addGroupLabel = values.groups.length === 0 ? "Add a group" : "Add another group";

  const chooseAccount = (key: string) => {
    const next = accounts.find((a) => a.key === key);
    if (!next) return;
    setValues((prev) => ({ ...prev, accountId: key, type: typeAfterAccountChange(prev.type, next.kind) }));
  };

  const submit = async () => {
    setBusy(true);
    setError("");
    try {
      await onSave(values);
    } catch (err) {
      setError(`Could not save this expense. ${errorText(err)}`);
      setBusy(false);
    }
  };

  return (
    <FormDialog
      title={editing ? "Edit expense" : "Add expense"}
      submitLabel={editing ? "Save" : "Add expense"}
      canSubmit={canSave(values, accounts, today)}
      busy={busy}
      error={error}
      onSubmit={() => void submit()}
      onClose={onClose}
      width={560}
    >
      <label className="exp-field">
        <span>Paid for</span>
        <input
          value={values.description}
          placeholder="e.g. Groceries for the week"
          onChange={(e) => set("description", e.target.value)}
        />
      </label>
      <div className="exp-form-pair">
        <label className="exp-field">
          <span>Amount</span>
          <input
            type="number"
            inputMode="decimal"
            min="0.01"
            step="0.01"
            value={values.amount}
            onChange={(e) => set("amount", e.target.value)}
          />
        </label>
        <label className="exp-field">
          <span>Date</span>
          <input type="date" max={today} value={values.date} onChange={(e) => set("date", e.target.value)} />
        </label>
      </div>
      <div className="exp-field">
        <span>Category</span>
        <RecencyPicker
          label="Category"
          choices={categoryChoices}
          value={values.category}
          onChange={(v) => set("category", v)}
        />
      </div>
      <div className="exp-form-pair">
        <label className="exp-field">
          <span>Account</span>
          <select value={accountMissing ? "" : values.accountId} onChange={(e) => chooseAccount(e.target.value)}>
            {accountMissing && (
              <option value="" disabled>
                {`${UNKNOWN_ACCOUNT_LABEL}: choose one`}
              </option>
            )}
            {accounts.map((a) => (
              <option key={a.key} value={a.key}>
                {a.institution && a.key !== CASH_ACCOUNT_ID ? `${a.name} (${a.institution})` : a.name}
              </option>
            ))}
          </select>
        </label>
        <label className="exp-field">
          <span>Type</span>
          <select value={values.type} disabled={types.length <= 1} onChange={(e) => set("type", e.target.value)}>
            {types.length === 0 && <option value={values.type}>{paymentTypeLabel(values.type)}</option>}
            {types.map((t) => (
              <option key={t} value={t}>
                {paymentTypeLabel(t)}
              </option>
            ))}
          </select>
        </label>
      </div>
      {accountMissing && editing && (
        <p className="exp-form-note">This expense's account no longer exists. Choose one to save it.</p>
      )}
      <div className="exp-field">
        <span>Groups (optional)</span>
        {values.groups.length > 0 && (
          <ul className="exp-chosen-groups" aria-label="Chosen groups">
            {values.groups.map((name) => (
              <li key={name} className="exp-tag exp-tag-removable">
                {name}
                <IconButton
                  className="exp-tag-remove"
                  label={`Remove ${name}`}
                  icon={<X size={12} aria-hidden="true" />}
                  onClick={() =>
                    set(
                      "groups",
                      values.groups.filter((g) => g !== name),
                    )
                  }
                />
              </li>
            ))}
          </ul>
        )}
        <RecencyPicker
          label={addGroupLabel}
          choices={unchosenGroups}
          value=""
          emptyLabel={addGroupLabel}
          onChange={(name) => name !== "" && set("groups", [...values.groups, name])}
        />
      </div>
    </FormDialog>
  );
}
