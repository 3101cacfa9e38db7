import { FolderPlus, Plus } from "lucide-react";
import { type CustomPeriod, PAYMENT_TYPES, type PeriodId } from "../../format";
import { Button, PeriodControl, Select } from "../../ui";
import { type Filters, UNKNOWN_FILTER } from "./filtering";
import { type AccountEntry, UNKNOWN_ACCOUNT_LABEL } from "./expenseRows";

interface ExpenseToolbarProps {
  period: PeriodId;
  custom: CustomPeriod;
  filters: Filters;
  accounts: readonly AccountEntry[];
  /** Offer "Unknown account" only when some expense has one. */
  unknownAccounts: boolean;
  today: Date;
  /** The earliest expense's date, so its year can be chosen. */
  earliest: string | null;
  onPeriod: (period: PeriodId) => void;
  onCustom: (custom: CustomPeriod) => void;
  onFilters: (filters: Filters) => void;
  onNewGroup: () => void;
  onAdd: () => void;
}

const TYPE_CHOICES = PAYMENT_TYPES.map((type) => ({ value: type.key, label: type.label }));

export function ExpenseToolbar(props: ExpenseToolbarProps) {
  const { period, custom, filters, accounts, unknownAccounts, today } = props;
  const accountChoices = [
    ...accounts.map((account) => ({ value: account.key, label: account.name })),
    ...(unknownAccounts || filters.account === UNKNOWN_FILTER
      ? [{ value: UNKNOWN_FILTER, label: UNKNOWN_ACCOUNT_LABEL }]
      : []),
  ];

  return (
    <div className="ui-toolbar">
      <div className="ui-toolbar-group">
        <PeriodControl
          value={period}
          custom={custom}
          today={today}
          earliest={props.earliest}
          leadWord="From"
          onChange={props.onPeriod}
          onCustom={props.onCustom}
        />
        <Select
          label="Filter by account"
          value={filters.account}
          options={accountChoices}
          placeholder="All Accounts"
          onChange={(account) => props.onFilters({ ...filters, account })}
        />
        <Select
          label="Filter by payment type"
          value={filters.type}
          options={TYPE_CHOICES}
          placeholder="All"
          onChange={(type) => props.onFilters({ ...filters, type })}
        />
      </div>
      <div className="ui-toolbar-group">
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
