// The "New rule" dialog: tags, dates, a category and groups, with a live count of what the
// rule would file among the lines still waiting for review.
import { X } from "lucide-react";
import { useId, useMemo, useState } from "react";
import { FormDialog, Notice, RecencyPicker, type RecencyChoice } from "../../ui";
import { type Line, previewDraft } from "./reviewLines";
import { asRule, datesOutOfOrder, draftOf, isComplete, type RuleForm } from "./ruleDraft";
import { TagEntry } from "./TagEntry";
import type { RuleDraft } from "./useMapperData";

export interface RuleFormDialogProps {
  initial: RuleForm;
  lines: readonly Line[];
  categoryChoices: readonly RecencyChoice[];
  groupChoices: readonly RecencyChoice[];
  busy: boolean;
  onSave: (draft: RuleDraft) => void;
  onClose: () => void;
}

export function RuleFormDialog({
  initial,
  lines,
  categoryChoices,
  groupChoices,
  busy,
  onSave,
  onClose,
}: RuleFormDialogProps) {
  const [form, setForm] = useState(initial);
  const fromId = useId();
  const toId = useId();
  const set = (fields: Partial<RuleForm>) => setForm((f) => ({ ...f, ...fields }));

  const draft = draftOf(form);
  const misordered = datesOutOfOrder(draft);
  const complete = isComplete(draft);
  // The draft is a new object on every render; its text decides whether to count again.
  const draftKey = JSON.stringify(draft);
  const preview = useMemo(() => (complete ? previewDraft(asRule(draft), lines) : null), [complete, lines, draftKey]);
  const openGroups = groupChoices.filter((choice) => !form.groups.includes(choice.value));

  return (
    <FormDialog
      title="New rule"
      submitLabel="Save rule"
      canSubmit={complete && !misordered}
      busy={busy}
      onSubmit={() => onSave(draft)}
      onClose={onClose}
      width={620}
    >
      <p className="map-form-note">Checked against a transaction’s Description and an expense’s Paid for.</p>
      <TagEntry
        label="Contains (any of)"
        placeholder="Type text, press Enter. Optional with dates"
        tags={form.contains}
        text={form.containsText}
        onTags={(contains) => set({ contains })}
        onText={(containsText) => set({ containsText })}
      />
      <TagEntry
        label="Doesn’t contain (none of)"
        placeholder="Optional. Type text, press Enter"
        tags={form.excludes}
        text={form.excludesText}
        onTags={(excludes) => set({ excludes })}
        onText={(excludesText) => set({ excludesText })}
      />
      <div className="map-form-row">
        <div className="map-field">
          <label className="map-label" htmlFor={fromId}>
            From (optional)
          </label>
          <input
            id={fromId}
            className="map-input"
            type="date"
            value={form.from}
            onChange={(e) => set({ from: e.target.value })}
          />
        </div>
        <div className="map-field">
          <label className="map-label" htmlFor={toId}>
            To (optional)
          </label>
          <input
            id={toId}
            className="map-input"
            type="date"
            value={form.to}
            onChange={(e) => set({ to: e.target.value })}
          />
        </div>
      </div>
      {misordered && (
        <Notice quiet className="map-form-alert">
          “To” is before “From”.
        </Notice>
      )}
      <div className="map-form-row">
        <div className="map-field">
          <span className="map-label" aria-hidden="true">
            Category (optional)
          </span>
          <RecencyPicker
            label="Category (optional)"
            choices={categoryChoices}
            value={form.category}
            emptyLabel="No category"
            onChange={(category) => set({ category })}
          />
        </div>
        <div className="map-field">
          <span className="map-label" aria-hidden="true">
            Groups (expenses only, optional)
          </span>
          {form.groups.length > 0 && (
            <div className="map-tags">
              {form.groups.map((name) => (
                <span key={name} className="map-tag map-tag-removable">
                  {name}
                  <button
                    type="button"
                    className="map-tag-remove"
                    aria-label={`Remove ${name}`}
                    title={`Remove ${name}`}
                    onClick={() => set({ groups: form.groups.filter((g) => g !== name) })}
                  >
                    <X size={12} aria-hidden="true" />
                  </button>
                </span>
              ))}
            </div>
          )}
          <RecencyPicker
            label="Groups (expenses only, optional)"
            choices={openGroups}
            value=""
            onChange={(name) => name !== "" && set({ groups: [...form.groups, name] })}
          />
        </div>
      </div>
      <div className="map-preview" aria-live="polite">
        {preview === null ? (
          <p className="map-preview-lead">Add a tag or a date, and a category or groups.</p>
        ) : preview.transactions + preview.expenses === 0 ? (
          <p className="map-preview-lead">Nothing waiting for review matches yet.</p>
        ) : (
          <>
            <p className="map-preview-lead">{`Will map ${preview.transactions} transactions and ${preview.expenses} expenses:`}</p>
            <ul className="map-preview-list">
              {preview.samples.map((text, index) => (
                <li key={index}>{text}</li>
              ))}
            </ul>
          </>
        )}
      </div>
    </FormDialog>
  );
}
