/*
 * Decides which rules apply to an item from its text and date, and turns the outcome into a
 * category, groups and review details. The first matching rule with a category sets the category,
 * while groups gather from all matching rules. Categories set by hand are passed in beside the
 * evaluation and never alter it. Results hold pointers into the caller's rule list, so that list
 * must stay alive and unchanged while they are in use.
 */
#include "mapper/match.h"

#include <algorithm>
#include <unordered_set>

#include "base/text.h"

namespace coffrely::mapper {

// Date limits include both end days, and an empty limit is open. Tags are found anywhere in the
// text, whatever their case. With contains "Rent" and excludes "refund", "RENT MAY" matches and
// "rent refund" does not.
bool matches(std::string_view text, std::string_view date, const Rule& rule) {
  if (!rule.from.empty() && date < std::string_view(rule.from)) return false;
  if (!rule.to.empty() && date > std::string_view(rule.to)) return false;
  const std::string lowered = lowerCase(text);
  auto occurs = [&](const std::string& tag) { return lowered.find(lowerCase(tag)) != std::string::npos; };
  // One of the tags is enough; a rule without any accepts every text that its excludes let
  // through.
  if (!rule.contains.empty() && std::none_of(rule.contains.begin(), rule.contains.end(), occurs)) return false;
  return std::none_of(rule.excludes.begin(), rule.excludes.end(), occurs);
}

Evaluation evaluate(const std::vector<Rule>& rules, std::string_view text, std::string_view date) {
  Evaluation out;
  for (const Rule& rule : rules) {
    if (!rule.enabled || !matches(text, date, rule)) continue;
    // Later rules can't replace the first category, but the loop goes on because they may still
    // add groups.
    if (!rule.category.empty() && !out.categoryRule) out.categoryRule = &rule;
    if (!rule.groups.empty()) out.groupRules.push_back(&rule);
  }
  return out;
}

// Gives the same category rule as evaluate() but stops at the first hit, for callers with no need
// of the groups.
const Rule* categoryRule(const std::vector<Rule>& rules, std::string_view text, std::string_view date) {
  for (const Rule& rule : rules) {
    if (rule.enabled && !rule.category.empty() && matches(text, date, rule)) return &rule;
  }
  return nullptr;
}

// Keeps the order of first appearance. Names are compared exactly, and a repeat within more is
// dropped too, since each addition is seen by the next search.
void appendMissing(std::vector<std::string>& list, const std::vector<std::string>& more) {
  for (const auto& name : more) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  }
}

std::vector<std::string> ruleGroups(const Evaluation& evaluation) {
  std::vector<std::string> out;
  for (const Rule* rule : evaluation.groupRules) appendMissing(out, rule->groups);
  return out;
}

// A category from hand or rule maps an item of any source; groups alone do so only for
// kExpenseSource.
bool isMapped(const Evaluation& evaluation, std::string_view source, const std::string& hand) {
  if (!hand.empty() || evaluation.categoryRule) return true;
  return source == kExpenseSource && !evaluation.groupRules.empty();
}

ReviewItem fillReviewItem(const Evaluation& evaluation, const std::string& hand, ReviewItem item) {
  item.handCategory = hand;
  // The item passed in may hold an earlier result, so the rule fields are cleared before being
  // filled; otherwise a rule that no longer matches would linger.
  item.categoryRuleId.clear();
  item.ruleCategory.clear();
  if (evaluation.categoryRule) {
    item.categoryRuleId = evaluation.categoryRule->id;
    item.ruleCategory = evaluation.categoryRule->category;
  }
  item.groupRuleIds.clear();
  item.ruleGroups.clear();
  if (item.source == kExpenseSource) {
    for (const Rule* rule : evaluation.groupRules) item.groupRuleIds.push_back(rule->id);
    item.ruleGroups = ruleGroups(evaluation);
  }
  item.mapped = isMapped(evaluation, item.source, hand);
  return item;
}

// Lists, by source, the ids of items whose hand category is the one this rule would give them
// anyway. A source without such items has no key in the result.
std::map<std::string, std::vector<std::string>> coveredHandMappings(const std::vector<Item>& items,
                                                                    const HandCategoriesBySource& hands,
                                                                    const Rule& rule) {
  std::map<std::string, std::vector<std::string>> out;
  if (!rule.enabled || rule.category.empty()) return out;
  for (const Item& item : items) {
    auto source = hands.find(item.source);
    if (source == hands.end()) continue;
    auto hand = source->second.find(item.id);
    // The lookups and the category comparison come before the text match, which has to lower and
    // search strings.
    if (hand == source->second.end() || hand->second != rule.category) continue;
    if (matches(item.text, item.date, rule)) out[item.source].push_back(item.id);
  }
  return out;
}

// Returns the wanted names not yet present, trimmed but with their case kept. Having "Food" and
// wanting " food ", "Travel" and "travel" gives just "Travel".
std::vector<std::string> missingGroups(const std::vector<std::string>& have, const std::vector<std::string>& want) {
  std::unordered_set<std::string> seen;
  for (const auto& name : have) seen.insert(lowerCase(trimSpace(name)));
  std::vector<std::string> out;
  for (const auto& raw : want) {
    std::string name = trimSpace(raw);
    // insert reports false both for a name already there and for a repeat within want, so one test
    // covers the two.
    if (name.empty() || !seen.insert(lowerCase(name)).second) continue;
    out.push_back(std::move(name));
  }
  return out;
}

}  // namespace coffrely::mapper
