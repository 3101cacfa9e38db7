// The rule form's state and the rule it stands for.
import type { ItemSource } from "../../core/mapper";
import type { Line } from "./reviewLines";
import { suggestTag } from "./reviewLines";
import type { RuleLike } from "./match";
import type { RuleDraft } from "./useMapperData";

export interface RuleForm {
  contains: string[];
  containsText: string;
  excludes: string[];
  excludesText: string;
  from: string;
  to: string;
  category: string;
  groups: string[];
}

/** The tags with `text` added: trimmed, and left out when empty or already there in any case. */
export function withTag(tags: readonly string[], text: string): string[] {
  const tag = text.trim();
  if (tag === "" || tags.some((t) => t.toLowerCase() === tag.toLowerCase())) return [...tags];
  return [...tags, tag];
}

/** An empty form files into misc, the category a person fixes first. */
export function emptyForm(): RuleForm {
  return {
    contains: [],
    containsText: "",
    excludes: [],
    excludesText: "",
    from: "",
    to: "",
    category: "misc",
    groups: [],
  };
}

/** "Make rule": the line's category (its hand category on the mapped tab) and a tag from its text. */
export function formFromLine(line: Line, mappedTab: boolean): RuleForm {
  const tag = suggestTag(line.source as ItemSource, line.text);
  const category = (mappedTab ? line.handCategory : line.category) || "misc";
  return { ...emptyForm(), contains: tag === "" ? [] : [tag], category };
}

/** The rule the form stands for, with the text still being typed counted as a tag. */
export function draftOf(form: RuleForm): RuleDraft {
  return {
    contains: withTag(form.contains, form.containsText),
    excludes: withTag(form.excludes, form.excludesText),
    from: form.from,
    to: form.to,
    category: form.category,
    groups: [...form.groups],
  };
}

export function datesOutOfOrder(draft: Pick<RuleDraft, "from" | "to">): boolean {
  return draft.from !== "" && draft.to !== "" && draft.from > draft.to;
}

/** A condition (a tag or a date) and an effect (a category or a group), in date order. */
export function isComplete(draft: RuleDraft): boolean {
  const condition = draft.contains.length > 0 || draft.from !== "" || draft.to !== "";
  const effect = draft.category !== "" || draft.groups.length > 0;
  return condition && effect;
}

/** The draft in the shape matching takes; a draft is always enabled. */
export function asRule(draft: RuleDraft): RuleLike {
  return { id: "", ...draft, enabled: true };
}
