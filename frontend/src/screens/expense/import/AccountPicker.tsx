import type { AccountOption } from "../../../import/parsers/expense";
import { CHOOSE_ACCOUNT } from "./texts";

interface AccountPickerProps {
  label: string;
  accounts: readonly AccountOption[];
  value: string;
  onChange: (key: string) => void;
}

// One account for every row the file left without one; nothing is chosen for the user.
export function AccountPicker({ label, accounts, value, onChange }: AccountPickerProps) {
  return (
    <label className="exp-field exp-imp-account">
      <span>{label}</span>
      <select value={value} onChange={(event) => onChange(event.target.value)}>
        <option value="" disabled>
          {CHOOSE_ACCOUNT}
        </option>
        {accounts.map((account) => (
          <option key={account.key} value={account.key}>
            {account.institution && account.kind !== "cash" ? `${account.name} (${account.institution})` : account.name}
          </option>
        ))}
      </select>
    </label>
  );
}
