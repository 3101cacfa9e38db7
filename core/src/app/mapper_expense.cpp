// The rules at work on expenses: applying them to every stored expense, filing a new expense
// entered by hand, and rewriting imported expenses.
#include <map>
#include <memory>
#include <unordered_map>

#include "app/app.h"
#include "app/mapper_rules.h"
#include "base/error.h"
#include "base/text.h"
#include "base/categories.h"
#include "expense/store.h"
#include "mapper/match.h"
#include "mapper/rule_set.h"
#include "mapper/store.h"

namespace coffrely {
namespace {

const std::string kNoHand;

}  // namespace

mapper::ApplyResult App::ApplyRulesToExpenses(std::string profile) {
  const auto [ruleSet, hands] = readRulesAndHands(dbDirFor(profile), mapper::kExpenseSource);

  auto store = openExpenseStore(profile);
  const auto expenses = store.listExpenses("", "");
  mapper::ApplyResult result;
  std::map<std::string, std::vector<std::string>> idsByCategory;  // written in byte order of the key
  std::unordered_map<std::string, std::string> groupIds;          // lower-cased name, for this call

  // Group additions are written as the loop goes, in one transaction that keeps what was
  // written before a failure; category changes are written at the end, one transaction each.
  store.runKeepingEarlierWrites([&] {
    for (const auto& e : expenses) {
      ++result.checked;
      auto hand = hands.find(e.id);
      const auto outcome = mapper::applyToExpense(ruleSet, hand == hands.end() ? kNoHand : hand->second, e.description,
                                                  e.date, e.category, e.groups);
      bool changed = false;
      if (outcome.category != e.category && expense::isCategoryKey(outcome.category)) {
        idsByCategory[outcome.category].push_back(e.id);
        changed = true;
      }
      for (const auto& name : mapper::missingGroups(e.groups, outcome.groups)) {
        std::string key = lowerCase(name);
        auto cached = groupIds.find(key);
        if (cached == groupIds.end()) {
          std::string id;
          try {
            id = store.ensureGroup(name).id;
          } catch (const std::exception& failure) {
            throw wrapError("expense group " + quotedText(name), failure);
          }
          cached = groupIds.emplace(std::move(key), std::move(id)).first;
        }
        store.appendToGroup(e.id, cached->second);
        changed = true;
      }
      if (changed) ++result.updated;
    }
  });
  for (const auto& [category, ids] : idsByCategory) store.setExpenseCategory(ids, category);
  return result;
}

expense::Expense App::CreateExpenseWithRules(std::string profile, expense::Expense e) {
  const auto rules = enabledMapRules(profile);
  const auto evaluation = mapper::evaluate(rules, e.description, trimSpace(e.date));
  // A category the user picked stays; only "no category" (empty or misc) is filled in.
  const std::string picked = trimSpace(e.category);
  if ((picked.empty() || expense::equalsIgnoringCase(picked, expense::kDefaultCategory)) && evaluation.categoryRule) {
    e.category = evaluation.categoryRule->category;
  }

  auto store = openCheckedExpenseStore(profile);
  const auto created = store.createExpense(std::move(e));
  const auto missing = mapper::missingGroups(created.groups, mapper::ruleGroups(evaluation));
  if (missing.empty()) return created;
  for (const auto& name : missing) {
    try {
      const auto group = store.ensureGroup(name);
      store.addExpensesToGroup({created.id}, group.id);
    } catch (const std::exception& failure) {
      throw wrapError("expense saved, but adding rule group " + quotedText(name) + " failed", failure);
    }
  }
  return store.getExpense(created.id);
}

expense::ExpenseTransform App::expenseImportTransform(const std::string& profile) {
  auto rules = std::make_shared<const mapper::RuleSet>(enabledMapRules(profile));
  if (rules->empty()) return {};
  // An import has no user choice to respect: a category rule always wins, and the rules'
  // groups join the record's own.
  return [rules](expense::Expense& e) {
    const auto evaluation = rules->evaluate(e.description, trimSpace(e.date));
    if (evaluation.categoryRule) e.category = evaluation.categoryRule->category;
    std::vector<std::string> groups;
    mapper::appendMissing(groups, e.groups);
    for (const auto* rule : evaluation.groupRules) mapper::appendMissing(groups, rule->groups);
    e.groups = std::move(groups);
  };
}

}  // namespace coffrely
