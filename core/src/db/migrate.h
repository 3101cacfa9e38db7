#pragma once
#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>
#include <string>
#include <vector>

namespace coffrely::db {

// The statement interface a schema step runs on: the migration's one pinned connection, inside
// its transaction.
class Tx {
 public:
  explicit Tx(SQLite::Database& db) : db_(db) {}
  int exec(const std::string& sql) { return db_.exec(sql); }
  SQLite::Statement query(const std::string& sql) { return SQLite::Statement(db_, sql); }
  SQLite::Database& database() { return db_; }

 private:
  SQLite::Database& db_;
};

using Step = std::function<void(Tx&)>;

// A step that runs the whole text (several statements allowed) in one execute call.
Step execStep(std::string sql);

// Brings the file to version steps.size() under BEGIN IMMEDIATE, or refuses a newer file.
void migrate(SQLite::Database& db, const std::vector<Step>& steps);

// Adds each column whose name (the definition's first word) the table lacks.
void addColumns(Tx& tx, const std::string& table, const std::vector<std::string>& definitions);

}  // namespace coffrely::db
