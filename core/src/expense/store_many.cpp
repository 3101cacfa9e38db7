// The expense store's writes over many records: a bulk import with duplicates skipped, and the
// category and group changes of a selection.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/error.h"
#include "base/ids.h"
#include "base/money.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "base/categories.h"
#include "expense/store.h"
#include "expense/store_errors.h"

namespace coffrely::expense {

namespace {

// A cheap filter over the date and amount of a key; full keys decide.
std::uint64_t dateAmountHash(std::string_view date, std::int64_t cents) {
  // Equal dates and amounts give equal hashes, so the filter misses no duplicate; a collision
  // between different pairs only costs building one more full key. The cast makes the
  // multiplication unsigned, where overflow wraps, so negative amounts are well defined too.
  std::uint64_t h = std::hash<std::string_view>{}(date);
  return h ^ (static_cast<std::uint64_t>(cents) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

}  // namespace

// Stored and incoming expenses are both keyed here, so a change to the key shifts both sides
// together. " Tea " and "tea" on one date with one amount give the same key. The '\0' between the
// parts keeps a description from running into the date or the amount.
std::string expenseDuplicateKey(const std::string& date, const std::string& description, double amount) {
  std::string key = date;
  key += '\0';
  key += lowerCase(trimSpace(description));
  key += '\0';
  key += std::to_string(wholePaise(amount));
  return key;
}

// ---- bulk creation ----

BulkResult ExpenseStore::bulkCreateExpenses(std::vector<Expense> records, const ExpenseTransform& transform) {
  // Each record is transformed and then normalized before the transaction opens, so a bad one
  // stops the import with nothing written. The error counts from 1: the record at index 0 is
  // "entry 1".
  for (std::size_t i = 0; i < records.size(); ++i) {
    wrapping("entry " + std::to_string(i + 1), [&] {
      if (transform) transform(records[i]);
      normalize(records[i]);
    });
  }
  BulkResult result;
  if (records.empty()) return result;

  // The bounds are compared as text, as the query below does, and both ends are included. front()
  // is valid because an empty batch has already returned.
  std::string earliest = records.front().date;
  std::string latest = earliest;
  // Only stored expenses that share a date and an amount with an incoming one can be
  // duplicates, so only theirs are kept as full keys.
  std::unordered_set<std::uint64_t> incoming;
  for (const auto& e : records) {
    earliest = std::min(earliest, e.date);
    latest = std::max(latest, e.date);
    incoming.insert(dateAmountHash(e.date, wholePaise(e.amount)));
  }

  // Opened before the stored expenses are read, so the search for duplicates and the inserts share
  // one transaction.
  db::WriteTransaction tx(*db_);
  std::unordered_set<std::string> keys;
  wrapping("list expenses", [&] {
    SQLite::Statement q(*db_, "SELECT date, description, amount FROM expense WHERE date >= ? AND date <= ?");
    q.bind(1, earliest);
    q.bind(2, latest);
    while (q.executeStep()) {
      const std::string date = q.getColumn(0).getString();
      const double amount = q.getColumn(2).getDouble();
      if (!incoming.count(dateAmountHash(date, wholePaise(amount)))) continue;
      keys.insert(expenseDuplicateKey(date, q.getColumn(1).getString(), amount));
    }
  });

  std::unordered_map<std::string, std::string> groupIdByName;  // lower-cased name, for this batch
  for (std::size_t i = 0; i < records.size(); ++i) {
    Expense& e = records[i];
    // insert reports false for a key already there, whether from a stored expense or from an
    // earlier record of this batch. Three identical records with no stored match give created 1
    // and skipped 2. Skipping here also means a duplicate creates no groups.
    if (!keys.insert(expenseDuplicateKey(e.date, e.description, e.amount)).second) {
      ++result.skipped;
      continue;
    }
    wrapping("entry " + std::to_string(i + 1), [&] {
      // Ids come first, then the groups given by name. The joined list goes through dedupeIds
      // because one group may be given both ways.
      std::vector<std::string> ids = e.groupIds;
      for (const auto& raw : e.groups) {
        std::string name = trimSpace(raw);
        if (name.empty()) continue;
        std::string cacheKey = lowerCase(name);
        auto cached = groupIdByName.find(cacheKey);
        if (cached == groupIdByName.end()) {
          // ensureGroup makes a missing group inside this transaction, so an import that fails
          // later does not leave it behind. The cache saves a query for each repeat of the name.
          cached = groupIdByName.emplace(std::move(cacheKey), ensureGroup(name).id).first;
        }
        ids.push_back(cached->second);
      }
      e.id = newId();
      insertExpense(e);
      setMembers(e.id, dedupeIds(ids));
    });
    ++result.created;
  }
  tx.commit();
  return result;
}

// ---- categories and groups of many expenses ----

void ExpenseStore::setExpenseCategory(const std::vector<std::string>& ids, const std::string& category) {
  std::string key = trimSpace(category);
  if (key.empty()) key = kDefaultCategory;
  if (!isCategoryKey(key)) throw unknownCategory(key);
  const auto cleaned = dedupeIds(ids);
  db::WriteTransaction tx(*db_);
  SQLite::Statement q(*db_, "UPDATE expense SET category = ? WHERE id = ?");
  for (const auto& id : cleaned) {
    // SQLite refuses new bindings on a statement that has run and has not been reset.
    q.reset();
    q.bind(1, key);
    q.bind(2, id);
    // exec returns the number of changed rows, so 0 means the id is unknown. Throwing here skips
    // the commit, and the expenses changed earlier in the loop keep their old category.
    if (q.exec() == 0) throw Error(std::string(kExpenseNotFound.what()) + ": " + id);
  }
  tx.commit();
}

void ExpenseStore::appendToGroup(const std::string& expenseId, const std::string& groupId) {
  if (!groupExists(groupId)) throw Error(std::string(kGroupNotFound.what()) + ": " + groupId);
  if (!expenseExists(expenseId)) throw Error(std::string(kExpenseNotFound.what()) + ": " + expenseId);
  // The position counts within the expense's own groups. With none yet, MAX is NULL and COALESCE
  // gives -1 + 1 = 0; with positions 0 and 2 taken, the next is 3.
  wrapping("add expense to group", [&] {
    db::execute(*db_,
                "INSERT OR IGNORE INTO expense_group_member (expense_id, group_id, position) VALUES (?, ?, "
                "(SELECT COALESCE(MAX(position), -1) + 1 FROM expense_group_member WHERE expense_id = ?))",
                expenseId, groupId, expenseId);
  });
}

void ExpenseStore::addExpensesToGroup(const std::vector<std::string>& ids, const std::string& groupId) {
  const auto cleaned = dedupeIds(ids);
  db::WriteTransaction tx(*db_);
  // appendToGroup checks the group too, but with an empty selection the loop never calls it, and
  // an unknown group would go unnoticed.
  if (!groupExists(groupId)) throw Error(std::string(kGroupNotFound.what()) + ": " + groupId);
  for (const auto& id : cleaned) appendToGroup(id, groupId);
  tx.commit();
}

void ExpenseStore::removeExpensesFromGroup(const std::vector<std::string>& ids, const std::string& groupId) {
  const auto cleaned = dedupeIds(ids);
  db::WriteTransaction tx(*db_);
  if (!groupExists(groupId)) throw Error(std::string(kGroupNotFound.what()) + ": " + groupId);
  SQLite::Statement q(*db_, "DELETE FROM expense_group_member WHERE expense_id = ? AND group_id = ?");
  for (const auto& id : cleaned) {
    q.reset();
    q.bind(1, id);
    q.bind(2, groupId);
    // The count of deleted rows is not looked at, so an expense that was not in the group is no
    // error.
    q.exec();
  }
  tx.commit();
}

// Commits even when writes throws, unlike the other transactions here, and then passes the failure
// on. If that commit fails as well, its error is dropped so that the caller sees the first one.
void ExpenseStore::runKeepingEarlierWrites(const std::function<void()>& writes) {
  db::WriteTransaction tx(*db_);
  try {
    writes();
  } catch (...) {
    // A failed statement undoes only itself, so what the earlier ones wrote is still there to keep.
    try {
      tx.commit();
    } catch (...) {
    }
    throw;
  }
  tx.commit();
}

}  // namespace coffrely::expense
