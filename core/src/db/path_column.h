#pragma once
// Stored attachment paths that follow a folder when it moves.
#include <SQLiteCpp/SQLiteCpp.h>

#include <optional>
#include <string>
#include <string_view>

namespace coffrely::db {

// `path` moved along with its folder `from` to `to` (all attachment paths); nullopt when `path`
// is not inside `from`.
std::optional<std::string> rebasedPath(const std::string& path, const std::string& from, const std::string& to);

// Points every path of `table.column` (rows keyed by `id`) inside `from` at `to`, in one write
// transaction; returns how many rows changed, none when `from` is empty or is `to`. Table and
// column are our own names. Failures read "<step>: <error>" (and "begin tx: <error>" for the
// transaction) when a step is named, and as SQLite reports them when not.
int rewritePathColumn(SQLite::Database& db, const std::string& table, const std::string& column,
                      const std::string& from, const std::string& to, std::string_view step = {});

}  // namespace coffrely::db
