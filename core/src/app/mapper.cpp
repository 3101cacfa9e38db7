// Bound methods of the categorisation rules and hand mappings, applying the rules to the stored
// transactions, and the review list. The rules file is open only while rules or hand mappings
// are read or written; items are gathered and written while it is closed.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "account/entity_stores.h"
#include "account/transaction_store.h"
#include "app/app.h"
#include "app/mapper_rules.h"
#include "base/error.h"
#include "base/text.h"
#include "mapper/match.h"
#include "mapper/rule_set.h"
#include "mapper/store.h"

namespace coffrely {
namespace {

// Passed as the hand category of an item that has none. Being a named object, it can be pointed at
// by `decide` and can share a conditional with `hand->second` without a temporary string being
// made.
const std::string kNoHand;

// An empty source is refused here. ListMapperReview tests for it first, because there it means
// both sources.
bool isItemSource(const std::string& source) {
  return source == mapper::kTransactionSource || source == mapper::kExpenseSource;
}

// The braces fill mapper::Item by position, so source, id, text and date must keep this order.
std::vector<mapper::Item> plainItems(const std::vector<mapper::ReviewItem>& items) {
  std::vector<mapper::Item> out;
  out.reserve(items.size());
  for (const auto& i : items) out.push_back({i.source, i.id, i.text, i.date});
  return out;
}

// A saved rule that gives an item the category its hand mapping gives anyway makes that hand
// mapping redundant; it goes, whatever rules come before the saved one.
void dropCoveredHandMappings(mapper::MapperStore& store, const std::vector<mapper::Item>& items,
                             const mapper::Rule& rule) {
  // A disabled rule, or one that only adds groups, gives no item a category, so it cannot make a
  // hand mapping redundant.
  if (!rule.enabled || rule.category.empty()) return;
  // The rule is already stored by now. The wrapped message says so, so that a failure here is not
  // taken for a failed save.
  try {
    // Both sources are loaded because the items passed in come from both, and an id is looked up
    // within its own source.
    const mapper::HandCategoriesBySource hands{
        {mapper::kTransactionSource, store.handCategories(mapper::kTransactionSource)},
        {mapper::kExpenseSource, store.handCategories(mapper::kExpenseSource)},
    };
    for (const auto& [source, ids] : mapper::coveredHandMappings(items, hands, rule)) {
      store.deleteHandMappings(source, ids);
    }
  } catch (const std::exception& e) {
    throw wrapError("rule saved, but clearing hand mappings failed", e);
  }
}

// Fills the fields both sources share. The caller adds the account and category, then the party
// for a transaction or the payment type and groups for an expense.
mapper::ReviewItem reviewItem(const char* source, std::string id, std::string date, std::string text, double amount) {
  mapper::ReviewItem item;
  item.source = source;
  item.id = std::move(id);
  item.date = std::move(date);
  item.text = std::move(text);
  item.amount = amount;
  return item;
}

// The items are gathered before the rules file opens, so it is open only for the save.
mapper::Rule saveRule(const std::filesystem::path& dbDir, const std::vector<mapper::Item>& items, mapper::Rule rule,
                      mapper::Rule (mapper::MapperStore::*save)(mapper::Rule)) {
  auto store = mapper::MapperStore::open(mapper::MapperStore::fileIn(dbDir));
  // `save` is createRule or updateRule. `rule` is moved from here, so the steps after this line
  // use `saved`, the rule as the store returned it.
  auto saved = (store.*save)(std::move(rule));
  dropCoveredHandMappings(store, items, saved);
  return saved;
}

}  // namespace

// Disabled rules are included; enabledMapRules drops them for callers that apply rules to new
// records.
std::vector<mapper::Rule> App::ListMapRules(std::string profile) {
  return mapper::MapperStore::open(mapper::MapperStore::fileIn(dbDirFor(profile))).listRules();
}

std::vector<mapper::Rule> App::enabledMapRules(const std::string& profile) {
  auto rules = ListMapRules(profile);
  // erase_if keeps the remaining rules in their relative order, which matters because the user can
  // reorder them.
  std::erase_if(rules, [](const mapper::Rule& r) { return !r.enabled; });
  return rules;
}

mapper::Rule App::CreateMapRule(std::string profile, mapper::Rule rule) {
  // The empty source and dates gather every debit and every expense, since a redundant hand
  // mapping may sit on an item of any age.
  const auto items = plainItems(collectReviewItems(profile, "", "", ""));
  return saveRule(dbDirFor(profile), items, std::move(rule), &mapper::MapperStore::createRule);
}

mapper::Rule App::UpdateMapRule(std::string profile, mapper::Rule rule) {
  // Gathered again on an update, because the changed rule may cover hand mappings that its earlier
  // form did not.
  const auto items = plainItems(collectReviewItems(profile, "", "", ""));
  return saveRule(dbDirFor(profile), items, std::move(rule), &mapper::MapperStore::updateRule);
}

// Only the rules store is called, so categories already written to transactions and expenses stay
// until something rewrites them.
void App::DeleteMapRule(std::string profile, std::string id) {
  mapper::MapperStore::open(mapper::MapperStore::fileIn(dbDirFor(profile))).deleteRule(id);
}

std::vector<mapper::Rule> App::ReorderMapRules(std::string profile, std::vector<std::string> ids) {
  return mapper::MapperStore::open(mapper::MapperStore::fileIn(dbDirFor(profile))).reorderRules(ids);
}

std::vector<mapper::HandMapping> App::ListHandMappings(std::string profile, std::string source) {
  return mapper::MapperStore::open(mapper::MapperStore::fileIn(dbDirFor(profile))).listHandMappings(source);
}

// Records the choice in the rules store; the item's own stored category is not touched here. The
// apply passes and the review list read the choice later.
void App::SetHandCategory(std::string profile, std::string source, std::string itemId, std::string category) {
  mapper::MapperStore::open(mapper::MapperStore::fileIn(dbDirFor(profile))).setHandCategory(source, itemId, category);
}

// The returned function holds a snapshot of the rules enabled now, so later rule edits do not
// reach it. Copies of it share one RuleSet through the shared_ptr.
account::TransactionTransform App::transactionImportTransform(const std::string& profile) {
  auto rules = std::make_shared<const mapper::RuleSet>(enabledMapRules(profile));
  if (rules->empty()) return {};
  // A new row has no hand mapping; a matching category rule replaces the category it came with.
  return [rules](account::Transaction& t) {
    if (t.type != "debit") return;
    // Only the matcher gets the trimmed date; `t.date` itself is left as imported.
    t.category = mapper::transactionCategory(*rules, kNoHand, t.description, trimSpace(t.date), t.category);
  };
}

mapper::ApplyResult App::ApplyRulesToAccountTransactions(std::string profile) {
  const auto [ruleSet, hands] = readRulesAndHands(dbDirFor(profile), mapper::kTransactionSource);

  const auto accountDir = accountDirFor(profile);
  std::vector<std::string> entities;
  for (const auto& a : account::BankAccountStore::open(account::BankAccountStore::fileIn(accountDir)).list())
    entities.push_back(a.name);
  for (const auto& c : account::CreditCardStore::open(account::CreditCardStore::fileIn(accountDir)).list())
    entities.push_back(c.name);

  mapper::ApplyResult result;
  // The map is keyed by std::string, so the row's id is copied into this one buffer, which is
  // reused from row to row.
  std::string idKey;
  // Owns the text that the view returned by `decide` points to. The next call overwrites it, so a
  // result must be used before another row is decided.
  std::string decided;
  const account::DebitCategory decide = [&](const account::DebitView& row) -> std::string_view {
    const std::string* hand = &kNoHand;
    if (!hands.empty()) {
      idKey.assign(row.id);
      if (auto it = hands.find(idKey); it != hands.end()) hand = &it->second;
    }
    decided = mapper::transactionCategory(ruleSet, *hand, row.description, row.date, std::string(row.category));
    return decided;
  };
  for (const auto& name : entities) {
    // Each entity has its own store. A failure ends the pass with the earlier entities already
    // processed, and the message names the one that failed.
    try {
      const auto counts = account::TransactionStore::open(account::TransactionStore::fileIn(accountDir, name))
                              .recategorizeDebits(decide);
      result.checked += counts.checked;
      result.updated += counts.updated;
    } catch (const std::exception& e) {
      throw wrapError("apply rules to " + quotedText(name), e);
    }
  }
  return result;
}

// Gathers debits first, then expenses, without sorting. Both date bounds are inclusive, and an
// empty one leaves that side open.
std::vector<mapper::ReviewItem> App::collectReviewItems(const std::string& profile, const std::string& source,
                                                        const std::string& from, const std::string& to) {
  // After trimming, a bound made only of blanks counts as no bound.
  const std::string low = trimSpace(from);
  const std::string high = trimSpace(to);
  const auto accountDir = accountDirFor(profile);
  std::vector<std::string> entities;
  // Expenses refer to an account or card by id, while transactions are stored under its name. This
  // map lets both show a name.
  std::unordered_map<std::string, std::string> accountNames;
  for (const auto& a : account::BankAccountStore::open(account::BankAccountStore::fileIn(accountDir)).list()) {
    entities.push_back(a.name);
    accountNames[a.id] = a.name;
  }
  for (const auto& c : account::CreditCardStore::open(account::CreditCardStore::fileIn(accountDir)).list()) {
    entities.push_back(c.name);
    accountNames[c.id] = c.name;
  }

  std::vector<mapper::ReviewItem> items;
  if (source.empty() || source == mapper::kTransactionSource) {
    for (const auto& name : entities) {
      std::vector<account::Transaction> transactions;
      try {
        transactions = account::TransactionStore::open(account::TransactionStore::fileIn(accountDir, name)).list();
      } catch (const std::exception& e) {
        throw wrapError("list transactions of " + quotedText(name), e);
      }
      for (auto& t : transactions) {
        if (t.type != "debit") continue;
        // Dates are compared as text, which gives calendar order for a fixed-width, year-first
        // form: with a lower bound of 2024-03-01, 2024-02-28 is skipped because "2" sorts before
        // "3" in the month. An empty date is skipped whenever a lower bound is set.
        if ((!low.empty() && t.date < low) || (!high.empty() && t.date > high)) continue;
        // The type and date tests must stay above this line, because it starts moving the strings
        // out of `t`.
        auto item = reviewItem(mapper::kTransactionSource, std::move(t.id), std::move(t.date), std::move(t.description),
                               t.amount);
        item.account = name;
        item.party = std::move(t.receiver);
        item.category = std::move(t.category);
        items.push_back(std::move(item));
      }
    }
  }
  if (source.empty() || source == mapper::kExpenseSource) {
    for (auto& e : openExpenseStore(profile).listExpenses(low, high)) {
      auto item =
          reviewItem(mapper::kExpenseSource, std::move(e.id), std::move(e.date), std::move(e.description), e.amount);
      auto named = accountNames.find(e.accountId);
      // An id that matches no current account or card is shown as it is, so the expense still
      // appears.
      item.account = named == accountNames.end() ? e.accountId : named->second;
      item.paymentType = std::move(e.type);
      item.category = std::move(e.category);
      item.groups = std::move(e.groups);
      items.push_back(std::move(item));
    }
  }
  return items;
}

mapper::Review App::ListMapperReview(std::string profile, std::string source, std::string from, std::string to) {
  if (!source.empty() && !isItemSource(source)) throw Error("invalid mapper source " + quotedText(source));
  std::vector<mapper::Rule> rules;
  mapper::HandCategoriesBySource hands;
  {
    auto store = mapper::MapperStore::open(mapper::MapperStore::fileIn(dbDirFor(profile)));
    rules = store.listRules();
    hands[mapper::kTransactionSource] = store.handCategories(mapper::kTransactionSource);
    hands[mapper::kExpenseSource] = store.handCategories(mapper::kExpenseSource);
  }
  auto items = collectReviewItems(profile, source, from, to);
  // Newest first. The stable sort keeps items of one date in the order gathered, so a debit of
  // 2024-05-02 stays ahead of an expense of that day. Both result lists inherit this order.
  std::stable_sort(items.begin(), items.end(),
                   [](const mapper::ReviewItem& a, const mapper::ReviewItem& b) { return a.date > b.date; });

  const mapper::RuleSet ruleSet(std::move(rules));
  mapper::Review review;
  for (auto& item : items) {
    // Both sources were filled in above, even when only one was asked for, so this finds an
    // existing key and inserts nothing.
    const auto& bySource = hands[item.source];
    auto hand = bySource.find(item.id);
    // The lookup by source and id has to come first, because `item` is moved away here. The
    // `mapped` flag of the result then picks the list.
    auto reviewed = mapper::newReviewItem(ruleSet, hand == bySource.end() ? kNoHand : hand->second, std::move(item));
    (reviewed.mapped ? review.mapped : review.toReview).push_back(std::move(reviewed));
  }
  return review;
}

}  // namespace coffrely
