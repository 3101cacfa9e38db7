// The category and action cells of one line; the review tab files, the mapped tab explains.
import type { MapRule } from "../../core/mapper";
import { Button, RecencyPicker, type RecencyChoice } from "../../ui";
import { categoryLabel, effectiveCategory, type Line, ruleSummary } from "./reviewLines";

interface CellProps {
  line: Line;
  rulesById: ReadonlyMap<string, MapRule>;
  categoryChoices: readonly RecencyChoice[];
  onFile: (line: Line, category: string) => void;
  onMakeRule: (line: Line) => void;
  onUndo: (line: Line) => void;
}

export function ReviewCells({ line, categoryChoices, onFile, onMakeRule }: CellProps) {
  return (
    <>
      <td className="map-category-cell">
        <RecencyPicker
          label={`Category for ${line.text}`}
          choices={categoryChoices}
          value={line.category}
          onChange={(category) => onFile(line, category)}
        />
      </td>
      <td className="map-action-cell">
        <Button kind="link" onClick={() => onMakeRule(line)}>
          Make rule
        </Button>
      </td>
    </>
  );
}

export function MappedCells({ line, rulesById, onMakeRule, onUndo }: CellProps) {
  const category = effectiveCategory(line, rulesById);
  const explaining = rulesById.get(line.categoryRuleId) ?? rulesById.get(line.groupRuleIds[0] ?? "");
  const how = line.handCategory !== "" ? "Set by hand" : explaining ? `Rule: ${ruleSummary(explaining)}` : "";
  return (
    <>
      <td className="map-category-cell">
        <span className="map-category-name">{categoryLabel(category) || "—"}</span>
        {how && <span className="map-category-how">{how}</span>}
        {line.ruleGroups.length > 0 && (
          <span className="map-tags">
            {line.ruleGroups.map((name) => (
              <span key={name} className="map-tag">
                {name}
              </span>
            ))}
          </span>
        )}
      </td>
      <td className="map-action-cell">
        {line.handCategory !== "" && (
          <span className="map-actions">
            <Button kind="link" onClick={() => onMakeRule(line)}>
              Make rule
            </Button>
            <Button kind="link" onClick={() => onUndo(line)}>
              Undo
            </Button>
          </span>
        )}
      </td>
    </>
  );
}
