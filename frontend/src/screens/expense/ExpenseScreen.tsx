import { useCallback, useEffect, useMemo, useState } from "react";
import type { Expense } from "../../core/methods";
import { type CustomPeriod, earliestDate, NO_CUSTOM, type PeriodId, toIsoDate } from "../../format";
import { Notice } from "../../ui";
import type { ScreenProps } from "../types";
import { ExpenseForm } from "./ExpenseForm";
import { ExpenseHeader } from "./ExpenseHeader";
import { ExpenseToolbar } from "./ExpenseToolbar";
import { ExpenseViews, type ViewState } from "./ExpenseViews";
import { type Filters, NO_FILTERS } from "./filtering";
import { type Carried, type FormValues, editFormValues, newFormValues } from "./form";
import { ImportDialog } from "./ImportDialog";
import { NewGroupDialog } from "./NewGroupDialog";
import { DEFAULT_PERIOD } from "./period";
import { type ExpenseRow, allowedTypes, toRows } from "./expenseRows";
import { useExpenseScreen } from "./useExpenseScreen";
import { useFigures } from "./useFigures";
import "./expense.css";

type FormState = { editing: ExpenseRow | null; initial: FormValues } | null;

const DASHBOARD: ViewState = { view: "dashboard", category: "", group: "" };

// The Expense tab: holds every expense of the profile and works out the views itself; its
// container hook loads and changes the records.
export default function ExpenseScreen({ profile, currency, pendingAction, onActionDone }: ScreenProps) {
  const { data, passwords, actions } = useExpenseScreen(profile);
  // One "today" for the screen's life keeps every memo stable; the screen is rebuilt per visit.
  const today = useMemo(() => new Date(), []);
  const todayIso = toIsoDate(today);

  const [viewState, setViewState] = useState<ViewState>(DASHBOARD);
  const [period, setPeriod] = useState<PeriodId>(DEFAULT_PERIOD);
  const [custom, setCustom] = useState<CustomPeriod>(NO_CUSTOM);
  const [filters, setFilters] = useState<Filters>(NO_FILTERS);
  const [banner, setBanner] = useState("");
  const [form, setForm] = useState<FormState>(null);
  const [carried, setCarried] = useState<Carried>({
    date: todayIso,
    category: "misc",
    accountId: "cash",
    type: "cash",
    groups: [],
  });
  const [newGroupOpen, setNewGroupOpen] = useState(false);
  const [importOpen, setImportOpen] = useState(false);

  const accounts = useMemo(() => data.accounts ?? [], [data.accounts]);
  const rows = useMemo(() => toRows(data.expenses, accounts), [data.expenses, accounts]);
  const earliest = useMemo(() => earliestDate(rows.map((row) => row.date)), [rows]);
  const figures = useFigures({
    rows,
    accounts,
    groups: data.groups,
    activity: data.activity,
    budgets: data.budgets,
    period,
    custom,
    filters,
    currency,
    today,
  });

  // The form starts on cash until the accounts arrive; then it takes the first one.
  useEffect(() => {
    const first = data.accounts?.[0];
    if (!first) return;
    setCarried((prev) =>
      prev.accountId === "cash" ? { ...prev, accountId: first.key, type: allowedTypes(first.kind)[0]! } : prev,
    );
  }, [data.accounts]);

  const openAdd = useCallback(() => {
    const open = {
      category: viewState.view === "categories" && viewState.category !== "" ? viewState.category : undefined,
      group: viewState.view === "groups" && viewState.group !== "" ? viewState.group : undefined,
    };
    setForm({ editing: null, initial: newFormValues(carried, accounts, open) });
  }, [viewState, carried, accounts]);

  // Quick actions wait for the first load, so the form offers the real accounts.
  useEffect(() => {
    if (!pendingAction || !data.ready) return;
    if (pendingAction.id === "expense:add") openAdd();
    else if (pendingAction.id === "expense:import") setImportOpen(true);
    else if (pendingAction.id === "expense:group") setNewGroupOpen(true);
    onActionDone();
    // Only a new request (or the load finishing) performs it; openAdd changing must not repeat it.
  }, [pendingAction, data.ready]);

  const saveExpense = async (values: FormValues) => {
    const editing = form?.editing ?? null;
    await actions.saveExpense(values, editing);
    if (editing === null) {
      setCarried({
        date: values.date,
        category: values.category,
        accountId: values.accountId,
        type: values.type,
        groups: values.groups,
      });
    }
    setForm(null);
  };

  const createGroup = async (name: string) => {
    const group = await actions.createGroup(name);
    setNewGroupOpen(false);
    changeView({ view: "groups", category: "", group: group.name });
  };

  // Afterwards everything is in view, so the new expenses show whatever their dates.
  const importExpenses = async (expenses: Expense[]) => {
    setBanner(await actions.importExpenses(expenses));
    setPeriod("All");
    setFilters(NO_FILTERS);
    changeView(DASHBOARD);
    setImportOpen(false);
  };

  function changeView(next: ViewState) {
    setViewState(next);
  }

  const showAllTime = () => {
    setPeriod("All");
    setFilters(NO_FILTERS);
  };

  return (
    <div className="exp">
      <ExpenseHeader
        viewState={viewState}
        categoryChoices={figures.categoryItems}
        groupChoices={figures.groupItems}
        onView={changeView}
        onImport={() => setImportOpen(true)}
      />
      <ExpenseToolbar
        period={period}
        custom={custom}
        filters={filters}
        accounts={accounts}
        unknownAccounts={figures.unknownAccounts}
        today={today}
        earliest={earliest}
        onPeriod={setPeriod}
        onCustom={setCustom}
        onFilters={setFilters}
        onNewGroup={() => setNewGroupOpen(true)}
        onAdd={openAdd}
      />
      {data.loadError !== "" && <Notice>{`Could not load expenses. ${data.loadError}`}</Notice>}
      {banner !== "" && (
        <Notice tone="info" onDismiss={() => setBanner("")}>
          {banner}
        </Notice>
      )}
      {!data.ready ? (
        <p className="exp-loading">Loading…</p>
      ) : (
        <ExpenseViews
          // A new key starts the list afresh: search, selection, expansion and paging.
          listKey={JSON.stringify([viewState, period, custom, filters])}
          viewState={viewState}
          figures={figures}
          groups={data.groups}
          currency={currency}
          emptyText={
            period === "All" && filters.account === "" && filters.type === ""
              ? { text: "No expenses recorded." }
              : { text: "Nothing in this period. ", showAll: showAllTime }
          }
          onView={changeView}
          onEdit={(row) => setForm({ editing: row, initial: editFormValues(row) })}
          onAddToGroup={actions.addToGroup}
          onRemoveFromGroup={actions.removeFromGroup}
          onDelete={actions.deleteExpenses}
          onSetBudget={actions.setBudget}
        />
      )}

      {form && (
        <ExpenseForm
          editing={form.editing !== null}
          initial={form.initial}
          accounts={accounts}
          categoryChoices={figures.categoryItems}
          groupChoices={figures.groupItems}
          today={todayIso}
          onSave={saveExpense}
          onClose={() => setForm(null)}
        />
      )}
      {newGroupOpen && (
        <NewGroupDialog groups={data.groups} onCreate={createGroup} onClose={() => setNewGroupOpen(false)} />
      )}
      {importOpen && (
        <ImportDialog
          passwords={passwords}
          currency={currency}
          accounts={accounts}
          recorded={data.expenses}
          onImport={importExpenses}
          onClose={() => setImportOpen(false)}
        />
      )}
    </div>
  );
}
