// The ways a document field's value is found, and what changing the way keeps of the rule.
import type { Locator } from "../import/formats/definition";

export const METHOD_LABELS: Readonly<Record<Locator["how"], string>> = {
  after: "Text after the label",
  right: "Cell right of the label",
  below: "Text below the label",
  regex: "Pattern (advanced)",
};

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/** The rule after the method changes: a label becomes a pattern, a pattern leaves the label empty. */
export function switchMethod(rule: Locator, how: Locator["how"]): Locator {
  const occurrence = rule.occurrence === undefined ? {} : { occurrence: rule.occurrence };
  if (how === "regex") {
    if (rule.how === "regex") return rule;
    return { how, pattern: `${escapeRegExp(rule.label)}\\s*[:\\-]?\\s*(.+)`, ...occurrence };
  }
  return { how, label: rule.how === "regex" ? "" : rule.label, ...occurrence };
}

/** The rule with the occurrence the user typed (1 = first, which is stored as none). */
export function withOccurrence(rule: Locator, shown: number): Locator {
  const { occurrence: _dropped, ...rest } = rule;
  const stored = Math.max(1, Math.floor(shown)) - 1;
  return stored > 0 ? ({ ...rest, occurrence: stored } as Locator) : (rest as Locator);
}
