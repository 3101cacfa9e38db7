// The Account tab: an overview of every bank account and card ("Dashboard"), and a detailed
// view of one account or all with the transaction and statement tables.
import { LayoutDashboard, Plus } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { type CustomPeriod, earliestDate, NO_CUSTOM, type PeriodId, periodDates } from "../../format";
import { Button, ConfirmDialog, PeriodControl, ScreenHeader, START_END_NAMES } from "../../ui";
import type { ScreenProps } from "../types";
import { accountDeleteText } from "./accountForm";
import { AccountDialog } from "./AccountDialog";
import { AccountSelector } from "./AccountSelector";
import { type DetailTab, DetailView } from "./DetailView";
import { type TypeFilter, attachmentRemoveText, statementDeleteText } from "./filters";
import { statementImportPanel } from "./importPanel";
import { type AccountLine, type StatementLine, type TxnLine, balances } from "./model";
import { MonthlyChart } from "./MonthlyChart";
import { StatementDialog } from "./StatementDialog";
import { statementFormFrom } from "./statementForm";
import { NOTHING_PICKED } from "./statementImport";
import { TotalCards } from "./TotalCards";
import { overviewTotals } from "./totals";
import { TransactionDialog } from "./TransactionDialog";
import { txnDeleteText } from "./txnForm";
import { useAccountData } from "./useAccountData";
import { useStatementFiles } from "./useStatementFiles";
import "./account.css";

type DialogState =
  | { kind: "account"; editing: AccountLine | null }
  | { kind: "transaction"; editing: TxnLine | null }
  | { kind: "statement"; editing: StatementLine | null }
  | { kind: "confirm"; title: string; text: string; confirmLabel: string; onConfirm: () => void }
  | null;

interface RangeState {
  id: PeriodId;
  custom: CustomPeriod;
}

const ALL_TIME: RangeState = { id: "All", custom: NO_CUSTOM };

export default function AccountScreen({ profile, currency, pendingAction, onActionDone }: ScreenProps) {
  const { data, loaded, passwords, actions } = useAccountData(profile);
  const { viewAttachment, downloadAttachment } = useStatementFiles();
  const [view, setView] = useState<"overview" | "detail">("overview");
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [overviewRange, setOverviewRange] = useState<RangeState>(ALL_TIME);
  const [detailRange, setDetailRange] = useState<RangeState>(ALL_TIME);
  const [detailTab, setDetailTab] = useState<DetailTab>("transactions");
  const [typeFilter, setTypeFilter] = useState<TypeFilter>("all");
  const [dialog, setDialog] = useState<DialogState>(null);
  const today = useMemo(() => new Date(), []);

  const selected = data.accounts.find((a) => a.id === selectedId) ?? null;
  const balanceOf = useMemo(() => balances(data.accounts, data.transactions), [data.accounts, data.transactions]);
  const earliest = useMemo(
    () => earliestDate([...data.transactions.map((t) => t.date), ...data.statements.map((s) => s.startDate)]),
    [data.transactions, data.statements],
  );
  const shownRange = view === "overview" ? overviewRange : detailRange;
  const range = useMemo(() => periodDates(shownRange.id, shownRange.custom, today), [shownRange, today]);
  const totals = useMemo(
    () => overviewTotals(data.accounts, data.transactions, balanceOf, range),
    [data.accounts, data.transactions, balanceOf, range],
  );

  // A deleted account cannot stay selected.
  useEffect(() => {
    if (selectedId !== null && loaded && !data.accounts.some((a) => a.id === selectedId)) setSelectedId(null);
  }, [data.accounts, selectedId, loaded]);

  useEffect(() => {
    if (!pendingAction || !loaded) return;
    if (pendingAction.id === "account:add") setDialog({ kind: "account", editing: null });
    else if (pendingAction.id === "account:transaction") setDialog({ kind: "transaction", editing: null });
    else if (pendingAction.id === "account:statement" || pendingAction.id === "account:import")
      setDialog({ kind: "statement", editing: null });
    onActionDone();
  }, [pendingAction, loaded, onActionDone]);

  const close = () => setDialog(null);
  const confirm = (title: string, text: string, confirmLabel: string, onConfirm: () => void) =>
    setDialog({ kind: "confirm", title, text, confirmLabel, onConfirm });

  const choose = (accountId: string | null) => {
    setSelectedId(accountId);
    setView("detail");
  };

  const addButtons = (
    <div className="acct-add-buttons">
      <Button onClick={() => setDialog({ kind: "statement", editing: null })}>
        <Plus size={16} aria-hidden="true" />
        Add Statement
      </Button>
      <Button kind="primary" onClick={() => setDialog({ kind: "transaction", editing: null })}>
        <Plus size={16} aria-hidden="true" />
        Add Transaction
      </Button>
    </div>
  );

  const setRange = view === "overview" ? setOverviewRange : setDetailRange;

  return (
    <div className="acct" aria-busy={!loaded}>
      <ScreenHeader
        title="Account & Credit Cards"
        note="Bank accounts and credit cards in one place."
        actions={
          <>
            <Button
              onClick={() => {
                setView("overview");
                setSelectedId(null);
              }}
              aria-pressed={view === "overview"}
            >
              <LayoutDashboard size={16} aria-hidden="true" />
              Dashboard
            </Button>
            <AccountSelector
              accounts={data.accounts}
              selectedId={selectedId}
              onChoose={choose}
              onEdit={(account) => setDialog({ kind: "account", editing: account })}
            />
            <Button kind="primary" onClick={() => setDialog({ kind: "account", editing: null })}>
              <Plus size={16} aria-hidden="true" />
              Add Account
            </Button>
          </>
        }
      />
      <div className="acct-toolbar">
        <PeriodControl
          label="Date range"
          names={START_END_NAMES}
          value={shownRange.id}
          custom={shownRange.custom}
          today={today}
          earliest={earliest}
          onChange={(id) => setRange((prev) => ({ ...prev, id }))}
          onCustom={(custom) => setRange((prev) => ({ ...prev, custom }))}
        />
        {addButtons}
      </div>

      {view === "overview" ? (
        <>
          <TotalCards totals={totals} currency={currency} loading={!loaded} />
          <MonthlyChart accounts={data.accounts} transactions={data.transactions} range={range} currency={currency} />
        </>
      ) : (
        <DetailView
          tab={detailTab}
          typeFilter={typeFilter}
          onTab={(tab) => {
            setDetailTab(tab);
            if (tab === "books") setTypeFilter("all");
          }}
          onTypeFilter={setTypeFilter}
          accounts={data.accounts}
          selected={selected}
          transactions={data.transactions}
          statements={data.statements}
          range={range}
          currency={currency}
          onEditTransaction={(line) => setDialog({ kind: "transaction", editing: line })}
          onDeleteTransaction={(line) =>
            confirm(
              "Delete Transaction",
              txnDeleteText(line.description),
              "Delete",
              () => void actions.deleteTransaction(line),
            )
          }
          onAttach={(line, file) =>
            void actions.saveStatement({ form: statementFormFrom(line), file, pick: NOTHING_PICKED }, line)
          }
          onView={(line) => void viewAttachment(line)}
          onDownload={(line) => void downloadAttachment(line)}
          onRemoveAttachment={(line) =>
            confirm(
              "Remove Attachment",
              attachmentRemoveText(line.fileName),
              "Remove",
              () => void actions.removeAttachment(line),
            )
          }
          onEditStatement={(line) => setDialog({ kind: "statement", editing: line })}
          onDeleteStatement={(line) =>
            confirm("Delete Statement", statementDeleteText(line), "Delete", () => void actions.deleteStatement(line))
          }
        />
      )}

      {dialog?.kind === "account" && (
        <AccountDialog
          editing={dialog.editing}
          onSave={actions.saveAccount}
          onDelete={(account) =>
            confirm(
              "Delete Account",
              accountDeleteText(account.name),
              "Delete",
              () => void actions.deleteAccount(account),
            )
          }
          onClose={close}
        />
      )}
      {dialog?.kind === "transaction" && (
        <TransactionDialog
          editing={dialog.editing}
          accounts={data.accounts}
          selectedId={selectedId}
          transactions={data.transactions}
          onSave={(form, editing) => void actions.saveTransaction(form, editing)}
          onClose={close}
        />
      )}
      {dialog?.kind === "statement" && (
        <StatementDialog
          editing={dialog.editing}
          accounts={data.accounts}
          selectedId={selectedId}
          transactions={data.transactions}
          passwords={passwords}
          statements={data.statements}
          currency={currency}
          importPanel={statementImportPanel}
          onSave={(submission, editing) => void actions.saveStatement(submission, editing)}
          onClose={close}
        />
      )}
      {dialog?.kind === "confirm" && (
        <ConfirmDialog
          width={420}
          title={dialog.title}
          confirmLabel={dialog.confirmLabel}
          onConfirm={dialog.onConfirm}
          onClose={close}
        >
          <p>{dialog.text}</p>
        </ConfirmDialog>
      )}
    </div>
  );
}
