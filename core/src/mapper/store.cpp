/*
 * Keeps the mapping rules and the categories chosen by hand in one SQLite database, mapper.db.
 * Opening it applies the schema and yields the connection that the other methods share. Rules are
 * normalized before each insert or update and are rebuilt from their rows by scanRule, with tag
 * and group lists held as JSON text. Their order lives in the position column, which creating and
 * reordering rewrite. Changes made of several statements run in a write transaction that takes
 * effect only on commit.
 */
#include "mapper/store.h"

#include <unordered_set>

#include "base/calendar.h"
#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "base/categories.h"

namespace coffrely::mapper {
namespace fs = std::filesystem;

namespace {

// IF NOT EXISTS makes the step harmless on a file that already has the tables, but it also means
// that editing a column here leaves existing tables as they are. Position carries no unique
// constraint, so rows may share a value while they are being shifted or renumbered.
const db::StoreSpec kMapperSpec{
    .migratePrefix = "migrate mapper schema",
    .steps = {db::execStep("CREATE TABLE IF NOT EXISTS map_rule ("
                           " id TEXT PRIMARY KEY NOT NULL,"
                           " contains TEXT NOT NULL,"
                           " excludes TEXT NOT NULL,"
                           " from_date TEXT,"
                           " to_date TEXT,"
                           " category TEXT,"
                           " groups TEXT NOT NULL,"
                           " enabled INTEGER NOT NULL,"
                           " position INTEGER NOT NULL);"
                           "CREATE TABLE IF NOT EXISTS hand_mapping ("
                           " source TEXT NOT NULL,"
                           " item_id TEXT NOT NULL,"
                           " category TEXT NOT NULL,"
                           " PRIMARY KEY (source, item_id));")},
};

// The column order is a contract with scanRule, which reads by index from 0 to 8. Callers append
// their own WHERE or ORDER BY.
constexpr const char* kRuleSelect =
    "SELECT id, contains, excludes, from_date, to_date, category, groups, enabled, position FROM map_rule";

const Error kRuleNotFound("map rule not found");

std::string encodeList(const std::vector<std::string>& list) { return dumpJson(Json(list)); }

// Empty text gives an empty list without parsing. Parsing runs with exceptions off, so malformed
// text comes back as a discarded value and is turned into an Error here, inside the wrapper that
// names the column.
std::vector<std::string> decodeList(const std::string& text, const char* what) {
  if (text.empty()) return {};
  return wrapping(std::string("decode map rule ") + what, [&] {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw Error("invalid JSON");
    return readTextList(j);
  });
}

Rule scanRule(SQLite::Statement& q) {
  Rule r;
  wrapping("scan map rule", [&] {
    r.id = q.getColumn(0).getString();
    r.from = db::readOptionalText(q.getColumn(3));
    r.to = db::readOptionalText(q.getColumn(4));
    r.category = db::readOptionalText(q.getColumn(5));
    r.enabled = q.getColumn(7).getInt64() != 0;
    r.position = q.getColumn(8).getInt();
  });
  // The lists are decoded outside the block above because decodeList brings its own error context.
  r.contains = decodeList(db::readOptionalText(q.getColumn(1)), "contains");
  r.excludes = decodeList(db::readOptionalText(q.getColumn(2)), "excludes");
  r.groups = decodeList(db::readOptionalText(q.getColumn(6)), "groups");
  return r;
}

// The comparison is exact, with no trimming or case folding, so "Expense" is refused.
void checkSource(const std::string& source) {
  if (source != kTransactionSource && source != kExpenseSource) {
    throw Error("invalid hand mapping source " + quotedText(source));
  }
}

// Insert and update take the fields in one order, the id after them.
void bindRuleFields(SQLite::Statement& q, const Rule& r) {
  // Indexes 1 to 8 must fit both statements: the id is the eighth placeholder in the INSERT list
  // and in the UPDATE's WHERE. Position is left out, so an update can't move a rule; createRule
  // binds it as the ninth.
  q.bind(1, encodeList(r.contains));
  q.bind(2, encodeList(r.excludes));
  db::bindOptionalText(q, 3, r.from);
  db::bindOptionalText(q, 4, r.to);
  db::bindOptionalText(q, 5, r.category);
  q.bind(6, encodeList(r.groups));
  q.bind(7, r.enabled ? 1 : 0);
  q.bind(8, r.id);
}

}  // namespace

// Keeps the first of equal entries and the original order. Equality is case-sensitive after
// trimming: " Rent", "", "Rent", "rent" becomes "Rent", "rent".
std::vector<std::string> cleanList(const std::vector<std::string>& list) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const auto& raw : list) {
    std::string entry = trimSpace(raw);
    if (entry.empty() || !seen.insert(entry).second) continue;
    out.push_back(std::move(entry));
  }
  return out;
}

// Cleans the rule in place and then validates it, so a throw can leave it partly changed;
// createRule and updateRule work on their own copy.
void normalizeRule(Rule& r) {
  r.contains = cleanList(r.contains);
  r.excludes = cleanList(r.excludes);
  r.groups = cleanList(r.groups);
  r.from = trimSpace(r.from);
  r.to = trimSpace(r.to);
  r.category = trimSpace(r.category);
  for (const std::string* date : {&r.from, &r.to}) {
    if (!date->empty() && !isCalendarDate(*date)) {
      throw Error("invalid rule date " + quotedText(*date) + " (want YYYY-MM-DD)");
    }
  }
  // Comparing as text is enough because both dates have passed the calendar check. Equal dates are
  // accepted and give a one-day rule, since both bounds are inclusive.
  if (!r.from.empty() && !r.to.empty() && r.from > r.to) throw Error("rule From date is after its To date");
  // Excludes tags alone don't count: without a Contains tag or a date, the rule would match every
  // item that lacks them.
  if (r.contains.empty() && r.from.empty() && r.to.empty()) {
    throw Error("a rule needs at least one Contains tag or a date");
  }
  if (r.category.empty() && r.groups.empty()) throw Error("a rule needs a category or a group");
  if (!r.category.empty() && !expense::isCategoryKey(r.category)) {
    throw Error("unknown rule category " + quotedText(r.category));
  }
}

db::StoreFile MapperStore::fileIn(const fs::path& dbDir) { return db::StoreFile(dbDir / "mapper.db"); }

MapperStore MapperStore::open(const db::StoreFile& file) {
  return MapperStore(db::openStore(file.path(), kMapperSpec));
}

// ---- rules ----

std::vector<Rule> MapperStore::listRules() {
  // Rowid settles equal positions, which keeps the order stable. The order matters because the
  // first matching rule with a category wins.
  std::vector<Rule> out;
  SQLite::Statement q = wrapping("list map rules", [&] {
    return SQLite::Statement(*db_, std::string(kRuleSelect) + " ORDER BY position, rowid");
  });
  while (wrapping("list map rules", [&] { return q.executeStep(); })) out.push_back(scanRule(q));
  return out;
}

Rule MapperStore::getRule(const std::string& id) {
  SQLite::Statement q(*db_, std::string(kRuleSelect) + " WHERE id = ?");
  q.bind(1, id);
  if (!wrapping("scan map rule", [&] { return q.executeStep(); })) throw kRuleNotFound;
  return scanRule(q);
}

// The caller's id and position are ignored. The new rule goes to the front: existing positions 0
// and 1 become 1 and 2, and it takes 0.
Rule MapperStore::createRule(Rule r) {
  normalizeRule(r);
  r.id = newId();
  r.position = 0;
  // Shift and insert share a transaction, so a failed insert doesn't leave the other rules moved.
  // Validation comes earlier, so a bad rule never gets this far.
  db::WriteTransaction tx(*db_);
  wrapping("shift map rules", [&] { db_->exec("UPDATE map_rule SET position = position + 1"); });
  wrapping("insert map rule", [&] {
    db::execute(*db_,
                "INSERT INTO map_rule (contains, excludes, from_date, to_date, category, groups, enabled, "
                "id, position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                [&](SQLite::Statement& q) {
                  bindRuleFields(q, r);
                  q.bind(9, r.position);
                });
  });
  tx.commit();
  return r;
}

Rule MapperStore::updateRule(Rule r) {
  if (r.id.empty()) throw Error("map rule id is required");
  normalizeRule(r);
  db::changeOne(*db_, "update map rule", kRuleNotFound.what(),
                "UPDATE map_rule SET contains = ?, excludes = ?, from_date = ?, to_date = ?, category = ?, "
                "groups = ?, enabled = ? WHERE id = ?",
                [&](SQLite::Statement& q) { bindRuleFields(q, r); });
  // Read back because the position in r was not written and may differ from the stored one.
  return getRule(r.id);
}

void MapperStore::deleteRule(const std::string& id) {
  // The gap left in the positions does no harm, as only their relative order is used.
  db::changeOne(*db_, "delete map rule", kRuleNotFound.what(), "DELETE FROM map_rule WHERE id = ?", id);
}

// Equal size, known ids and no repeats together prove that the list names each rule exactly once.
// Given C, A, B, the rules get positions 0, 1 and 2 in that order.
std::vector<Rule> MapperStore::reorderRules(const std::vector<std::string>& ids) {
  const auto rules = listRules();
  if (ids.size() != rules.size()) {
    throw Error("reorder needs all " + std::to_string(rules.size()) + " rules, got " + std::to_string(ids.size()) +
                " ids");
  }
  std::unordered_set<std::string> known;
  for (const auto& r : rules) known.insert(r.id);
  std::unordered_set<std::string> listed;
  for (const auto& id : ids) {
    if (!known.count(id)) throw Error(std::string(kRuleNotFound.what()) + ": " + quotedText(id));
    if (!listed.insert(id).second) throw Error("rule " + quotedText(id) + " listed twice");
  }
  db::WriteTransaction tx(*db_);
  wrapping("reorder map rules", [&] {
    SQLite::Statement q(*db_, "UPDATE map_rule SET position = ? WHERE id = ?");
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // SQLite refuses new bindings on a statement that has been stepped and not reset.
      q.reset();
      q.bind(1, static_cast<int>(i));
      q.bind(2, ids[i]);
      q.exec();
    }
  });
  tx.commit();
  return listRules();
}

// ---- hand mappings ----

void MapperStore::setHandCategory(const std::string& source, const std::string& rawItemId,
                                  const std::string& rawCategory) {
  checkSource(source);
  const std::string itemId = trimSpace(rawItemId);
  if (itemId.empty()) throw Error("hand mapping item id is required");
  const std::string category = trimSpace(rawCategory);
  // Choosing the default category, in whatever letter case, means the same as choosing none: the
  // row goes away and the rules decide for the item again.
  if (category.empty() || expense::equalsIgnoringCase(category, expense::kDefaultCategory)) {
    wrapping("clear hand mapping",
             [&] { db::execute(*db_, "DELETE FROM hand_mapping WHERE source = ? AND item_id = ?", source, itemId); });
    return;
  }
  if (!expense::isCategoryKey(category)) throw Error("unknown hand mapping category " + quotedText(category));
  // The table's primary key on source and item id triggers the conflict clause, so a second choice
  // for an item replaces the first.
  wrapping("set hand mapping", [&] {
    db::execute(*db_,
                "INSERT INTO hand_mapping (source, item_id, category) VALUES (?, ?, ?) "
                "ON CONFLICT (source, item_id) DO UPDATE SET category = excluded.category",
                source, itemId, category);
  });
}

std::vector<HandMapping> MapperStore::listHandMappings(const std::string& source) {
  if (!source.empty()) checkSource(source);
  std::vector<HandMapping> out;
  SQLite::Statement q = wrapping("list hand mappings", [&] {
    // Source is bound twice: an empty one makes the first condition true for every row and lists
    // both kinds, otherwise the second condition filters.
    return db::prepare(*db_,
                       "SELECT source, item_id, category FROM hand_mapping WHERE ? = '' OR source = ? "
                       "ORDER BY source, item_id",
                       source, source);
  });
  while (wrapping("list hand mappings", [&] { return q.executeStep(); })) {
    out.push_back(wrapping("scan hand mapping", [&] {
      return HandMapping{q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString()};
    }));
  }
  return out;
}

void MapperStore::deleteHandMappings(const std::string& source, const std::vector<std::string>& itemIds) {
  checkSource(source);
  if (itemIds.empty()) return;
  db::WriteTransaction tx(*db_);
  wrapping("delete hand mapping", [&] {
    // Ids without a mapping delete nothing and raise no error, since the number of removed rows
    // isn't checked.
    SQLite::Statement q(*db_, "DELETE FROM hand_mapping WHERE source = ? AND item_id = ?");
    for (const auto& id : itemIds) {
      q.reset();
      q.bind(1, source);
      q.bind(2, id);
      q.exec();
    }
  });
  tx.commit();
}

// Pass one source, because the map is keyed by item id alone. With an empty source, an id present
// under both would keep its expense category: that row sorts first and emplace doesn't overwrite.
HandCategories MapperStore::handCategories(const std::string& source) {
  HandCategories out;
  for (auto& m : listHandMappings(source)) out.emplace(std::move(m.itemId), std::move(m.category));
  return out;
}

}  // namespace coffrely::mapper
