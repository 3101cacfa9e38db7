// The rule list in its stored order: the first matching rule with a category wins.
import { ArrowDown, ArrowUp, Trash2 } from "lucide-react";
import type { MapRule } from "../../core/mapper";
import { EmptyRow, IconButton, SectionPanel } from "../../ui";
import { categoryLabel, dateRangeText, knownCategory, ruleSummary } from "./reviewLines";

export interface RulesTableProps {
  rules: readonly MapRule[];
  /** Rule id → lines of the chosen kind and period it files. */
  matches: ReadonlyMap<string, number>;
  busy: boolean;
  onToggle: (rule: MapRule, index: number) => void;
  onDelete: (rule: MapRule) => void;
  onMove: (index: number, offset: -1 | 1) => void;
}

function Tags({ tags, none }: { tags: readonly string[]; none: string }) {
  if (tags.length === 0) return <span className="map-muted">{none}</span>;
  return (
    <span className="map-tags">
      {tags.map((tag) => (
        <span key={tag} className="map-tag">
          {tag}
        </span>
      ))}
    </span>
  );
}

export function RulesTable({ rules, matches, busy, onToggle, onDelete, onMove }: RulesTableProps) {
  return (
    <SectionPanel title="Rules" aside="First match from the top wins">
      <div className="map-rules-wrap">
        <table className="ui-table map-rules">
          <thead>
            <tr>
              <th scope="col">On</th>
              <th scope="col">Contains</th>
              <th scope="col">Doesn’t contain</th>
              <th scope="col">Dates</th>
              <th scope="col">Category</th>
              <th scope="col" className="ui-num">
                Matches
              </th>
              <th scope="col">
                <span className="visually-hidden">Actions</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {rules.length === 0 ? (
              <EmptyRow colSpan={7}>No rules yet. Make one from a line above.</EmptyRow>
            ) : (
              rules.map((rule, index) => {
                const summary = ruleSummary(rule);
                const category = categoryLabel(knownCategory(rule.category));
                return (
                  <tr key={rule.id} className={rule.enabled ? undefined : "map-rule-off"}>
                    <td>
                      <input
                        type="checkbox"
                        role="switch"
                        className="map-switch"
                        aria-label={`Rule ${summary} on`}
                        checked={rule.enabled}
                        disabled={busy}
                        onChange={() => onToggle(rule, index)}
                      />
                    </td>
                    <td>
                      <Tags tags={rule.contains} none="Any text" />
                    </td>
                    <td>
                      <Tags tags={rule.excludes} none="—" />
                    </td>
                    <td className="map-nowrap">{dateRangeText(rule) || "Any date"}</td>
                    <td>
                      <span className={category ? undefined : "map-muted"}>{category || "No category"}</span>
                      {rule.groups.length > 0 && (
                        <span className="map-rule-groups">{`Expense groups: ${rule.groups.join(", ")}`}</span>
                      )}
                    </td>
                    <td className="ui-num">{matches.get(rule.id) ?? 0}</td>
                    <td>
                      <div className="map-rule-actions">
                        <IconButton
                          label={`Move rule ${summary} up`}
                          icon={<ArrowUp size={16} aria-hidden="true" />}
                          disabled={busy || index === 0}
                          onClick={() => onMove(index, -1)}
                        />
                        <IconButton
                          label={`Move rule ${summary} down`}
                          icon={<ArrowDown size={16} aria-hidden="true" />}
                          disabled={busy || index === rules.length - 1}
                          onClick={() => onMove(index, 1)}
                        />
                        <IconButton
                          label={`Delete rule ${summary}`}
                          icon={<Trash2 size={16} aria-hidden="true" />}
                          disabled={busy}
                          onClick={() => onDelete(rule)}
                        />
                      </div>
                    </td>
                  </tr>
                );
              })
            )}
          </tbody>
        </table>
      </div>
    </SectionPanel>
  );
}
