#pragma once
// The baselines: the plainest use of SQLite's C interface that does the same database work,
// with no validation, no rules and no result records.
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

class BareDb {
 public:
  explicit BareDb(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail();
  }
  ~BareDb() { sqlite3_close_v2(db_); }
  BareDb(const BareDb&) = delete;
  BareDb& operator=(const BareDb&) = delete;

  void exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
  }
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) fail();
    return statement;
  }
  // Steps once; true while there is a row.
  bool step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail();
    return false;
  }
  [[noreturn]] void fail() { throw std::runtime_error(std::string("baseline: ") + sqlite3_errmsg(db_)); }

 private:
  sqlite3* db_ = nullptr;
};

inline std::size_t textSize(sqlite3_stmt* statement, int column) {
  sqlite3_column_text(statement, column);
  return static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
}

inline void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace bench
