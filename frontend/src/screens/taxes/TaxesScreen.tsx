// The Taxes tab: one financial year at a time, its figures, both regimes, the deductions, the
// advance-tax plan and the year's tax documents.
import { useEffect, useMemo, useRef } from "react";
import { financialYearLabel } from "../../format";
import { Notice, ScreenHeader, SelectField } from "../../ui";
import type { ScreenProps } from "../types";
import { AdvancePanel } from "./AdvancePanel";
import { ApplyDialog } from "./ApplyDialog";
import { compareYear } from "./compare";
import { ComparePanel } from "./ComparePanel";
import { DeductionsPanel } from "./DeductionsPanel";
import { RegimePanel } from "./RegimePanel";
import { StreamsPanel } from "./StreamsPanel";
import { TaxDocumentsPanel } from "./TaxDocumentsPanel";
import { useTaxDocuments } from "./useTaxDocuments";
import { useTaxesScreen } from "./useTaxesScreen";
import { useYearRecords } from "./useYearRecords";
import "./taxes.css";

export default function TaxesScreen({ profile, pendingAction, onActionDone }: ScreenProps) {
  const today = useMemo(() => new Date(), []);
  const screen = useTaxesScreen(profile, today);
  const documents = useTaxDocuments(profile, screen.selected, screen.openApply);
  const records = useYearRecords(profile, screen.statement !== null);
  const yearLabel = financialYearLabel(screen.selected);
  const docsPanel = useRef<HTMLDivElement>(null);

  // "Add tax document" from the palette: the documents panel, its first Attach button focused.
  useEffect(() => {
    if (pendingAction?.id !== "taxes:document") return;
    const panel = docsPanel.current;
    panel?.scrollIntoView({ block: "start" });
    panel?.querySelector<HTMLButtonElement>("button")?.focus();
    onActionDone();
  }, [pendingAction, onActionDone]);

  const comparison = useMemo(() => {
    if (!screen.statement || !screen.autofill) return null;
    return compareYear(screen.statement, screen.selected, {
      streams: screen.autofill.streams,
      transactions: records.data?.transactions ?? [],
      investments: records.data?.investments ?? [],
    });
  }, [screen.statement, screen.autofill, screen.selected, records.data]);

  return (
    <div className="tax-screen">
      <ScreenHeader
        title="Taxes"
        note={`${yearLabel} · Figures fill in from Income and Investment. Type over any of them, or clear one to go back to the filled-in value. Planning estimate only; excludes HRA and capital gains rates.`}
        actions={
          <SelectField
            label="Financial year"
            value={String(screen.selected)}
            options={screen.knownYears.map((start) => ({ value: String(start), label: financialYearLabel(start) }))}
            onChange={(value) => screen.selectYear(Number(value))}
          />
        }
      />
      {screen.loadError && <Notice tone="error">{screen.loadError}</Notice>}
      <div className="tax-grid">
        <div className="tax-column">
          <RegimePanel
            plan={screen.plan}
            yearLabel={yearLabel}
            stored={screen.stored}
            autofill={screen.autofill}
            onRegime={screen.chooseRegime}
            onField={screen.setYearField}
          />
          {screen.autofill && screen.autofill.streams.length > 0 && (
            <StreamsPanel
              streams={screen.autofill.streams}
              yearLabel={yearLabel}
              onKind={(id, kind) => void screen.setStreamKind(id, kind)}
            />
          )}
          <DeductionsPanel
            heads={screen.plan.heads}
            chosen={screen.plan.chosen}
            deductionSum={screen.plan.deductionSum}
            autofill={screen.autofill}
            onClaimed={screen.setClaimed}
          />
          {comparison && screen.statement && (
            <ComparePanel
              kindLabel={screen.statement.kindLabel}
              yearLabel={yearLabel}
              rows={comparison}
              loading={records.loading}
            />
          )}
        </div>
        <div className="tax-column" ref={docsPanel}>
          <TaxDocumentsPanel
            passwords={documents.passwords}
            yearLabel={yearLabel}
            docs={documents.docs}
            error={documents.error}
            message={documents.message}
            locked={documents.locked}
            viewing={documents.viewing}
            onAttach={(kind, files) => void documents.attach(kind, files)}
            onRead={(doc) => void documents.read(doc)}
            onUnlock={documents.unlock}
            onSkipUnlock={documents.skipUnlock}
            onView={(doc) => void documents.view(doc)}
            onCloseView={documents.closeView}
            onDownload={(doc) => void documents.download(doc)}
            onReplace={(doc, file) => void documents.replace(doc, file)}
            onRemove={(doc) => void documents.remove(doc)}
            onTaught={documents.taught}
          />
          <AdvancePanel
            plan={screen.plan}
            advancePaid={screen.stored.advancePaid}
            onPaid={(value) => screen.setYearField("advancePaid", value)}
          />
        </div>
      </div>
      {screen.applying && (
        <ApplyDialog
          key={`${screen.applying.fileName}:${screen.applying.yearStart}`}
          state={screen.applying}
          selectedYear={screen.selected}
          onApply={(applied) => void screen.confirmApply(applied)}
          onClose={screen.closeApply}
        />
      )}
    </div>
  );
}
