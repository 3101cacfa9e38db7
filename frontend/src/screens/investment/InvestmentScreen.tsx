import { Upload } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { type CustomPeriod, NO_CUSTOM, type PeriodId, YEAR_PERIODS } from "../../format";
import { Button, ConfirmDialog, Notice, PeriodControl, ScreenHeader, SectionPanel, SegmentedChoice } from "../../ui";
import type { ScreenProps } from "../types";
import { AttachmentDialog } from "./AttachmentDialog";
import { DashboardView } from "./DashboardView";
import { byMonth, change, distribution, filtered, portfolio } from "./figures";
import { HoldingTable, type RowActions } from "./HoldingTable";
import { InvestmentDialog } from "./InvestmentDialog";
import { CATEGORIES, type Category, type Holding, TYPES, currentRows, historyRows, withdrawnSoFar } from "./model";
import { UpdateDialog } from "./UpdateDialog";
import { useInvestmentScreen } from "./useInvestmentScreen";
import "./investment.css";

type View = "dashboard" | "current" | "transaction";
type Open =
  | { kind: "form"; editing: Holding | null }
  | { kind: "update"; holding: Holding }
  | { kind: "delete"; holding: Holding }
  | { kind: "view"; holding: Holding }
  | null;

const NONE_YET = "No investments imported yet.";
const NONE_MATCH = "No investments match the current filters.";

// The Investment tab: the portfolio three ways (dashboard, current holdings, history) and
// every way to add to it or change it.
export default function InvestmentScreen({ profile, currency, pendingAction, onActionDone }: ScreenProps) {
  const data = useInvestmentScreen(profile);
  const today = useMemo(() => new Date(), []);
  const [view, setView] = useState<View>("dashboard");
  const [dashPeriod, setDashPeriod] = useState<PeriodId>("All");
  const [dashCustom, setDashCustom] = useState<CustomPeriod>(NO_CUSTOM);
  const [category, setCategory] = useState<Category>("fixed_deposit");
  const [historyCategory, setHistoryCategory] = useState<Category>("fixed_deposit");
  const [historyType, setHistoryType] = useState("");
  const [historyPeriod, setHistoryPeriod] = useState<PeriodId>("All");
  const [historyCustom, setHistoryCustom] = useState<CustomPeriod>(NO_CUSTOM);
  const [open, setOpen] = useState<Open>(null);

  useEffect(() => {
    if (pendingAction?.id !== "investment:import" || !data.loaded) return;
    setOpen({ kind: "form", editing: null });
    onActionDone();
  }, [pendingAction, data.loaded, onActionDone]);

  const rows = data.rows;
  const withdrawn = useMemo(() => withdrawnSoFar(rows), [rows]);
  const accountNames = useMemo(
    () => new Map(data.accounts.map((account) => [account.id, account.name])),
    [data.accounts],
  );
  const dashboardRows = useMemo(
    () => filtered(rows, dashPeriod, dashCustom, today),
    [rows, dashPeriod, dashCustom, today],
  );
  const months = byMonth(dashPeriod, dashCustom, today);
  const figures = useMemo(() => portfolio(dashboardRows), [dashboardRows]);
  const empty = rows.length === 0 ? NONE_YET : NONE_MATCH;

  const actions: RowActions = {
    onAttach: (holding, file) =>
      void file
        .arrayBuffer()
        .then((buffer) => data.addAttachment(holding.id, { name: file.name, bytes: new Uint8Array(buffer) })),
    onView: (holding) => setOpen({ kind: "view", holding }),
    onDownload: (holding) => void data.downloadAttachment(holding.attachment ?? ""),
    onRemoveAttachment: (holding) => void data.removeAttachment(holding.id),
    onUpdate: (holding) => setOpen({ kind: "update", holding }),
    onEdit: (holding) => setOpen({ kind: "form", editing: holding }),
    onDelete: (holding) => setOpen({ kind: "delete", holding }),
  };
  const categoryChoice = (value: Category, onChange: (next: Category) => void) => (
    <SegmentedChoice
      label="Category"
      options={CATEGORIES.map((c) => ({ value: c.key, label: c.short }))}
      value={value}
      onChange={onChange}
    />
  );

  return (
    <div className="inv-screen">
      <ScreenHeader
        title="Investment Transactions & Retirement"
        note="Investment, Portfolio & Retirement Savings"
        actions={
          <>
            <SegmentedChoice
              label="View"
              options={[
                { value: "dashboard", label: "Dashboard" },
                { value: "current", label: "Current" },
                { value: "transaction", label: "Transaction" },
              ]}
              value={view}
              onChange={setView}
            />
            <Button kind="primary" onClick={() => setOpen({ kind: "form", editing: null })}>
              <Upload size={16} aria-hidden="true" /> Import Investments
            </Button>
          </>
        }
      />
      {data.loadError !== "" && <Notice>Could not load the investments. {data.loadError}</Notice>}
      {view === "dashboard" && (
        <DashboardView
          figures={figures}
          distribution={distribution(dashboardRows, months)}
          change={change(dashboardRows, months)}
          currency={currency}
          period={dashPeriod}
          custom={dashCustom}
          today={today}
          onPeriod={setDashPeriod}
          onCustom={setDashCustom}
        />
      )}
      {view === "current" && (
        <SectionPanel title="Current holdings" aside={categoryChoice(category, setCategory)}>
          <HoldingTable
            kind="current"
            label="Current holdings"
            rows={currentRows(rows, category)}
            accountNames={accountNames}
            withdrawn={withdrawn}
            currency={currency}
            empty={empty}
            {...actions}
          />
        </SectionPanel>
      )}
      {view === "transaction" && (
        <SectionPanel title="Transactions" aside={categoryChoice(historyCategory, setHistoryCategory)}>
          <div className="ui-toolbar inv-toolbar">
            <SegmentedChoice
              label="Type"
              options={[{ value: "", label: "All" }, ...TYPES.map((t) => ({ value: t.key, label: t.label }))]}
              value={historyType}
              onChange={setHistoryType}
            />
            <PeriodControl
              value={historyPeriod}
              custom={historyCustom}
              today={today}
              periods={YEAR_PERIODS}
              label="Date range"
              onChange={setHistoryPeriod}
              onCustom={setHistoryCustom}
            />
          </div>
          <HoldingTable
            kind="history"
            label="Transactions"
            rows={historyRows(rows, historyCategory, historyType, historyPeriod, historyCustom, today)}
            accountNames={accountNames}
            withdrawn={withdrawn}
            currency={currency}
            empty={empty}
            {...actions}
          />
        </SectionPanel>
      )}
      {open?.kind === "form" && (
        <InvestmentDialog
          passwords={data.passwords}
          currency={currency}
          accounts={data.accounts}
          holdings={rows}
          editing={open.editing}
          onSave={data.save}
          onImport={data.importBatch}
          onDelete={(holding) => setOpen({ kind: "delete", holding })}
          onClose={() => setOpen(null)}
        />
      )}
      {open?.kind === "update" && (
        <UpdateDialog
          holding={open.holding}
          withdrawn={withdrawn.get(open.holding.id) ?? 0}
          currency={currency}
          onSave={data.recordUpdate}
          onClose={() => setOpen(null)}
        />
      )}
      {open?.kind === "view" && (
        <AttachmentDialog
          holding={open.holding}
          readFile={data.readAttachment}
          onDownload={actions.onDownload}
          onClose={() => setOpen(null)}
        />
      )}
      {open?.kind === "delete" && (
        <ConfirmDialog
          title="Delete Investment"
          confirmLabel="Delete"
          onConfirm={() => data.remove(open.holding.id)}
          onClose={() => setOpen(null)}
        >
          <p>
            Are you sure you want to delete{" "}
            {open.holding.name.trim() === "" ? "this investment" : `"${open.holding.name}"`}? This can't be undone.
          </p>
        </ConfirmDialog>
      )}
    </div>
  );
}
