import { useMemo } from "react";
import { SegmentedChoice } from "../../ui";
import {
  TYPE_OPTIONS,
  type TypeFilter,
  emptyStatementsText,
  emptyTransactionsText,
  visibleStatements,
  visibleTransactions,
} from "./filters";
import type { AccountLine, StatementLine, TxnLine } from "./model";
import type { DateRange } from "../../format";
import { StatementTable } from "./StatementTable";
import { TransactionTable } from "./TransactionTable";

export type DetailTab = "transactions" | "books";

interface DetailViewProps {
  tab: DetailTab;
  typeFilter: TypeFilter;
  onTab: (tab: DetailTab) => void;
  onTypeFilter: (type: TypeFilter) => void;
  accounts: readonly AccountLine[];
  selected: AccountLine | null;
  transactions: readonly TxnLine[];
  statements: readonly StatementLine[];
  range: DateRange;
  currency: string;
  onEditTransaction: (line: TxnLine) => void;
  onDeleteTransaction: (line: TxnLine) => void;
  onAttach: (line: StatementLine, file: File) => void;
  onView: (line: StatementLine) => void;
  onDownload: (line: StatementLine) => void;
  onRemoveAttachment: (line: StatementLine) => void;
  onEditStatement: (line: StatementLine) => void;
  onDeleteStatement: (line: StatementLine) => void;
}

export function DetailView(props: DetailViewProps) {
  const { tab, selected } = props;
  const selectedId = selected?.id ?? null;
  const names = useMemo(() => new Map(props.accounts.map((a) => [a.id, a.name])), [props.accounts]);
  const txns = useMemo(
    () => visibleTransactions(props.transactions, selectedId, props.typeFilter, props.range),
    [props.transactions, selectedId, props.typeFilter, props.range],
  );
  const statements = useMemo(() => visibleStatements(props.statements, selectedId), [props.statements, selectedId]);

  return (
    <section className="acct-panel acct-detail">
      <div className="acct-detail-head">
        <div className="acct-tabs" role="tablist" aria-label="Records">
          <button
            type="button"
            role="tab"
            aria-selected={tab === "transactions"}
            className="acct-tab"
            onClick={() => props.onTab("transactions")}
          >
            Transactions
          </button>
          <button
            type="button"
            role="tab"
            aria-selected={tab === "books"}
            className="acct-tab"
            onClick={() => props.onTab("books")}
          >
            Bill &amp; Books
          </button>
        </div>
        {tab === "transactions" && (
          <SegmentedChoice label="Type" options={TYPE_OPTIONS} value={props.typeFilter} onChange={props.onTypeFilter} />
        )}
      </div>
      {tab === "transactions" ? (
        <TransactionTable
          rows={txns}
          accountNames={names}
          emptyText={emptyTransactionsText(props.transactions.length)}
          currency={props.currency}
          onEdit={props.onEditTransaction}
          onDelete={props.onDeleteTransaction}
        />
      ) : (
        <StatementTable
          rows={statements}
          accountNames={names}
          showBilling={selected === null || selected.kind === "credit_card"}
          emptyText={emptyStatementsText(props.statements.length)}
          currency={props.currency}
          onAttach={props.onAttach}
          onView={props.onView}
          onDownload={props.onDownload}
          onRemoveAttachment={props.onRemoveAttachment}
          onEdit={props.onEditStatement}
          onDelete={props.onDeleteStatement}
        />
      )}
    </section>
  );
}
