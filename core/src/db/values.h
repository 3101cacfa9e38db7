#pragma once
// How optional values meet the database: empty text is stored as NULL and read back as empty.
#include <SQLiteCpp/SQLiteCpp.h>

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

inline bool isUniqueViolation(const std::exception& e) {
  return std::string(e.what()).find("UNIQUE constraint failed") != std::string::npos;
}

}  // namespace coffrely::db
