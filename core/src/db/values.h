#pragma once
// How optional values meet the database: empty text is stored as NULL and read back as empty.
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <exception>
#include <string>

namespace coffrely::db {

inline void bindOptionalText(SQLite::Statement& statement, int index, const std::string& value) {
  if (value.empty()) {
    statement.bind(index);
  } else {
    statement.bind(index, value);
  }
}

inline std::string readOptionalText(const SQLite::Column& column) {
  return column.isNull() ? std::string() : column.getString();
}

// A row that would repeat a unique name or id. Read from SQLite's own code rather than its
// message text, which is not part of SQLite's interface and may change between releases.
inline bool isDuplicateKey(const std::exception& e) {
  const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
  if (sqlite == nullptr) return false;
  const int code = sqlite->getExtendedErrorCode();
  return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
}

}  // namespace coffrely::db
