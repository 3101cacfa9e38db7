// The Taxes tab's data and every change it makes: the stored years, the selected year's heads
// and auto-fill, typed figures saved 400 ms after the last change, and applying a document.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  type AutoFill,
  type Deduction,
  GetTaxAutoFill,
  ListTaxDeductions,
  SaveTaxDeduction,
  SaveTaxYear,
  SetTaxStreamKind,
  type StreamKind,
  type TaxYear,
  ListTaxYears,
} from "../../core/taxes";
import type { TaxDocResult } from "../../import/parsers/tax";
import { useCoreData, useReportFailure } from "../../ui";
import { type Applied, type ApplyRows, applyRows } from "./applying";
import { appliedChallans, rememberChallan } from "./challans";
import { yearDeductions } from "./deductions";
import type { Regime } from "./estimate";
import { currentYearStart, emptyYear, type YearField, yearPlan } from "./plan";

const DEDUCTION_CALLS = { list: ListTaxDeductions, save: SaveTaxDeduction };

const SAVE_DELAY = 400;

// Source lists come as null when there are none; the screen reads them as empty.
function withSourceLists(fill: AutoFill): AutoFill {
  const figure = (f: AutoFill["salary"] | undefined) => ({ amount: f?.amount ?? 0, sources: f?.sources ?? [] });
  const deductions: AutoFill["deductions"] = {};
  for (const [section, f] of Object.entries(fill.deductions ?? {}))
    deductions[section as keyof AutoFill["deductions"]] = figure(f);
  return {
    ...fill,
    salary: figure(fill.salary),
    otherIncome: figure(fill.otherIncome),
    tds: figure(fill.tds),
    deductions,
    streams: fill.streams ?? [],
  };
}

function upsert(years: readonly TaxYear[], year: TaxYear): TaxYear[] {
  const rest = years.filter((known) => known.yearStart !== year.yearStart);
  return [...rest, year].sort((a, b) => b.yearStart - a.yearStart);
}

export interface ApplyState {
  result: TaxDocResult;
  fileName: string;
  yearStart: number;
  year: TaxYear;
  heads: Deduction[];
  rows: ApplyRows;
}

export function useTaxesScreen(profile: string, today: Date) {
  const reportFailure = useReportFailure();
  const [selected, setSelected] = useState(() => currentYearStart(today));
  const [regimes, setRegimes] = useState<Record<number, Regime>>({});
  const [applying, setApplying] = useState<ApplyState | null>(null);
  // The latest AIS or TIS read for each year, for the comparison with the records.
  const [statements, setStatements] = useState<Record<number, TaxDocResult>>({});

  const key = profile || null;
  const yearKey = profile ? `${profile}\n${selected}` : null;
  const years = useCoreData<TaxYear[]>(key, async () => (await ListTaxYears(profile)) ?? [], {
    failureLead: "Failed to load tax years:",
  });
  const deductions = useCoreData<Deduction[]>(yearKey, () => yearDeductions(DEDUCTION_CALLS, profile, selected), {
    failureLead: "Failed to load tax deductions:",
  });
  const autofill = useCoreData<AutoFill>(
    yearKey,
    async () => withSourceLists(await GetTaxAutoFill(profile, selected)),
    {
      failureLead: "Failed to load tax auto-fill:",
    },
  );

  const storedYear = useCallback(
    (yearStart: number) => years.data?.find((year) => year.yearStart === yearStart) ?? emptyYear(yearStart),
    [years.data],
  );
  const stored = storedYear(selected);

  // ---- delayed saves, one pending per key ----
  const pending = useRef(new Map<string, { timer: ReturnType<typeof setTimeout>; run: () => void }>());
  const saveFailed = useCallback(
    (err: unknown) => reportFailure("Could not save the tax figures.", err, "Failed to save tax data:"),
    [reportFailure],
  );
  const schedule = useCallback(
    (saveKey: string, save: () => Promise<unknown>) => {
      const saves = pending.current;
      const previous = saves.get(saveKey);
      if (previous) clearTimeout(previous.timer);
      const run = () => {
        saves.delete(saveKey);
        save().catch(saveFailed);
      };
      saves.set(saveKey, { timer: setTimeout(run, SAVE_DELAY), run });
    },
    [saveFailed],
  );
  const flush = useCallback(() => {
    for (const { timer, run } of [...pending.current.values()]) {
      clearTimeout(timer);
      run();
    }
  }, []);
  const drop = useCallback((saveKey: string) => {
    const save = pending.current.get(saveKey);
    if (save) clearTimeout(save.timer);
    pending.current.delete(saveKey);
  }, []);
  // Leaving the tab or the profile saves what is still waiting.
  useEffect(() => flush, [profile, flush]);

  const setYearField = useCallback(
    (field: YearField, value: number) => {
      const next = { ...stored, [field]: value };
      years.update((list) => upsert(list, next));
      schedule(`year:${next.yearStart}`, () => SaveTaxYear(profile, next));
    },
    [stored, years, schedule, profile],
  );

  const setClaimed = useCallback(
    (id: string, claimed: number) => {
      const head = deductions.data?.find((known) => known.id === id);
      if (!head) return;
      const next = { ...head, claimed };
      deductions.update((list) => list.map((known) => (known.id === id ? next : known)));
      schedule(`ded:${id}`, () => SaveTaxDeduction(profile, next));
    },
    [deductions, schedule, profile],
  );

  const setStreamKind = useCallback(
    async (streamId: string, kind: StreamKind) => {
      try {
        await SetTaxStreamKind(profile, streamId, kind);
      } catch (err) {
        reportFailure("Could not change how the stream counts.", err, "Failed to save income stream kind:");
        return;
      }
      await autofill.reload();
    },
    [profile, autofill, reportFailure],
  );

  const plan = useMemo(
    () => yearPlan(stored, deductions.data ?? [], autofill.data, regimes[selected], today),
    [stored, deductions.data, autofill.data, regimes, selected, today],
  );
  const chooseRegime = useCallback(
    (regime: Regime) => setRegimes((known) => ({ ...known, [selected]: regime })),
    [selected],
  );

  const knownYears = useMemo(() => {
    const starts = new Set([currentYearStart(today), selected, ...(years.data ?? []).map((year) => year.yearStart)]);
    return [...starts].sort((a, b) => b - a);
  }, [years.data, selected, today]);

  // ---- applying a document's figures ----
  const openApply = useCallback(
    async (result: TaxDocResult, fileName: string) => {
      const target = result.yearStart ?? selected;
      if (result.kind === "ais" || result.kind === "tis") setStatements((known) => ({ ...known, [target]: result }));
      flush();
      try {
        const [heads, fill] = await Promise.all([
          yearDeductions(DEDUCTION_CALLS, profile, target),
          GetTaxAutoFill(profile, target).then(withSourceLists),
        ]);
        if (target === selected) {
          deductions.update(() => heads);
          void autofill.reload();
        }
        const year = storedYear(target);
        const regimeNow = target === selected ? plan.chosen : (regimes[target] ?? "new");
        setApplying({
          result,
          fileName,
          yearStart: target,
          year,
          heads,
          rows: applyRows(result, year, heads, fill, appliedChallans(profile), regimeNow),
        });
      } catch (err) {
        reportFailure("Could not prepare the document's figures.", err, "Failed to apply tax document figures:");
      }
    },
    [selected, flush, profile, deductions, autofill, storedYear, plan.chosen, regimes, reportFailure],
  );

  const confirmApply = useCallback(
    async (applied: Applied) => {
      const state = applying;
      if (!state) return;
      const target = state.yearStart;
      try {
        drop(`year:${target}`);
        const saved = await SaveTaxYear(profile, applied.year);
        years.update((list) => upsert(list, saved ?? applied.year));
        for (const head of applied.heads) {
          drop(`ded:${head.id}`);
          await SaveTaxDeduction(profile, head);
        }
        if (applied.regime) {
          const regime = applied.regime;
          setRegimes((known) => ({ ...known, [target]: regime }));
        }
        if (applied.challanKey !== undefined) rememberChallan(profile, applied.challanKey);
      } catch (err) {
        reportFailure("Could not apply the document's figures.", err, "Failed to apply tax document figures:");
        return;
      } finally {
        setApplying(null);
      }
      if (target === selected) {
        void deductions.reload();
        void autofill.reload();
      } else {
        setSelected(target);
      }
    },
    [applying, drop, profile, years, selected, deductions, autofill, reportFailure],
  );

  const selectYear = useCallback(
    (yearStart: number) => {
      flush();
      setSelected(yearStart);
    },
    [flush],
  );

  return {
    selected,
    selectYear,
    knownYears,
    stored,
    deductions: deductions.data,
    autofill: autofill.data,
    plan,
    setYearField,
    setClaimed,
    setStreamKind,
    chooseRegime,
    applying,
    openApply,
    confirmApply,
    closeApply: () => setApplying(null),
    statement: statements[selected] ?? null,
    loadError: years.error || deductions.error || autofill.error,
  };
}
