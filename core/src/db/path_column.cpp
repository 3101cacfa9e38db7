/*
 * Rewrites the stored paths in one table column after a directory has moved, all in one write
 * transaction. rewriteRows reads the rows, asks rebasedPath for each new path and updates those
 * that lie under the old prefix.
 */
#include "db/path_column.h"

#include <utility>
#include <vector>

#include "base/error.h"
#include "db/write_transaction.h"

namespace coffrely::db {
namespace {

int rewriteRows(SQLite::Database& db, const std::string& table, const std::string& column, const std::string& from,
                const std::string& to) {
  // Matches are collected first and updated after the query is closed, so the table is not changed
  // while it is being read.
  std::vector<std::pair<std::string, std::string>> moved;
  {
    SQLite::Statement q(db, "SELECT id, " + column + " FROM " + table + " WHERE " + column + " IS NOT NULL");
    while (q.executeStep()) {
      if (auto path = rebasedPath(q.getColumn(1).getString(), from, to)) {
        moved.emplace_back(q.getColumn(0).getString(), *path);
      }
    }
  }
  SQLite::Statement update(db, "UPDATE " + table + " SET " + column + " = ? WHERE id = ?");
  for (const auto& [id, path] : moved) {
    update.bind(1, path);
    update.bind(2, id);
    update.exec();
    update.reset();
  }
  return static_cast<int>(moved.size());
}

}  // namespace

std::optional<std::string> rebasedPath(const std::string& path, const std::string& from, const std::string& to) {
  // A path equal to the prefix is not rebased; something must follow it.
  if (from.empty() || path.size() <= from.size() || path.compare(0, from.size(), from) != 0) return std::nullopt;
  // "profiles/Ann" must not match "profiles/Anna/...": the prefix ends at a separator.
  if (from.back() != '/' && path[from.size()] != '/') return std::nullopt;
  // With from "profiles/Ann" and to "profiles/Bea", "profiles/Ann/a.pdf" becomes
  // "profiles/Bea/a.pdf". If from ends in a slash, to must as well, or the separator is lost.
  return to + path.substr(from.size());
}

int rewritePathColumn(SQLite::Database& db, const std::string& table, const std::string& column,
                      const std::string& from, const std::string& to, std::string_view step) {
  // Nothing to move, so no write lock is taken.
  if (from.empty() || from == to) return 0;
  if (step.empty()) {
    WriteTransaction tx(db);
    const int changed = rewriteRows(db, table, column, from, to);
    tx.commit();
    return changed;
  }
  WriteTransaction tx(db, "begin tx");
  const int changed = wrapping(step, [&] { return rewriteRows(db, table, column, from, to); });
  wrapping(step, [&] { tx.commit(); });
  return changed;
}

}  // namespace coffrely::db
