// expense.db: the schema, opening, validation, and single expenses with their lists. The writes
// over many records are in store_many.cpp, the groups and budgets in store_groups.cpp.
#include "expense/store.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "base/categories.h"
#include "expense/store_errors.h"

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

// readExpense takes these by position, so the two must change together; the prefix obliges a query
// that uses them to alias the expense table as e.
constexpr const char* kExpenseColumns =
    "e.id, e.date, e.description, e.category, e.account_id, e.payment_type, e.amount, e.recurring";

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

}  // namespace

// The set holds ids after trimming, so {" a", "b", "", "a"} gives {"a", "b"}. setMembers depends
// on this: a repeated group would violate the member table's primary key.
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

db::StoreFile ExpenseStore::fileIn(const fs::path& dbDir) { return db::StoreFile(dbDir / "expense.db"); }

ExpenseStore ExpenseStore::open(const db::StoreFile& file) {
  return ExpenseStore(db::openStore(file.path(), kExpenseSpec));
}

// ---- validation ----

void ExpenseStore::normalize(Expense& e) const {
  // Fields are rewritten as the checks proceed, so a record that fails partway is left partly
  // normalized.
  e.date = trimSpace(e.date);
  if (!isCalendarDate(e.date)) throw Error("date " + quotedText(e.date) + " must be a valid YYYY-MM-DD date");

  e.description = trimSpace(e.description);
  if (e.description.empty()) throw Error("description (paid for) is required");

  e.category = trimSpace(e.category);
  if (e.category.empty()) e.category = kDefaultCategory;
  if (!isCategoryKey(e.category)) throw unknownCategory(e.category);

  // Infinity would pass the comparison with zero, hence the isfinite test.
  if (!std::isfinite(e.amount) || !(e.amount > 0)) throw Error("amount must be greater than zero");

  e.accountId = trimSpace(e.accountId);
  if (e.accountId.empty()) throw Error("account is required (an account id or \"cash\")");
  std::vector<std::string_view> allowed;
  bool cashAccount = false;
  // "Cash" or "CASH" is stored in the one spelling of kCashAccount, and the lookup is not asked
  // about it.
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
    // An empty list means a kind that allowedPaymentTypes does not know; throwing here also keeps
    // allowed.front() below valid.
    if (allowed.empty()) {
      throw Error("unknown account " + quotedText(e.accountId) + ": unsupported kind " + quotedText(kind));
    }
  } else {
    allowed = allowedPaymentTypes(kBankKind);
  }

  // A missing type becomes the account's first allowed one: upi for a bank, card for a credit
  // card, cash for the cash account.
  if (e.type.empty()) e.type = allowed.front();
  // A word that is no payment type at all is refused first, so the messages below speak only of
  // known types on the wrong account: upi on cash, cash on a bank, cheque on a credit card.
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

// Reads the expense row, then its groups by position, filling groupIds and groups side by side so
// that the same index means the same group in both. "Not found" is thrown outside wrapping and so
// keeps its own message.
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

// Replaces the whole group list by deleting it and inserting anew. It opens no transaction, so the
// caller must hold one: an unknown group throws after the delete, and only a rollback brings the
// old memberships back.
void ExpenseStore::setMembers(const std::string& expenseId, const std::vector<std::string>& groupIds) {
  db::execute(*db_, "DELETE FROM expense_group_member WHERE expense_id = ?", expenseId);
  SQLite::Statement insert(*db_, "INSERT INTO expense_group_member (expense_id, group_id, position) VALUES (?, ?, ?)");
  int position = 0;
  for (const auto& groupId : groupIds) {
    // Checked before the insert so the message names the missing group, where the foreign key
    // would report only a failed constraint.
    if (!groupExists(groupId)) throw Error(std::string(kGroupNotFound.what()) + ": " + groupId);
    wrapping("add expense to group", [&] {
      // A statement that has been stepped must be reset before SQLite accepts new bindings.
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
  // Overwrites any id that came with the record.
  e.id = newId();
  const auto groupIds = dedupeIds(e.groupIds);
  db::WriteTransaction tx(*db_);
  // The expense goes in before its memberships, whose expense_id refers to it.
  insertExpense(e);
  setMembers(e.id, groupIds);
  tx.commit();
  // Read back so the result carries the stored group names rather than whatever the caller sent in
  // groups.
  return getExpense(e.id);
}

Expense ExpenseStore::updateExpense(Expense e) {
  normalize(e);
  const auto groupIds = dedupeIds(e.groupIds);
  db::WriteTransaction tx(*db_);
  // SQLite counts matched rows even when the values stay the same, so zero changes means the id
  // does not exist; the throw then rolls back before the memberships are touched.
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
  // The count comes from the second DELETE alone, so an expense without groups still counts as
  // found.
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
  // Points at low and high in the order their placeholders appear; both queries below share the
  // filter and these bounds. With only an upper bound the filter is " WHERE e.date <= ?" and high
  // is parameter 1.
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
    // Stored dates are YYYY-MM-DD text, so text order is date order; within one day the higher
    // rowid comes first.
    SQLite::Statement q(*db_, std::string("SELECT ") + kExpenseColumns + " FROM expense e" + filter +
                                  " ORDER BY e.date DESC, e.rowid DESC");
    bindBounds(q);
    while (q.executeStep()) out.push_back(readExpense(q));
  });
  if (out.empty()) return out;
  // Ids sorted once and searched by halving: tens of thousands of expenses made a hash map of
  // copied ids, and a copied id per member row, cost more than the rows.
  std::vector<std::pair<std::string_view, std::size_t>> byId;
  // The keys are views into the ids held by out, so out must not grow or be reordered from here
  // on.
  byId.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) byId.emplace_back(out[i].id, i);
  std::sort(byId.begin(), byId.end());  // equal ids: the first listed comes first and is kept
  // One query fetches the memberships of the whole date range, instead of one query per expense.
  wrapping("list expense groups", [&] {
    SQLite::Statement q(*db_,
                        "SELECT m.expense_id, g.id, g.name FROM expense_group_member m "
                        "JOIN expense_group g ON g.id = m.group_id JOIN expense e ON e.id = m.expense_id" +
                            filter + " ORDER BY m.expense_id, m.position");
    bindBounds(q);
    while (q.executeStep()) {
      const SQLite::Column column = q.getColumn(0);
      const char* text = column.getText();
      // Views SQLite's own buffer, which stays valid until the next step and so outlasts the
      // search.
      const std::string_view id(text, static_cast<std::size_t>(column.getBytes()));
      auto it = std::lower_bound(byId.begin(), byId.end(), id,
                                 [](const auto& entry, std::string_view key) { return entry.first < key; });
      // The two queries share no transaction, so another connection may have added an expense
      // since the first one ran; its member rows are passed over.
      if (it == byId.end() || it->first != id) continue;
      out[it->second].groupIds.push_back(q.getColumn(1).getString());
      out[it->second].groups.push_back(q.getColumn(2).getString());
    }
  });
  return out;
}

}  // namespace coffrely::expense
