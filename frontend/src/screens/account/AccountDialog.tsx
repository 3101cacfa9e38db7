import { useState } from "react";
import { errorText, toIsoDate } from "../../format";
import { Button, FormDialog, SegmentedChoice, SelectField, TextField } from "../../ui";
import {
  type AccountForm,
  type AccountRecord,
  accountFormFrom,
  accountRecord,
  canSubmitAccount,
  emptyAccountForm,
} from "./accountForm";
import { type AccountKind, type AccountLine, BANK_ACCOUNT_TYPES, BANKS, DAYS, KIND_OPTIONS, NETWORKS } from "./model";

/** What a new account held on a day, entered with it. */
export interface StartingBalance {
  amount: number;
  date: string;
}

interface AccountDialogProps {
  editing: AccountLine | null;
  onSave: (draft: AccountRecord, starting: StartingBalance | null) => Promise<unknown>;
  onDelete: (account: AccountLine) => void;
  onClose: () => void;
}

const BANK_CHOICES = BANKS.map((bank) => ({ value: bank, label: bank }));
const DAY_CHOICES = DAYS.map((day) => ({ value: day, label: day }));

export function AccountDialog({ editing, onSave, onDelete, onClose }: AccountDialogProps) {
  const [form, setForm] = useState<AccountForm>(() => (editing ? accountFormFrom(editing) : emptyAccountForm()));
  const [saving, setSaving] = useState(false);
  const [starting, setStarting] = useState({ amount: "", date: toIsoDate(new Date()) });
  const startingAmount = starting.amount.trim() === "" ? 0 : Number(starting.amount);
  const startingError = Number.isFinite(startingAmount) ? "" : "Enter the balance as a number.";
  const [error, setError] = useState("");
  const set =
    <K extends keyof AccountForm>(field: K) =>
    (value: AccountForm[K]) =>
      setForm((prev) => ({ ...prev, [field]: value }));
  const card = form.kind === "credit_card";
  // A stored bank outside the list still shows as chosen.
  const bankChoices = BANK_CHOICES.some((c) => c.value === form.bank)
    ? BANK_CHOICES
    : [...BANK_CHOICES, { value: form.bank, label: form.bank }];

  const submit = async () => {
    setSaving(true);
    setError("");
    try {
      const carried = !editing && startingAmount !== 0 ? { amount: startingAmount, date: starting.date } : null;
      await onSave(accountRecord(form, editing?.id ?? ""), carried);
      onClose();
    } catch (err) {
      setError(errorText(err));
      setSaving(false);
    }
  };

  return (
    <FormDialog
      title={editing ? "Edit Account" : "Add Account"}
      submitLabel={editing ? "Save Changes" : "Submit"}
      canSubmit={canSubmitAccount(form) && startingError === "" && (startingAmount === 0 || starting.date !== "")}
      onSubmit={() => void submit()}
      onClose={onClose}
      error={error}
      busy={saving}
      width={560}
      extraActions={
        editing ? (
          <Button
            kind="danger"
            disabled={saving}
            onClick={() => {
              onClose();
              onDelete(editing);
            }}
          >
            Delete
          </Button>
        ) : undefined
      }
    >
      {/* The kind decides which store the record lives in, so an existing one keeps its kind. */}
      {!editing && (
        <div>
          <SegmentedChoice<AccountKind> label="Kind" options={KIND_OPTIONS} value={form.kind} onChange={set("kind")} />
        </div>
      )}
      <div className="acct-form-grid">
        <TextField
          label={card ? "Credit Card Name" : "Account Name"}
          value={form.name}
          onChange={set("name")}
          placeholder={card ? "e.g. Rewards Credit Card" : "e.g. Primary Savings"}
          required
        />
        <SelectField label="Bank" value={form.bank} options={bankChoices} onChange={set("bank")} required />
        {card ? (
          <>
            <SelectField label="Type" value={form.network} options={NETWORKS} onChange={set("network")} required />
            <TextField
              label="Card Number"
              value={form.cardNumber}
              onChange={set("cardNumber")}
              placeholder="•••• •••• •••• ••••"
            />
            <TextField label="Expiry" value={form.expiry} onChange={set("expiry")} placeholder="MM/YY" />
            <TextField
              label="Limit"
              type="number"
              min="0"
              step="0.01"
              value={form.limit}
              onChange={set("limit")}
              placeholder="0.00"
            />
            <SelectField
              label="Billing Day"
              value={form.billingDay}
              options={DAY_CHOICES}
              placeholder="Day"
              onChange={set("billingDay")}
              required
            />
            <TextField
              label="Payment Days"
              type="number"
              min="0"
              step="1"
              value={form.paymentDays}
              onChange={set("paymentDays")}
              placeholder="e.g. 20"
              required
            />
          </>
        ) : (
          <>
            <SelectField label="Type" value={form.type} options={BANK_ACCOUNT_TYPES} onChange={set("type")} required />
            <TextField
              label="Account Number"
              value={form.accountNumber}
              onChange={set("accountNumber")}
              placeholder="e.g. 50100123456789"
            />
            <TextField
              label="IFSC Code"
              value={form.ifscCode}
              onChange={set("ifscCode")}
              placeholder="e.g. HDFC0001234"
            />
            <TextField
              label="Branch Name"
              value={form.branchName}
              onChange={set("branchName")}
              placeholder="e.g. MG Road"
            />
            <TextField
              label="Nominee Name"
              value={form.nomineeName}
              onChange={set("nomineeName")}
              placeholder="e.g. Jane Doe"
            />
          </>
        )}
        {/* What the account held before its first recorded row; kept as a "Starting balance" transaction. */}
        {!editing && (
          <>
            <TextField
              label={card ? "Amount owed now" : "Starting balance"}
              type="number"
              step="0.01"
              value={starting.amount}
              onChange={(amount) => setStarting((prev) => ({ ...prev, amount }))}
              placeholder="0.00"
              error={startingError || undefined}
            />
            <TextField
              label="Balance on"
              type="date"
              value={starting.date}
              onChange={(date) => setStarting((prev) => ({ ...prev, date }))}
            />
          </>
        )}
      </div>
    </FormDialog>
  );
}
