// The Mapper tab: the debit transactions and expenses no rule or hand choice has filed, the
// ones already filed, and the rules. Every change is written, the rules are applied to
// everything, and the lists are read back, so what shows is always what is stored.
import { LoaderCircle } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import type { ItemSource } from "../../core/mapper";
import {
  earliestDate,
  inMonthRange as inRange,
  NO_CUSTOM,
  type PeriodId,
  periodMonths as periodRange,
} from "../../format";
import { Button, Notice, PeriodControl, ScreenHeader, SegmentedChoice } from "../../ui";
import type { ScreenProps } from "../types";
import { categoryChoices, groupChoices } from "./choices";
import { type Line, ruleMatchCounts } from "./reviewLines";
import { LineTable, type LineTab } from "./LineTable";
import { emptyForm, formFromLine, type RuleForm } from "./ruleDraft";
import { RuleFormDialog } from "./RuleFormDialog";
import { RulesTable } from "./RulesTable";
import { type Phase, useMapperData } from "./useMapperData";
import "./mapper.css";

const KINDS = [
  { value: "transaction", label: "Transactions" },
  { value: "expense", label: "Expenses" },
] as const;

const PHASE_TEXT: Record<Phase, string> = {
  idle: "",
  loading: "Loading…",
  saving: "Saving…",
  applying: "Applying the rules to every transaction and expense…",
};

function isTyping(target: EventTarget | null): boolean {
  return (
    target instanceof HTMLElement && (target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName))
  );
}

export default function MapperScreen({ profile, currency, pendingAction, onActionDone }: ScreenProps) {
  const { data, error, phase, busy, filing, actions } = useMapperData(profile);
  const [tab, setTab] = useState<LineTab>("review");
  const [kind, setKind] = useState<ItemSource>("transaction");
  const [period, setPeriod] = useState<PeriodId>("All");
  const [custom, setCustom] = useState(NO_CUSTOM);
  const [form, setForm] = useState<{ initial: RuleForm; from: Line | null } | null>(null);
  const today = useMemo(() => new Date(), []);

  // A line filed by hand moves to "Mapped" at once; the reload that follows confirms it.
  const lines = useMemo(() => {
    const all = data?.lines ?? [];
    if (filing.size === 0) return all;
    return all.map((line) => {
      const hand = filing.get(line.key);
      return hand === undefined ? line : { ...line, handCategory: hand, mapped: true };
    });
  }, [data, filing]);

  const earliest = useMemo(() => earliestDate(lines.map((line) => line.date)), [lines]);
  const range = periodRange(period, custom, today);
  const inView = useMemo(
    () => lines.filter((line) => line.source === kind && inRange(line.month, range)),
    [lines, kind, range.first, range.last],
  );
  const toReview = useMemo(() => inView.filter((line) => !line.mapped), [inView]);
  const mapped = useMemo(() => inView.filter((line) => line.mapped), [inView]);
  const rules = data?.rules ?? [];
  const rulesById = useMemo(() => new Map(rules.map((rule) => [rule.id, rule])), [rules]);
  const matches = useMemo(() => ruleMatchCounts(inView), [inView]);
  const categories = useMemo(() => categoryChoices(data?.categories ?? []), [data?.categories]);
  const groups = useMemo(() => groupChoices(data?.groups ?? [], rules), [data?.groups, rules]);

  const openNewRule = () => setForm({ initial: emptyForm(), from: null });
  const openFromLine = (line: Line) => setForm({ initial: formFromLine(line, tab === "mapped"), from: line });

  useEffect(() => {
    if (pendingAction?.id !== "mapper:rule") return;
    openNewRule();
    onActionDone();
  }, [pendingAction, onActionDone]);

  // N opens a new rule from anywhere on the screen, except while typing or in a dialog.
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key.toLowerCase() !== "n" || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey)
        return;
      if (isTyping(event.target) || document.querySelector("[role='dialog']")) return;
      event.preventDefault();
      openNewRule();
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, []);

  const chooseKind = (next: ItemSource) => {
    setKind(next);
    setTab("review");
  };

  const working = PHASE_TEXT[phase];

  return (
    <div className="map" aria-busy={busy || phase === "loading"}>
      <ScreenHeader
        title="Mapper"
        note="Sort transactions and expenses into categories. A rule applies to every account transaction and expense it matches."
        actions={
          <>
            <div className="map-tabs" role="tablist" aria-label="Lines">
              <button
                type="button"
                role="tab"
                aria-selected={tab === "review"}
                className="map-tab"
                onClick={() => setTab("review")}
              >
                {`To review (${toReview.length})`}
              </button>
              <button
                type="button"
                role="tab"
                aria-selected={tab === "mapped"}
                className="map-tab"
                onClick={() => setTab("mapped")}
              >
                {`Mapped (${mapped.length})`}
              </button>
            </div>
            <Button kind="primary" onClick={openNewRule}>
              New rule
            </Button>
          </>
        }
      />
      {error !== "" && <Notice>{error}</Notice>}
      <div className="map-toolbar">
        <SegmentedChoice label="Kind" options={KINDS} value={kind} onChange={chooseKind} />
        <PeriodControl
          value={period}
          custom={custom}
          today={today}
          earliest={earliest}
          onChange={setPeriod}
          onCustom={setCustom}
        />
        <p className="map-status" role="status">
          {working !== "" && (
            <>
              <LoaderCircle className="map-spinner" size={16} aria-hidden="true" />
              {working}
            </>
          )}
        </p>
      </div>
      {data === null ? (
        <div className="map-loading">{error === "" ? "Loading…" : "The lists could not be loaded."}</div>
      ) : (
        <>
          <LineTable
            key={`${tab}|${kind}|${period}|${range.first}|${range.last}`}
            tab={tab}
            kind={kind}
            lines={tab === "review" ? toReview : mapped}
            kindInPeriod={inView.length > 0}
            rulesById={rulesById}
            categoryChoices={categories}
            currency={currency}
            onFile={actions.fileLine}
            onMakeRule={openFromLine}
            onUndo={actions.undoLine}
            onShowAllTime={() => setPeriod("All")}
          />
          <RulesTable
            rules={rules}
            matches={matches}
            busy={busy}
            onToggle={actions.toggleRule}
            onDelete={actions.deleteRule}
            onMove={actions.moveRule}
          />
        </>
      )}
      {form && (
        <RuleFormDialog
          initial={form.initial}
          lines={lines}
          categoryChoices={categories}
          groupChoices={groups}
          busy={busy}
          onSave={(draft) => {
            const madeFrom = form.from;
            setForm(null);
            actions.saveRule(draft, madeFrom);
          }}
          onClose={() => setForm(null)}
        />
      )}
    </div>
  );
}
