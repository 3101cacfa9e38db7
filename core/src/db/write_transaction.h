#pragma once
// The one way the core writes several statements as a unit.
#include <SQLiteCpp/SQLiteCpp.h>

#include <string_view>

namespace coffrely::db {

// Takes the write lock at once (BEGIN IMMEDIATE), so a read-then-write inside it cannot be
// overtaken by another writer and fail later with SQLITE_BUSY halfway through. Anything short of
// commit(), an exception included, rolls the whole unit back when the object goes.
class WriteTransaction {
 public:
  // A failure to begin is passed on as SQLite reports it.
  explicit WriteTransaction(SQLite::Database& db);
  // A failure to begin reads "<step>: <error>".
  WriteTransaction(SQLite::Database& db, std::string_view step);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  // Throws as SQLite reports it; a failed commit still rolls back on scope exit.
  void commit();

 private:
  SQLite::Database& db_;
  bool committed_ = false;
};

}  // namespace coffrely::db
