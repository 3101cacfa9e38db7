import { useCallback, useEffect, useMemo, useState } from "react";
import { errorText } from "../../format";
import {
  AddExpensesToGroup,
  BulkCreateExpenses,
  CreateExpenseGroup,
  CreateExpenseWithRules,
  DeleteExpense,
  type Expense,
  RemoveExpensesFromGroup,
  SetHandCategory,
  UpdateExpense,
} from "../../core/methods";
import { toIsoDate } from "../../format";
import type { ScreenProps } from "../types";
import { findGroup } from "./choosers";
import { ExpenseForm } from "./ExpenseForm";
import { ExpenseHeader } from "./ExpenseHeader";
import { ExpenseToolbar } from "./ExpenseToolbar";
import { ExpenseViews, type ViewState } from "./ExpenseViews";
import { type Filters, NO_FILTERS } from "./filtering";
import { type Carried, type FormValues, editFormValues, newFormValues, toExpense } from "./form";
import { ImportDialog } from "./ImportDialog";
import { importedText } from "./import/texts";
import { NewGroupDialog } from "./NewGroupDialog";
import { type CustomMonths, DEFAULT_PERIOD, NO_CUSTOM, type PeriodKey } from "./period";
import { type ExpenseRow, allowedTypes, toRows } from "./rows";
import { useExpenseData } from "./useExpenseData";
import { useFigures } from "./useFigures";
import "./expense.css";

type FormState = { editing: ExpenseRow | null; initial: FormValues } | null;

const DASHBOARD: ViewState = { view: "dashboard", category: "", group: "" };

// The Expense tab: holds every expense of the profile, works out the views itself and calls
// the core only to load and to change records.
export default function ExpenseScreen({ profile, currency, pendingAction, onActionDone }: ScreenProps) {
  const { data, reload, putGroupFirst } = useExpenseData(profile);
  // One "today" for the screen's life keeps every memo stable; the screen is rebuilt per visit.
  const today = useMemo(() => new Date(), []);
  const todayIso = toIsoDate(today);

  const [viewState, setViewState] = useState<ViewState>(DASHBOARD);
  const [period, setPeriod] = useState<PeriodKey>(DEFAULT_PERIOD);
  const [custom, setCustom] = useState<CustomMonths>(NO_CUSTOM);
  const [filters, setFilters] = useState<Filters>(NO_FILTERS);
  const [banner, setBanner] = useState("");
  const [form, setForm] = useState<FormState>(null);
  const [carried, setCarried] = useState<Carried>({ date: todayIso, category: "misc", accountId: "cash", type: "cash", groups: [] });
  const [newGroupOpen, setNewGroupOpen] = useState(false);
  const [importOpen, setImportOpen] = useState(false);

  const accounts = useMemo(() => data.accounts ?? [], [data.accounts]);
  const rows = useMemo(() => toRows(data.expenses, accounts), [data.expenses, accounts]);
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

  useEffect(() => {
    if (data.loadError !== "") setBanner(`Could not load expenses. ${data.loadError}`);
  }, [data.loadError]);

  // The form starts on cash until the accounts arrive; then it takes the first one.
  useEffect(() => {
    const first = data.accounts?.[0];
    if (!first) return;
    setCarried((prev) => (prev.accountId === "cash" ? { ...prev, accountId: first.key, type: allowedTypes(first.kind)[0]! } : prev));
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

  const groupIdOf = (name: string) => findGroup(data.groups, name)?.id;

  const saveExpense = async (values: FormValues) => {
    const editing = form?.editing ?? null;
    if (editing === null) {
      await CreateExpenseWithRules(profile, toExpense(values, groupIdOf));
      setCarried({ date: values.date, category: values.category, accountId: values.accountId, type: values.type, groups: values.groups });
    } else {
      const saved = await UpdateExpense(profile, toExpense(values, groupIdOf, editing.id, editing.recurring));
      // A category chosen by hand outlives later rule runs; choosing misc hands it back to them.
      if (values.category !== editing.category) await SetHandCategory(profile, "expense", saved.id, values.category);
    }
    await reload();
    setForm(null);
  };

  const createGroup = async (name: string) => {
    const group = await CreateExpenseGroup(profile, name);
    putGroupFirst(group);
    setNewGroupOpen(false);
    changeView({ view: "groups", category: "", group: group.name });
    void reload();
  };

  // List actions: the lists are reloaded whatever happened; a failure says what did not happen.
  const listAction = async (what: string, action: () => Promise<void>) => {
    try {
      await action();
    } catch (err) {
      setBanner(`Could not ${what}. ${errorText(err)}`);
    }
    await reload();
  };

  const addToGroup = (ids: string[], name: string) => {
    const group = findGroup(data.groups, name);
    if (!group) return Promise.resolve();
    return listAction("add those expenses to the group", () => AddExpensesToGroup(profile, ids, group.id));
  };
  const removeFromGroup = (ids: string[], name: string) => {
    const group = findGroup(data.groups, name);
    if (!group) return Promise.resolve();
    return listAction("remove those expenses from the group", () => RemoveExpensesFromGroup(profile, ids, group.id));
  };
  const deleteExpenses = (ids: string[]) =>
    listAction(ids.length === 1 ? "delete that expense" : "delete those expenses", async () => {
      for (const id of ids) await DeleteExpense(profile, id);
    });

  // The core stores the whole list or nothing; afterwards everything is in view, so the new
  // expenses show whatever their dates.
  const importExpenses = async (expenses: Expense[]) => {
    const result = await BulkCreateExpenses(profile, expenses);
    await reload();
    setBanner(importedText(result));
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
        onPeriod={setPeriod}
        onCustom={setCustom}
        onFilters={setFilters}
        onNewGroup={() => setNewGroupOpen(true)}
        onAdd={openAdd}
      />
      {banner !== "" && (
        <div className="exp-banner" role="status">
          <span>{banner}</span>
          <button type="button" className="exp-banner-dismiss" onClick={() => setBanner("")}>
            Dismiss
          </button>
        </div>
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
          onAddToGroup={addToGroup}
          onRemoveFromGroup={removeFromGroup}
          onDelete={deleteExpenses}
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
      {newGroupOpen && <NewGroupDialog groups={data.groups} onCreate={createGroup} onClose={() => setNewGroupOpen(false)} />}
      {importOpen && (
        <ImportDialog
          profile={profile}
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
