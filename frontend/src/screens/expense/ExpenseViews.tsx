import { Wallet } from "lucide-react";
import { useMemo } from "react";
import type { ExpenseGroup } from "../../core/expense";
import { formatMoney } from "../../format";
import { StatCard } from "../../ui";
import { KindTable } from "./KindTable";
import { ExpenseList } from "./list/ExpenseList";
import { categoryLabel, type ExpenseRow } from "./expenseRows";
import { SharePanel } from "./SharePanel";
import { SpendingChart } from "./SpendingChart";
import type { useFigures } from "./useFigures";

export interface ViewState {
  view: "dashboard" | "categories" | "groups";
  /** The chosen category key; "" for the table of all. */
  category: string;
  /** The chosen group's name; "" for the table of all. */
  group: string;
}

interface ExpenseViewsProps {
  listKey: string;
  viewState: ViewState;
  figures: ReturnType<typeof useFigures>;
  groups: readonly ExpenseGroup[];
  currency: string;
  emptyText: { text: string; showAll?: () => void };
  onView: (next: ViewState) => void;
  onEdit: (row: ExpenseRow) => void;
  onAddToGroup: (ids: string[], name: string) => Promise<void>;
  onRemoveFromGroup: (ids: string[], name: string) => Promise<void>;
  onDelete: (ids: string[]) => Promise<void>;
  onSetBudget: (category: string, amount: number) => Promise<void>;
}

export function ExpenseViews(props: ExpenseViewsProps) {
  const { viewState, figures, currency, onView } = props;
  const { view, category, group } = viewState;

  const listRows = useMemo(() => {
    if (view === "categories" && category !== "") return figures.inView.filter((row) => row.category === category);
    if (view === "groups" && group !== "") {
      const wanted = group.toLowerCase();
      return figures.inView.filter((row) => row.groups.some((name) => name.toLowerCase() === wanted));
    }
    return figures.inView;
  }, [figures.inView, view, category, group]);

  const openCategory = (key: string) => onView({ view: "categories", category: key, group: "" });
  const openGroup = (name: string) => onView({ view: "groups", category: "", group: name });

  const list = (title: string, singleGroup?: string) => (
    <ExpenseList
      key={props.listKey}
      title={title}
      rows={listRows}
      singleGroup={singleGroup}
      currency={currency}
      empty={props.emptyText}
      groupChoices={figures.groupItems}
      onEdit={props.onEdit}
      onAddToGroup={props.onAddToGroup}
      onRemoveFromGroup={props.onRemoveFromGroup}
      onDelete={props.onDelete}
    />
  );

  if (view === "categories" && category === "") {
    const { active, more } = figures.categoryLines();
    return (
      <KindTable
        title="Expense categories"
        nameHeader="Category"
        withBudget
        active={active}
        more={more}
        onOpen={openCategory}
        onSetBudget={props.onSetBudget}
        money={(amount) => formatMoney(amount, currency)}
      />
    );
  }
  if (view === "groups" && group === "") {
    const { active, more } = figures.groupLines();
    return (
      <KindTable
        title="Expense groups"
        aside="Select expenses in any list to add them to a group"
        nameHeader="Group"
        withBudget={false}
        active={active}
        more={more}
        emptyText="No groups yet."
        onOpen={openGroup}
      />
    );
  }
  if (view === "categories") return list(categoryLabel(category));
  if (view === "groups") return list(group, group);

  return (
    <>
      <div className="exp-top">
        <StatCard
          landmark="region"
          large
          label="Total Spent"
          value={figures.card.value}
          badge={figures.card.badge}
          note={figures.card.note}
          icon={<Wallet size={18} />}
          tone="accent"
        />
        <SpendingChart series={figures.series} currency={currency} />
      </div>
      <div className="exp-panels">
        <SharePanel
          title="Categories"
          noun="categories"
          lines={figures.categoryShares}
          onOpenAll={() => onView({ view: "categories", category: "", group: "" })}
          onOpen={openCategory}
        />
        <SharePanel
          title="Groups"
          noun="groups"
          lines={figures.groupShares}
          onOpenAll={() => onView({ view: "groups", category: "", group: "" })}
          onOpen={openGroup}
        />
      </div>
      {list("Expenses")}
    </>
  );
}
