#include "db/write_transaction.h"

#include "base/error.h"

namespace coffrely::db {

WriteTransaction::WriteTransaction(SQLite::Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

WriteTransaction::WriteTransaction(SQLite::Database& db, std::string_view step) : db_(db) {
  wrapping(step, [&] { db_.exec("BEGIN IMMEDIATE"); });
}

WriteTransaction::~WriteTransaction() {
  if (committed_) return;
  try {
    db_.exec("ROLLBACK");
  } catch (...) {
    // A destructor may not throw, and a ROLLBACK only fails when SQLite has already ended the unit.
  }
}

void WriteTransaction::commit() {
  // A large unit's commit writes and syncs for a while without a chance to tick.
  if (progress_) progress_->holdFor(std::chrono::seconds(60));
  db_.exec("COMMIT");
  committed_ = true;
}

}  // namespace coffrely::db
