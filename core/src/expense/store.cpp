#include "expense/store.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/error.h"
#include "base/ids.h"
#include "base/money.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "expense/categories.h"

namespace coffrely::expense {
namespace fs = std::filesystem;

namespace {

const db::StoreSpec kExpenseSpec{
    .migratePrefix = "migrate expense db",
    .extraPragmas = {"foreign_keys(1)"},
    .steps = {db::execStep(
        "CREATE TABLE IF NOT EXISTS expense ("
        " id TEXT PRIMARY KEY NOT NULL,"
        " date TEXT NOT NULL,"
        " description TEXT NOT NULL,"
        " category TEXT NOT NULL DEFAULT 'misc',"
        " account_id TEXT NOT NULL,"
        " payment_type TEXT NOT NULL,"
        " amount REAL NOT NULL,"
        " recurring INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX IF NOT EXISTS idx_expense_date ON expense(date);"
        "CREATE INDEX IF NOT EXISTS idx_expense_category ON expense(category, date);"
        "CREATE TABLE IF NOT EXISTS expense_group ("
        " id TEXT PRIMARY KEY NOT NULL,"
        " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " created_at TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS expense_group_member ("
        " expense_id TEXT NOT NULL REFERENCES expense(id) ON DELETE CASCADE,"
        " group_id TEXT NOT NULL REFERENCES expense_group(id) ON DELETE CASCADE,"
        " position INTEGER NOT NULL,"
        " PRIMARY KEY (expense_id, group_id));"
        "CREATE INDEX IF NOT EXISTS idx_expense_group_member_group ON expense_group_member(group_id);"
        "CREATE TABLE IF NOT EXISTS category_budget ("
        " category TEXT PRIMARY KEY NOT NULL,"
        " monthly_amount REAL NOT NULL DEFAULT 0);")},
};

constexpr const char* kExpenseColumns =
    "e.id, e.date, e.description, e.category, e.account_id, e.payment_type, e.amount, e.recurring";
constexpr const char* kGroupSelect =
    "SELECT g.id, g.name, g.created_at, COALESCE(MAX(e.date), ''), COUNT(e.id) FROM expense_group g "
    "LEFT JOIN expense_group_member m ON m.group_id = g.id LEFT JOIN expense e ON e.id = m.expense_id";

const Error kExpenseNotFound("expense not found");
const Error kGroupNotFound("expense group not found");

Error unknownCategory(const std::string& value) {
  return Error("unknown expense category: " + quotedText(value));
}

Expense readExpense(SQLite::Statement& q) {
  return wrapping("scan expense", [&] {
    Expense e;
    e.id = q.getColumn(0).getString();
    e.date = q.getColumn(1).getString();
    e.description = q.getColumn(2).getString();
    e.category = q.getColumn(3).getString();
    e.accountId = q.getColumn(4).getString();
    e.type = q.getColumn(5).getString();
    e.amount = q.getColumn(6).getDouble();
    e.recurring = q.getColumn(7).getInt64() != 0;
    return e;
  });
}

Group readGroup(SQLite::Statement& q) {
  return wrapping("scan expense group", [&] {
    Group g;
    g.id = q.getColumn(0).getString();
    g.name = q.getColumn(1).getString();
    g.createdAt = q.getColumn(2).getString();
    g.lastUpdated = db::readOptionalText(q.getColumn(3));
    g.expenseCount = q.getColumn(4).getInt64();
    return g;
  });
}

// A cheap filter over the date and amount of a key; full keys decide.
std::uint64_t dateAmountHash(std::string_view date, std::int64_t cents) {
  std::uint64_t h = std::hash<std::string_view>{}(date);
  return h ^ (static_cast<std::uint64_t>(cents) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

}  // namespace

std::vector<std::string> dedupeIds(const std::vector<std::string>& ids) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const auto& raw : ids) {
    std::string id = trimSpace(raw);
    if (id.empty() || !seen.insert(id).second) continue;
    out.push_back(std::move(id));
  }
  return out;
}

std::string expenseDuplicateKey(const std::string& date, const std::string& description, double amount) {
  std::string key = date;
  key += '\0';
  key += lowerCase(trimSpace(description));
  key += '\0';
  key += std::to_string(wholePaise(amount));
  return key;
}

db::StoreFile ExpenseStore::fileIn(const fs::path& dbDir) { return db::StoreFile(dbDir / "expense.db"); }

ExpenseStore ExpenseStore::open(const db::StoreFile& file) {
  return ExpenseStore(db::openStore(file.path(), kExpenseSpec));
}

// ---- validation ----

void ExpenseStore::normalize(Expense& e) const {
  e.date = trimSpace(e.date);
  if (!isCalendarDate(e.date)) throw Error("date " + quotedText(e.date) + " must be a valid YYYY-MM-DD date");

  e.description = trimSpace(e.description);
  if (e.description.empty()) throw Error("description (paid for) is required");

  e.category = trimSpace(e.category);
  if (e.category.empty()) e.category = kDefaultCategory;
  if (!isCategoryKey(e.category)) throw unknownCategory(e.category);

  if (!std::isfinite(e.amount) || !(e.amount > 0)) throw Error("amount must be greater than zero");

  e.accountId = trimSpace(e.accountId);
  if (e.accountId.empty()) throw Error("account is required (an account id or \"cash\")");
  std::vector<std::string_view> allowed;
  bool cashAccount = false;
  if (equalsIgnoringCase(e.accountId, kCashAccount)) {
    e.accountId = kCashAccount;
    cashAccount = true;
    allowed = allowedPaymentTypes(kCashKind);
  } else if (lookup_) {
    std::string kind;
    try {
      kind = lookup_(e.accountId);
    } catch (const std::exception& failure) {
      throw Error("unknown account " + quotedText(e.accountId) + ": " + failure.what());
    }
    allowed = allowedPaymentTypes(kind);
    if (allowed.empty()) {
      throw Error("unknown account " + quotedText(e.accountId) + ": unsupported kind " + quotedText(kind));
    }
  } else {
    allowed = allowedPaymentTypes(kBankKind);
  }

  if (e.type.empty()) e.type = allowed.front();
  if (!isPaymentType(e.type)) throw Error("invalid payment type " + quotedText(e.type));
  if (std::find(allowed.begin(), allowed.end(), e.type) != allowed.end()) return;
  if (cashAccount) throw Error("a cash expense must use the cash payment type");
  if (e.type == "cash") throw Error("the cash payment type is only for the cash account");
  if (e.type == "cheque") throw Error("cheque is only allowed for bank accounts");
  throw Error("payment type " + quotedText(e.type) + " is not allowed for this account");
}

// ---- single expenses ----

bool ExpenseStore::expenseExists(const std::string& id) {
  return db::hasRow(*db_, "SELECT 1 FROM expense WHERE id = ?", id);
}

bool ExpenseStore::groupExists(const std::string& id) {
  return db::hasRow(*db_, "SELECT 1 FROM expense_group WHERE id = ?", id);
}

Expense ExpenseStore::getExpense(const std::string& id) {
  Expense e;
  {
    SQLite::Statement q(*db_, std::string("SELECT ") + kExpenseColumns + " FROM expense e WHERE e.id = ?");
    q.bind(1, id);
    bool found = wrapping("scan expense", [&] { return q.executeStep(); });
    if (!found) throw kExpenseNotFound;
    e = readExpense(q);
  }
  wrapping("list expense groups", [&] {
    SQLite::Statement q(*db_,
                        "SELECT g.id, g.name FROM expense_group_member m JOIN expense_group g ON g.id = m.group_id "
                        "WHERE m.expense_id = ? ORDER BY m.position");
    q.bind(1, id);
    while (q.executeStep()) {
      e.groupIds.push_back(q.getColumn(0).getString());
      e.groups.push_back(q.getColumn(1).getString());
    }
  });
  return e;
}

void ExpenseStore::insertExpense(const Expense& e) {
  wrapping("insert expense", [&] {
    db::execute(*db_,
                "INSERT INTO expense (id, date, description, category, account_id, payment_type, amount, "
                "recurring) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                e.id, e.date, e.description, e.category, e.accountId, e.type, e.amount, e.recurring ? 1 : 0);
  });
}

void ExpenseStore::setMembers(const std::string& expenseId, const std::vector<std::string>& groupIds) {
  db::execute(*db_, "DELETE FROM expense_group_member WHERE expense_id = ?", expenseId);
  SQLite::Statement insert(*db_,
                           "INSERT INTO expense_group_member (expense_id, group_id, position) VALUES (?, ?, ?)");
  int position = 0;
  for (const auto& groupId : groupIds) {
    if (!groupExists(groupId)) throw Error(std::string(kGroupNotFound.what()) + ": " + groupId);
    wrapping("add expense to group", [&] {
      insert.reset();
      insert.bind(1, expenseId);
      insert.bind(2, groupId);
      insert.bind(3, position++);
      insert.exec();
    });
  }
}

Expense ExpenseStore::createExpense(Expense e) {
  normalize(e);
  e.id = newId();
  const auto groupIds = dedupeIds(e.groupIds);
  db::WriteTransaction tx(*db_);
  insertExpense(e);
  setMembers(e.id, groupIds);
  tx.commit();
  return getExpense(e.id);
}

Expense ExpenseStore::updateExpense(Expense e) {
  normalize(e);
  const auto groupIds = dedupeIds(e.groupIds);
  db::WriteTransaction tx(*db_);
  db::changeOne(*db_, "update expense", kExpenseNotFound.what(),
                "UPDATE expense SET date = ?, description = ?, category = ?, account_id = ?, "
                "payment_type = ?, amount = ?, recurring = ? WHERE id = ?",
                e.date, e.description, e.category, e.accountId, e.type, e.amount, e.recurring ? 1 : 0, e.id);
  setMembers(e.id, groupIds);
  tx.commit();
  return getExpense(e.id);
}

void ExpenseStore::deleteExpense(const std::string& id) {
  db::WriteTransaction tx(*db_);
  int changed = wrapping("delete expense", [&] {
    db::execute(*db_, "DELETE FROM expense_group_member WHERE expense_id = ?", id);
    return db::execute(*db_, "DELETE FROM expense WHERE id = ?", id);
  });
  if (changed == 0) throw kExpenseNotFound;
  tx.commit();
}

// ---- lists ----

std::vector<Expense> ExpenseStore::listExpenses(const std::string& from, const std::string& to) {
  const std::string low = trimSpace(from);
  const std::string high = trimSpace(to);
  std::string filter;
  std::vector<const std::string*> bounds;
  if (!low.empty()) {
    filter = "e.date >= ?";
    bounds.push_back(&low);
  }
  if (!high.empty()) {
    filter += filter.empty() ? "e.date <= ?" : " AND e.date <= ?";
    bounds.push_back(&high);
  }
  if (!filter.empty()) filter = " WHERE " + filter;
  auto bindBounds = [&](SQLite::Statement& q) {
    for (std::size_t i = 0; i < bounds.size(); ++i) q.bind(static_cast<int>(i + 1), *bounds[i]);
  };

  std::vector<Expense> out;
  wrapping("list expenses", [&] {
    SQLite::Statement q(*db_, std::string("SELECT ") + kExpenseColumns + " FROM expense e" + filter +
                                  " ORDER BY e.date DESC, e.rowid DESC");
    bindBounds(q);
    while (q.executeStep()) out.push_back(readExpense(q));
  });
  if (out.empty()) return out;
  // Ids sorted once and searched by halving: tens of thousands of expenses made a hash map of
  // copied ids, and a copied id per member row, cost more than the rows.
  std::vector<std::pair<std::string_view, std::size_t>> byId;
  byId.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) byId.emplace_back(out[i].id, i);
  std::sort(byId.begin(), byId.end());  // equal ids: the first listed comes first and is kept
  wrapping("list expense groups", [&] {
    SQLite::Statement q(*db_,
                        "SELECT m.expense_id, g.id, g.name FROM expense_group_member m "
                        "JOIN expense_group g ON g.id = m.group_id JOIN expense e ON e.id = m.expense_id" +
                            filter + " ORDER BY m.expense_id, m.position");
    bindBounds(q);
    while (q.executeStep()) {
      const SQLite::Column column = q.getColumn(0);
      const char* text = column.getText();
      const std::string_view id(text, static_cast<std::size_t>(column.getBytes()));
      auto it = std::lower_bound(byId.begin(), byId.end(), id,
                                 [](const auto& entry, std::string_view key) { return entry.first < key; });
      if (it == byId.end() || it->first != id) continue;
      out[it->second].groupIds.push_back(q.getColumn(1).getString());
      out[it->second].groups.push_back(q.getColumn(2).getString());
    }
  });
  return out;
}

// ---- bulk creation ----

BulkResult ExpenseStore::bulkCreateExpenses(std::vector<Expense> records, const ExpenseTransform& transform) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    wrapping("entry " + std::to_string(i + 1), [&] {
      if (transform) transform(records[i]);
      normalize(records[i]);
    });
  }
  BulkResult result;
  if (records.empty()) return result;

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
    if (!keys.insert(expenseDuplicateKey(e.date, e.description, e.amount)).second) {
      ++result.skipped;
      continue;
    }
    wrapping("entry " + std::to_string(i + 1), [&] {
      std::vector<std::string> ids = e.groupIds;
      for (const auto& raw : e.groups) {
        std::string name = trimSpace(raw);
        if (name.empty()) continue;
        std::string cacheKey = lowerCase(name);
        auto cached = groupIdByName.find(cacheKey);
        if (cached == groupIdByName.end()) {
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
    q.reset();
    q.bind(1, key);
    q.bind(2, id);
    if (q.exec() == 0) throw Error(std::string(kExpenseNotFound.what()) + ": " + id);
  }
  tx.commit();
}

void ExpenseStore::appendToGroup(const std::string& expenseId, const std::string& groupId) {
  if (!groupExists(groupId)) throw Error(std::string(kGroupNotFound.what()) + ": " + groupId);
  if (!expenseExists(expenseId)) throw Error(std::string(kExpenseNotFound.what()) + ": " + expenseId);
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
    q.exec();
  }
  tx.commit();
}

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

// ---- groups ----

std::vector<Group> ExpenseStore::listGroups() {
  return wrapping("list expense groups", [&] {
    return db::readRows(*db_, readGroup,
                        std::string(kGroupSelect) + " GROUP BY g.id ORDER BY 4 DESC, g.name COLLATE NOCASE");
  });
}

Group ExpenseStore::createGroup(const std::string& rawName) {
  const std::string name = trimSpace(rawName);
  if (name.empty()) throw Error("group name is required");
  Group g{.id = newId(), .name = name, .createdAt = nowStamp()};
  db::wrappingTaken("create expense group", "expense group name already in use", [&] {
    db::execute(*db_, "INSERT INTO expense_group (id, name, created_at) VALUES (?, ?, ?)", g.id, g.name, g.createdAt);
  });
  return g;
}

Group ExpenseStore::ensureGroup(const std::string& rawName) {
  const std::string name = trimSpace(rawName);
  {
    SQLite::Statement q(*db_, std::string(kGroupSelect) + " WHERE g.name = ? COLLATE NOCASE GROUP BY g.id");
    q.bind(1, name);
    if (q.executeStep()) return readGroup(q);
  }
  return createGroup(name);
}

// ---- activity and budgets ----

std::vector<CategoryActivity> ExpenseStore::listCategoryActivity() {
  std::map<std::string, CategoryActivity> found;
  wrapping("list category activity", [&] {
    SQLite::Statement q(*db_, "SELECT category, MAX(date), COUNT(*) FROM expense GROUP BY category");
    while (q.executeStep()) {
      CategoryActivity a{q.getColumn(0).getString(), db::readOptionalText(q.getColumn(1)),
                         q.getColumn(2).getInt64()};
      found[a.category] = a;
    }
  });
  std::vector<CategoryActivity> out;
  for (auto key : kCategoryKeys) {
    auto it = found.find(std::string(key));
    if (it == found.end()) {
      out.push_back({std::string(key), "", 0});
    } else {
      out.push_back(it->second);
      found.erase(it);
    }
  }
  for (auto& [key, activity] : found) out.push_back(activity);  // the map keeps byte order
  return out;
}

std::map<std::string, double> ExpenseStore::categoryBudgets() {
  std::map<std::string, double> out;
  for (auto key : kCategoryKeys) out[std::string(key)] = 0;
  wrapping("list category budgets", [&] {
    SQLite::Statement q(*db_, "SELECT category, monthly_amount FROM category_budget");
    while (q.executeStep()) out[q.getColumn(0).getString()] = q.getColumn(1).getDouble();
  });
  return out;
}

void ExpenseStore::setCategoryBudget(const std::string& category, double monthlyAmount) {
  if (!isCategoryKey(category)) throw unknownCategory(category);
  if (!std::isfinite(monthlyAmount) || monthlyAmount < 0) throw Error("monthly budget must be zero or more");
  wrapping("set category budget", [&] {
    db::execute(*db_,
                "INSERT INTO category_budget (category, monthly_amount) VALUES (?, ?) "
                "ON CONFLICT(category) DO UPDATE SET monthly_amount = excluded.monthly_amount",
                category, monthlyAmount);
  });
}

}  // namespace coffrely::expense
