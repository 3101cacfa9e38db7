// The expense store's groups, and the category activity and monthly budgets.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/values.h"
#include "base/categories.h"
#include "expense/store.h"
#include "expense/store_errors.h"

namespace coffrely::expense {

namespace {

// The LEFT JOINs keep a group that has no expenses: its date becomes '' and COUNT(e.id), which
// skips NULL, gives 0. Each query that uses this text has to add GROUP BY g.id, or the aggregates
// would fold the groups into a single row. readGroup reads these columns by position.
constexpr const char* kGroupSelect =
    "SELECT g.id, g.name, g.created_at, COALESCE(MAX(e.date), ''), COUNT(e.id) FROM expense_group g "
    "LEFT JOIN expense_group_member m ON m.group_id = g.id LEFT JOIN expense e ON e.id = m.expense_id";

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

}  // namespace

// ---- groups ----

std::vector<Group> ExpenseStore::listGroups() {
  return wrapping("list expense groups", [&] {
    // ORDER BY 4 means the fourth selected column, the latest expense date. Groups with the most
    // recent expense come first, and empty groups come last because '' sorts below any date.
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
    // Without GROUP BY the aggregate query would yield a row even when no name matched, and
    // executeStep could not tell a missing group from a found one. NOCASE lets "goa trip" find
    // "Goa Trip". The block ends the query before createGroup writes.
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
      CategoryActivity a{q.getColumn(0).getString(), db::readOptionalText(q.getColumn(1)), q.getColumn(2).getInt64()};
      found[a.category] = a;
    }
  });
  std::vector<CategoryActivity> out;
  for (auto key : kCategoryKeys) {
    // Known categories come out in the order of kCategoryKeys, with an empty date and 0 when they
    // have no expenses. Each match is erased, so what stays in the map is the stored categories
    // outside that list, which follow at the end.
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
  // Starting from 0 gives a known category an entry even when it has no stored budget.
  for (auto key : kCategoryKeys) out[std::string(key)] = 0;
  wrapping("list category budgets", [&] {
    SQLite::Statement q(*db_, "SELECT category, monthly_amount FROM category_budget");
    while (q.executeStep()) out[q.getColumn(0).getString()] = q.getColumn(1).getDouble();
  });
  return out;
}

void ExpenseStore::setCategoryBudget(const std::string& category, double monthlyAmount) {
  if (!isCategoryKey(category)) throw unknownCategory(category);
  // NaN needs the isfinite test, since NaN < 0 is false. Zero is accepted.
  if (!std::isfinite(monthlyAmount) || monthlyAmount < 0) throw Error("monthly budget must be zero or more");
  wrapping("set category budget", [&] {
    // Setting 500 and then 800 for one category leaves one row holding 800.
    db::execute(*db_,
                "INSERT INTO category_budget (category, monthly_amount) VALUES (?, ?) "
                "ON CONFLICT(category) DO UPDATE SET monthly_amount = excluded.monthly_amount",
                category, monthlyAmount);
  });
}

}  // namespace coffrely::expense
