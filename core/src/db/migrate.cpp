/*
 * Brings a store's schema up to date by running numbered steps, with SQLite's user_version
 * recording how many have been applied. migrate runs the outstanding steps and the version update
 * in one write transaction, so they are committed together. execStep and addColumns serve as
 * building blocks for the steps.
 */
#include "db/migrate.h"

#include <algorithm>
#include <optional>
#include <set>

#include "base/error.h"
#include "db/write_transaction.h"

namespace coffrely::db {
namespace {

int readVersion(SQLite::Database& db) { return db.execAndGet("PRAGMA user_version").getInt(); }

[[noreturn]] void failNewer(int found, int known) {
  throw Error("this data was saved by a newer version of Coffrely (schema " + std::to_string(found) +
              ", this app knows up to " + std::to_string(known) + "); update the app to open it");
}

std::string lower(std::string text) {
  // Taking unsigned char matters: tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string firstWord(const std::string& text) {
  auto start = text.find_first_not_of(" \t\r\n\v\f");
  if (start == std::string::npos) return "";
  auto end = text.find_first_of(" \t\r\n\v\f", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// The returned step owns its text, so the caller's string need not outlive it.
Step execStep(std::string sql) {
  return [sql = std::move(sql)](Tx& tx) { tx.exec(sql); };
}

void migrate(SQLite::Database& db, const std::vector<Step>& steps) {
  const int target = static_cast<int>(steps.size());
  int version = wrapping("read schema version", [&] { return readVersion(db); });
  if (version == target) return;
  if (version > target) failNewer(version, target);

  // The handle has exactly one connection, so it is the pinned connection of the migration.
  WriteTransaction transaction(db, "migrate: begin");
  // Read again under the write lock, since another connection may have migrated between the first
  // read and the lock. If it finished the job, the loop below has nothing to run.
  version = wrapping("migrate: read schema version", [&] { return readVersion(db); });
  if (version > target) failNewer(version, target);
  Tx tx(db);
  // The version is also the index of the next step: at version 3 with 5 steps, steps[3] and
  // steps[4] run and are reported as versions 4 and 5. Steps must therefore keep their positions,
  // and new ones go at the end.
  for (int index = version; index < target; ++index) {
    wrapping("migrate to schema version " + std::to_string(index + 1), [&] { steps[index](tx); });
  }
  wrapping("migrate: set schema version", [&] { db.exec("PRAGMA user_version = " + std::to_string(target)); });
  wrapping("migrate: commit", [&] { transaction.commit(); });
}

// Names are compared in lower case because SQLite ignores case in column names: "Note TEXT" is
// skipped when the table has "note".
void addColumns(Tx& tx, const std::string& table, const std::vector<std::string>& definitions) {
  std::set<std::string> existing;
  std::optional<SQLite::Statement> query;
  try {
    query.emplace(tx.database(), "SELECT name FROM pragma_table_info('" + table + "')");
  } catch (const std::exception& e) {
    throw Error("read columns of " + table + ": " + e.what());
  }
  while (query->executeStep()) existing.insert(lower(query->getColumn(0).getString()));
  // Finalizes the read before ALTER TABLE changes the same table.
  query.reset();

  for (const auto& definition : definitions) {
    std::string column = lower(firstWord(definition));
    if (existing.count(column)) continue;
    try {
      tx.exec("ALTER TABLE " + table + " ADD COLUMN " + definition);
    } catch (const std::exception& e) {
      throw Error("add column " + table + "." + column + ": " + e.what());
    }
    // A column named twice in the definitions is added only once.
    existing.insert(column);
  }
}

}  // namespace coffrely::db
