/*
 * Keeps the statements of one entity in an SQLite file whose path depends on the entity's name,
 * and builds file names for statement documents. Callers get the path from fileIn(), open the
 * store and work through its connection; inserts and updates validate before writing and share one
 * binding order. Rows hold only the path of a document: nothing here creates, moves or deletes the
 * document itself.
 */
#include "account/statement_store.h"

#include <cstring>
#include <optional>

#include "account/validate.h"
#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/path_column.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "paths/folders.h"

namespace coffrely::account {
namespace fs = std::filesystem;

namespace {

const db::StoreSpec kStatementSpec{
    .migratePrefix = "migrate statement schema",
    .steps = {db::execStep("CREATE TABLE IF NOT EXISTS statement ("
                           "id TEXT PRIMARY KEY NOT NULL, entity_id TEXT NOT NULL, start_day TEXT, "
                           "start_month_year TEXT NOT NULL, end_day TEXT, end_month_year TEXT, file_path TEXT, "
                           "billing_amount REAL)")},
};

// readStatement() reads these by position, so the order must match its indexes.
constexpr const char* kColumns =
    "SELECT id, entity_id, start_day, start_month_year, end_day, end_month_year, file_path, billing_amount "
    "FROM statement";

Statement readStatement(SQLite::Statement& q) {
  return wrapping("scan statement", [&] {
    Statement s;
    s.id = q.getColumn(0).getString();
    s.entityId = q.getColumn(1).getString();
    s.startDay = db::readOptionalText(q.getColumn(2));
    s.startMonthYear = q.getColumn(3).getString();
    s.endDay = db::readOptionalText(q.getColumn(4));
    s.endMonthYear = db::readOptionalText(q.getColumn(5));
    s.filePath = db::readOptionalText(q.getColumn(6));
    s.billingAmount = q.getColumn(7).isNull() ? 0 : q.getColumn(7).getDouble();
    return s;
  });
}

// Insert and update take the fields in one order, the id last.
void bindFields(SQLite::Statement& q, const Statement& s) {
  // The numbers are positions in the SQL text, not in the table, so both statements must list
  // entity_id first and id eighth. That order suits the UPDATE, where the id comes last in the
  // WHERE clause.
  q.bind(1, s.entityId);
  db::bindOptionalText(q, 2, s.startDay);
  q.bind(3, s.startMonthYear);
  db::bindOptionalText(q, 4, s.endDay);
  db::bindOptionalText(q, 5, s.endMonthYear);
  db::bindOptionalText(q, 6, s.filePath);
  db::bindValue(q, 7, db::OptionalAmount{s.billingAmount});
  q.bind(8, s.id);
}

}  // namespace

db::StoreFile StatementStore::fileIn(const fs::path& accountDir, const std::string& entityName) {
  return db::StoreFile(paths::statementDbPath(accountDir, entityName));
}

StatementStore StatementStore::open(const db::StoreFile& file) {
  // SQLite can create a database file but not its parent folders, so the folder has to exist
  // before the open.
  paths::makeDirs(file.folder());
  return StatementStore(db::openStore(file.path(), kStatementSpec));
}

// Descending rowid puts the most recently added statement first, whatever period it covers.
std::vector<Statement> StatementStore::list() {
  return wrapping("list statements",
                  [&] { return db::readRows(*db_, readStatement, std::string(kColumns) + " ORDER BY rowid DESC"); });
}

Statement StatementStore::get(const std::string& id) {
  return db::readOne(*db_, {}, "statement not found", readStatement, std::string(kColumns) + " WHERE id = ?", id);
}

// Any id the caller set is replaced, and the returned copy carries the new one.
Statement StatementStore::insert(Statement s) {
  validateStatement(s);
  s.id = newId();
  wrapping("insert statement", [&] {
    db::execute(*db_,
                "INSERT INTO statement (entity_id, start_day, start_month_year, end_day, end_month_year, "
                "file_path, billing_amount, id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                [&](SQLite::Statement& q) { bindFields(q, s); });
  });
  return s;
}

Statement StatementStore::update(const Statement& s) {
  if (s.id.empty()) throw Error("statement id is required");
  validateStatement(s);
  db::changeOne(*db_, "update statement", "statement not found",
                "UPDATE statement SET entity_id = ?, start_day = ?, start_month_year = ?, end_day = ?, "
                "end_month_year = ?, file_path = ?, billing_amount = ? WHERE id = ?",
                [&](SQLite::Statement& q) { bindFields(q, s); });
  // Reads the row back, so the caller gets what is stored, not an echo of its input.
  return get(s.id);
}

void StatementStore::remove(const std::string& id) {
  db::changeOne(*db_, "delete statement", "statement not found", "DELETE FROM statement WHERE id = ?", id);
}

// Tells whether another statement in this file still refers to the same document; exceptId leaves
// out the statement being dealt with.
int StatementStore::countOtherUsers(const std::string& filePath, const std::string& exceptId) {
  SQLite::Statement q =
      db::prepare(*db_, "SELECT COUNT(*) FROM statement WHERE file_path = ? AND id != ?", filePath, exceptId);
  // COUNT(*) without GROUP BY yields exactly one row, so the result of the step needs no check.
  q.executeStep();
  return q.getColumn(0).getInt();
}

int StatementStore::rewritePathPrefix(const std::string& fromPrefix, const std::string& toPrefix) {
  return db::rewritePathColumn(*db_, "statement", "file_path", fromPrefix, toPrefix, "rewrite statement file paths");
}

// Trims the ends, then swaps each unwanted character for an underscore, so " Jan 2024 " becomes
// "Jan_2024".
std::string sanitizeStatementFileNamePart(const std::string& part) {
  std::string out = trimSpace(part);
  for (char& c : out) {
    // The cast matters where char is signed: bytes of accented letters would be negative, fall
    // below 0x20 and be replaced.
    if (static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"/\\|?* ", c) != nullptr) c = '_';
  }
  return out;
}

// Joins the entity, the labels that are not empty and the user's file extension: "HDFC Bank", "Jan
// 2024", "" and "scan.v2.pdf" give "HDFC_Bank_Jan_2024.pdf".
std::string statementFileName(const std::string& entityName, const std::string& startLabel, const std::string& endLabel,
                              const std::string& userFileName) {
  std::string name = sanitizeStatementFileNamePart(entityName);
  for (const auto* label : {&startLabel, &endLabel}) {
    if (!label->empty()) name += "_" + sanitizeStatementFileNamePart(*label);
  }
  auto dot = userFileName.rfind('.');
  auto separator = userFileName.find_last_of("/\\");
  // The dot counts only after the last separator, so "dir.v1/scan" adds no extension. Both slash
  // kinds are accepted, whatever the platform.
  if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) {
    name += userFileName.substr(dot);
  }
  return name;
}

}  // namespace coffrely::account
