#pragma once
// What the rules say about one item: plain functions shared by imports, applying and review.
// Every decision takes either the rule list as stored (evaluated rule by rule) or a RuleSet
// compiled from it for many items; both answer the same.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mapper/records.h"
#include "mapper/rule_set.h"

namespace coffrely::mapper {

// Item id to hand category, per source.
using HandCategories = std::unordered_map<std::string, std::string>;
using HandCategoriesBySource = std::map<std::string, HandCategories>;

// The rule alone, enabled or not: date bounds, then Contains and Excludes tags as substrings of
// the lower-cased text.
bool matches(std::string_view text, std::string_view date, const Rule& rule);

// The enabled rules that match, taken in order.
Evaluation evaluate(const std::vector<Rule>& rules, std::string_view text, std::string_view date);
inline Evaluation evaluate(const RuleSet& rules, std::string_view text, std::string_view date) {
  return rules.evaluate(text, date);
}
const Rule* categoryRule(const std::vector<Rule>& rules, std::string_view text, std::string_view date);
inline const Rule* categoryRule(const RuleSet& rules, std::string_view text, std::string_view date) {
  return rules.categoryRule(text, date);
}

// The groups of all group rules, in rule order, each name once.
std::vector<std::string> ruleGroups(const Evaluation& evaluation);
// Appends the names of `more` that `list` does not hold yet (exact comparison).
void appendMissing(std::vector<std::string>& list, const std::vector<std::string>& more);

// A hand category wins, then the category rule; rules never clear a category.
template <class Rules>
std::string transactionCategory(const Rules& rules, const std::string& hand, std::string_view text,
                                std::string_view date, const std::string& current) {
  if (!hand.empty()) return hand;
  const Rule* rule = categoryRule(rules, text, date);
  return rule ? rule->category : current;
}

struct ExpenseOutcome {
  std::string category;
  std::vector<std::string> groups;
};

// The category as for a transaction; the groups of every matching group rule are added to the
// current ones, never removed.
template <class Rules>
ExpenseOutcome applyToExpense(const Rules& rules, const std::string& hand, std::string_view text, std::string_view date,
                              const std::string& currentCategory, const std::vector<std::string>& currentGroups) {
  const Evaluation evaluation = evaluate(rules, text, date);
  ExpenseOutcome out;
  if (!hand.empty()) {
    out.category = hand;
  } else {
    out.category = evaluation.categoryRule ? evaluation.categoryRule->category : currentCategory;
  }
  out.groups.clear();
  appendMissing(out.groups, currentGroups);
  for (const Rule* rule : evaluation.groupRules) appendMissing(out.groups, rule->groups);
  return out;
}

// Mapped: a hand category, a category rule, or (for an expense only) a group rule.
bool isMapped(const Evaluation& evaluation, std::string_view source, const std::string& hand);
template <class Rules>
bool isMapped(const Rules& rules, std::string_view source, const std::string& hand, std::string_view text,
              std::string_view date) {
  if (!hand.empty()) return true;
  return isMapped(evaluate(rules, text, date), source, hand);
}

// Fills the rule fields and `mapped` of an item whose own fields are filled.
ReviewItem fillReviewItem(const Evaluation& evaluation, const std::string& hand, ReviewItem item);
template <class Rules>
ReviewItem newReviewItem(const Rules& rules, const std::string& hand, ReviewItem item) {
  const Evaluation evaluation = evaluate(rules, item.text, item.date);
  return fillReviewItem(evaluation, hand, std::move(item));
}

// Per source, the ids of the items whose hand category the rule would give anyway.
std::map<std::string, std::vector<std::string>> coveredHandMappings(const std::vector<Item>& items,
                                                                    const HandCategoriesBySource& hands,
                                                                    const Rule& rule);

// The wanted names (trimmed) that `have` lacks, comparing trimmed and lower-cased; each once.
std::vector<std::string> missingGroups(const std::vector<std::string>& have, const std::vector<std::string>& want);

}  // namespace coffrely::mapper
