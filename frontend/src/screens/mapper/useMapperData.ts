// Loads the rules and the review list of the current profile and runs every change. Changes
// go one after another through a queue: each one writes, lets the core apply the rules to
// everything, and reloads, so the lists always show what is stored. Filing a line by hand is
// shown at once (the line moves to "Mapped") while the core catches up.
import { useCallback, useRef, useState } from "react";
import { type CategoryActivity, type ExpenseGroup, ListCategoryActivity, ListExpenseGroups } from "../../core/expense";
import {
  ApplyRulesToAccountTransactions,
  ApplyRulesToExpenses,
  CreateMapRule,
  DeleteMapRule,
  ListMapperReview,
  ListMapRules,
  type MapRule,
  ReorderMapRules,
  SetHandCategory,
  UpdateMapRule,
} from "../../core/mapper";
import { type Line, toLines } from "./reviewLines";
import { matchesRule } from "./match";
import { errorText } from "../../format/errors";
import { useCoreData } from "../../ui";

export interface MapperData {
  rules: MapRule[];
  lines: Line[];
  categories: CategoryActivity[];
  groups: ExpenseGroup[];
}

/** What the screen is waiting for, for the status line. */
export type Phase = "idle" | "loading" | "saving" | "applying";

export interface RuleDraft {
  contains: string[];
  excludes: string[];
  from: string;
  to: string;
  category: string;
  groups: string[];
}

export interface MapperActions {
  fileLine: (line: Line, category: string) => void;
  undoLine: (line: Line) => void;
  saveRule: (draft: RuleDraft, madeFrom: Line | null) => void;
  toggleRule: (rule: MapRule, index: number) => void;
  deleteRule: (rule: MapRule) => void;
  moveRule: (index: number, offset: -1 | 1) => void;
}

async function loadMapper(profile: string): Promise<MapperData> {
  const [rules, review, categories, groups] = await Promise.all([
    ListMapRules(profile),
    ListMapperReview(profile, "", "", ""),
    ListCategoryActivity(profile),
    ListExpenseGroups(profile),
  ]);
  return { rules, lines: toLines(review), categories, groups };
}

export function useMapperData(profile: string) {
  const lists = useCoreData(profile === "" ? null : profile, () => loadMapper(profile), {
    failureLead: "Failed to load the mapper:",
  });
  const data = lists.data;
  // What a change is doing, while it writes or applies; a load shows as "loading" on its own.
  const [working, setWorking] = useState<"saving" | "applying" | null>(null);
  const [stepFailure, setStepFailure] = useState("");
  const [queued, setQueued] = useState(0);
  // Line key → category chosen by hand whose reload has not come back yet.
  const [filing, setFiling] = useState<ReadonlyMap<string, string>>(new Map());
  const queue = useRef<Promise<void>>(Promise.resolve());
  const dataRef = useRef(data);
  dataRef.current = data;
  const { reload } = lists;
  const phase: Phase = working ?? (lists.loading ? "loading" : "idle");
  // The error line shows the latest change's failure, else the latest load's, else nothing.
  const error = stepFailure || lists.error;

  const applyAll = useCallback(async () => {
    setWorking("applying");
    await ApplyRulesToAccountTransactions(profile);
    await ApplyRulesToExpenses(profile);
  }, [profile]);

  // One change: its steps, then the reload, which runs after a failure too.
  const run = useCallback(
    (steps: () => Promise<void>, done?: () => void) => {
      setQueued((n) => n + 1);
      queue.current = queue.current.then(async () => {
        let failure = "";
        setWorking("saving");
        try {
          await steps();
        } catch (err) {
          failure = errorText(err);
        }
        setWorking(null);
        await reload();
        setStepFailure(failure);
        done?.();
        setQueued((n) => n - 1);
      });
    },
    [reload],
  );

  const fileLine = useCallback(
    (line: Line, category: string) => {
      // Choosing misc clears the hand choice; whether the line stays under review is the rules' call.
      const shown = category !== "misc" && category !== "";
      if (shown) setFiling((m) => new Map(m).set(line.key, category));
      run(
        async () => {
          await SetHandCategory(profile, line.source, line.id, category);
          await applyAll();
        },
        () =>
          setFiling((m) => {
            const next = new Map(m);
            next.delete(line.key);
            return next;
          }),
      );
    },
    [profile, run, applyAll],
  );

  const undoLine = useCallback(
    (line: Line) =>
      run(async () => {
        await SetHandCategory(profile, line.source, line.id, "");
        await applyAll();
      }),
    [profile, run, applyAll],
  );

  const saveRule = useCallback(
    (draft: RuleDraft, madeFrom: Line | null) =>
      run(async () => {
        const rule: MapRule = { id: "", ...draft, enabled: true, position: 0 };
        await CreateMapRule(profile, rule);
        // The line the rule was made from is now filed by the rule, so its hand choice would only
        // pin it against later rule changes.
        if (
          draft.category !== "" &&
          madeFrom &&
          madeFrom.handCategory !== "" &&
          matchesRule(madeFrom.text, madeFrom.date, rule)
        ) {
          await SetHandCategory(profile, madeFrom.source, madeFrom.id, "");
        }
        await applyAll();
      }),
    [profile, run, applyAll],
  );

  const toggleRule = useCallback(
    (rule: MapRule, index: number) =>
      run(async () => {
        await UpdateMapRule(profile, { ...rule, enabled: !rule.enabled, position: index });
        await applyAll();
      }),
    [profile, run, applyAll],
  );

  const deleteRule = useCallback((rule: MapRule) => run(() => DeleteMapRule(profile, rule.id)), [profile, run]);

  const moveRule = useCallback(
    (index: number, offset: -1 | 1) =>
      run(async () => {
        // The order as the screen shows it; the core refuses a list that is no longer complete.
        const ids = (dataRef.current?.rules ?? []).map((rule) => rule.id);
        const target = index + offset;
        if (target < 0 || target >= ids.length) return;
        [ids[index], ids[target]] = [ids[target]!, ids[index]!];
        await ReorderMapRules(profile, ids);
        await applyAll();
      }),
    [profile, run, applyAll],
  );

  const actions: MapperActions = { fileLine, undoLine, saveRule, toggleRule, deleteRule, moveRule };
  return { data, error, phase, busy: queued > 0, filing, actions };
}
