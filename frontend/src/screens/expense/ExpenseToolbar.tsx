import { FolderPlus, Plus } from "lucide-react";
import { PAYMENT_TYPES } from "../../core/expense";
import { monthLabel } from "../../format";
import { Button, SegmentedChoice } from "../../ui";
import { type Filters, UNKNOWN_FILTER } from "./filtering";
import { type CustomMonths, PERIODS, type PeriodKey, customYears } from "./period";
import { type AccountEntry, UNKNOWN_ACCOUNT_LABEL } from "./rows";

interface ExpenseToolbarProps {
  period: PeriodKey;
  custom: CustomMonths;
  filters: Filters;
  accounts: readonly AccountEntry[];
  /** Offer "Unknown account" only when some expense has one. */
  unknownAccounts: boolean;
  today: Date;
  onPeriod: (period: PeriodKey) => void;
  onCustom: (custom: CustomMonths) => void;
  onFilters: (filters: Filters) => void;
  onNewGroup: () => void;
  onAdd: () => void;
}

const PERIOD_OPTIONS = PERIODS.map((p) => ({ value: p, label: p }));
// "Jan" … "Dec" from the shared month format, which pairs them with a year.
const MONTHS = Array.from({ length: 12 }, (_, i) => ({
  value: String(i + 1),
  label: monthLabel(`2000-${String(i + 1).padStart(2, "0")}`).split(" ")[0]!,
}));

export function ExpenseToolbar(props: ExpenseToolbarProps) {
  const { period, custom, filters, accounts, unknownAccounts, today } = props;
  const years = customYears(today);

  const customSelect = (key: keyof CustomMonths, label: string, options: { value: string; label: string }[], empty: string) => (
    <select
      className="exp-select"
      aria-label={label}
      title={label}
      value={custom[key]}
      onChange={(event) => props.onCustom({ ...custom, [key]: event.target.value })}
    >
      <option value="">{empty}</option>
      {options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.label}
        </option>
      ))}
    </select>
  );
  const yearOptions = years.map((y) => ({ value: String(y), label: String(y) }));

  return (
    <div className="exp-toolbar">
      <div className="exp-toolbar-filters">
        <SegmentedChoice label="Period" options={PERIOD_OPTIONS} value={period} onChange={props.onPeriod} />
        {period === "Custom" && (
          <div className="exp-custom" role="group" aria-label="Custom period">
            <span className="exp-custom-word">From</span>
            {customSelect("fromMonth", "From month", MONTHS, "Month")}
            {customSelect("fromYear", "From year", yearOptions, "Year")}
            <span className="exp-custom-word">to</span>
            {customSelect("toMonth", "To month", MONTHS, "Month")}
            {customSelect("toYear", "To year", yearOptions, "Year")}
          </div>
        )}
        <select
          className="exp-select"
          aria-label="Filter by account"
          title="Filter by account"
          value={filters.account}
          onChange={(event) => props.onFilters({ ...filters, account: event.target.value })}
        >
          <option value="">All Accounts</option>
          {accounts.map((account) => (
            <option key={account.key} value={account.key}>
              {account.name}
            </option>
          ))}
          {(unknownAccounts || filters.account === UNKNOWN_FILTER) && <option value={UNKNOWN_FILTER}>{UNKNOWN_ACCOUNT_LABEL}</option>}
        </select>
        <select
          className="exp-select"
          aria-label="Filter by payment type"
          title="Filter by payment type"
          value={filters.type}
          onChange={(event) => props.onFilters({ ...filters, type: event.target.value })}
        >
          <option value="">All</option>
          {PAYMENT_TYPES.map((type) => (
            <option key={type.key} value={type.key}>
              {type.label}
            </option>
          ))}
        </select>
      </div>
      <div className="exp-toolbar-actions">
        <Button onClick={props.onNewGroup}>
          <FolderPlus size={16} aria-hidden="true" />
          New group
        </Button>
        <Button kind="primary" onClick={props.onAdd}>
          <Plus size={16} aria-hidden="true" />
          Add Expense
        </Button>
      </div>
    </div>
  );
}
