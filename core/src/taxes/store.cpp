#include "taxes/store.h"

#include <optional>

#include "base/error.h"
#include "base/ids.h"
#include "db/path_column.h"
#include "db/store_file.h"
#include "db/write_transaction.h"
#include "taxes/dirs.h"
#include "taxes/validate.h"

namespace coffrely::taxes {
namespace fs = std::filesystem;

namespace {

const db::StoreSpec kTaxesSpec{
    .migratePrefix = "migrate taxes db",
    .enableForeignKeys = true,
    .foreignKeysPrefix = "",
    .steps = {db::execStep(
        "CREATE TABLE IF NOT EXISTS tax_year ("
        "year_start INTEGER PRIMARY KEY NOT NULL, salary REAL NOT NULL DEFAULT 0, "
        "other_income REAL NOT NULL DEFAULT 0, tds_projected REAL NOT NULL DEFAULT 0, "
        "advance_paid REAL NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS tax_deduction ("
        "id TEXT PRIMARY KEY NOT NULL, year_start INTEGER NOT NULL, section TEXT NOT NULL, label TEXT NOT NULL, "
        "claimed REAL NOT NULL DEFAULT 0, limit_amount REAL NOT NULL DEFAULT 0);"
        "CREATE INDEX IF NOT EXISTS idx_tax_deduction_year ON tax_deduction(year_start);"
        "CREATE TABLE IF NOT EXISTS tax_document ("
        "id TEXT PRIMARY KEY NOT NULL, year_start INTEGER NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, "
        "file_path TEXT NOT NULL, added TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS idx_tax_document_year ON tax_document(year_start);"
        "CREATE TABLE IF NOT EXISTS tax_income_stream (stream_id TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL);")},
};

constexpr const char* kDocumentColumns = "SELECT id, year_start, kind, name, file_path, added FROM tax_document";

Document readDocument(SQLite::Statement& q) {
  return Document{q.getColumn(0).getString(), q.getColumn(1).getInt(), q.getColumn(2).getString(),
                  q.getColumn(3).getString(), q.getColumn(4).getString(), q.getColumn(5).getString()};
}

}  // namespace

TaxStore TaxStore::open(const fs::path& dbDir) {
  return TaxStore(db::openStore(dbDir / kTaxesDbFile, kTaxesSpec));
}

std::vector<TaxYear> TaxStore::listYears() {
  std::vector<TaxYear> out;
  SQLite::Statement q(*db_,
                      "SELECT year_start, salary, other_income, tds_projected, advance_paid FROM tax_year "
                      "ORDER BY year_start DESC");
  while (q.executeStep()) {
    out.push_back({q.getColumn(0).getInt(), q.getColumn(1).getDouble(), q.getColumn(2).getDouble(),
                   q.getColumn(3).getDouble(), q.getColumn(4).getDouble()});
  }
  return out;
}

TaxYear TaxStore::saveYear(const TaxYear& y) {
  validateYear(y.yearStart);
  SQLite::Statement q(*db_,
                      "INSERT INTO tax_year (year_start, salary, other_income, tds_projected, advance_paid) "
                      "VALUES (?,?,?,?,?)\n"
                      "ON CONFLICT(year_start) DO UPDATE SET salary=excluded.salary,\n"
                      "other_income=excluded.other_income, tds_projected=excluded.tds_projected, "
                      "advance_paid=excluded.advance_paid");
  q.bind(1, y.yearStart);
  q.bind(2, y.salary);
  q.bind(3, y.otherIncome);
  q.bind(4, y.tdsProjected);
  q.bind(5, y.advancePaid);
  q.exec();
  return y;
}

std::vector<std::string> TaxStore::deleteYear(int yearStart) {
  std::vector<std::string> files;
  for (const auto& d : listDocuments(yearStart)) files.push_back(d.filePath);
  db::WriteTransaction tx(*db_);
  for (const char* sql : {"DELETE FROM tax_document WHERE year_start=?", "DELETE FROM tax_deduction WHERE year_start=?",
                          "DELETE FROM tax_year WHERE year_start=?"}) {
    SQLite::Statement q(*db_, sql);
    q.bind(1, yearStart);
    q.exec();
  }
  tx.commit();
  return files;
}

std::vector<Deduction> TaxStore::listDeductions(int yearStart) {
  std::vector<Deduction> out;
  SQLite::Statement q(*db_,
                      "SELECT id, year_start, section, label, claimed, limit_amount FROM tax_deduction "
                      "WHERE year_start=? ORDER BY rowid");
  q.bind(1, yearStart);
  while (q.executeStep()) {
    out.push_back({q.getColumn(0).getString(), q.getColumn(1).getInt(), q.getColumn(2).getString(),
                   q.getColumn(3).getString(), q.getColumn(4).getDouble(), q.getColumn(5).getDouble()});
  }
  return out;
}

Deduction TaxStore::saveDeduction(Deduction d) {
  validateDeduction(d);
  if (!d.id.empty()) {
    SQLite::Statement q(*db_,
                        "UPDATE tax_deduction SET year_start=?, section=?, label=?, claimed=?, limit_amount=? "
                        "WHERE id=?");
    q.bind(1, d.yearStart);
    q.bind(2, d.section);
    q.bind(3, d.label);
    q.bind(4, d.claimed);
    q.bind(5, d.limit);
    q.bind(6, d.id);
    if (q.exec() == 0) throw Error("not found");
    return d;
  }
  d.id = newId();
  SQLite::Statement q(*db_,
                      "INSERT INTO tax_deduction (id, year_start, section, label, claimed, limit_amount) "
                      "VALUES (?,?,?,?,?,?)");
  q.bind(1, d.id);
  q.bind(2, d.yearStart);
  q.bind(3, d.section);
  q.bind(4, d.label);
  q.bind(5, d.claimed);
  q.bind(6, d.limit);
  q.exec();
  return d;
}

void TaxStore::deleteDeduction(const std::string& id) {
  SQLite::Statement q(*db_, "DELETE FROM tax_deduction WHERE id=?");
  q.bind(1, id);
  q.exec();
}

std::vector<Document> TaxStore::listDocuments(int yearStart) {
  std::vector<Document> out;
  SQLite::Statement q(*db_, std::string(kDocumentColumns) + " WHERE year_start=? ORDER BY added, rowid");
  q.bind(1, yearStart);
  while (q.executeStep()) out.push_back(readDocument(q));
  return out;
}

Document TaxStore::getDocument(const std::string& id) {
  SQLite::Statement q(*db_, std::string(kDocumentColumns) + " WHERE id=?");
  q.bind(1, id);
  if (!q.executeStep()) throw Error("not found");
  return readDocument(q);
}

Document TaxStore::createDocument(Document d) {
  validateDocument(d);
  d.id = newId();
  d.added = nowStamp();
  SQLite::Statement q(*db_,
                      "INSERT INTO tax_document (id, year_start, kind, name, file_path, added) VALUES (?,?,?,?,?,?)");
  q.bind(1, d.id);
  q.bind(2, d.yearStart);
  q.bind(3, d.kind);
  q.bind(4, d.name);
  q.bind(5, d.filePath);
  q.bind(6, d.added);
  q.exec();
  return d;
}

void TaxStore::deleteDocument(const std::string& id) {
  SQLite::Statement q(*db_, "DELETE FROM tax_document WHERE id=?");
  q.bind(1, id);
  q.exec();
}

std::map<std::string, std::string> TaxStore::streamKinds() {
  std::map<std::string, std::string> out;
  SQLite::Statement q(*db_, "SELECT stream_id, kind FROM tax_income_stream");
  while (q.executeStep()) out[q.getColumn(0).getString()] = q.getColumn(1).getString();
  return out;
}

void TaxStore::setStreamKind(const std::string& streamId, const std::string& kind) {
  validateStreamKind(streamId, kind);
  SQLite::Statement q(*db_,
                      "INSERT INTO tax_income_stream (stream_id, kind) VALUES (?,?)\n"
                      "ON CONFLICT(stream_id) DO UPDATE SET kind=excluded.kind");
  q.bind(1, streamId);
  q.bind(2, kind);
  q.exec();
}

int TaxStore::rewritePathPrefix(const std::string& from, const std::string& to) {
  return db::rewritePathColumn(*db_, "tax_document", "file_path", from, to);
}

int TaxStore::rewritePathPrefixIn(const fs::path& dbDir, const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::exists(dbDir / kTaxesDbFile, ec)) return 0;
  return open(dbDir).rewritePathPrefix(from, to);
}

}  // namespace coffrely::taxes
