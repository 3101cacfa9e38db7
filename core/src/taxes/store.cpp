/*
 * Keeps financial years, deductions, document entries and stream kinds in one SQLite file. Saving
 * methods run the matching validation first, then write with bound parameters; reading methods
 * turn rows into records by column position, so each SELECT and its reader must change together.
 * Years and stream kinds are upserted under their natural key, while deductions and documents get
 * a generated id. Only database rows are handled here: the document files themselves are left to
 * the caller.
 */
#include "taxes/store.h"

#include <optional>

#include "base/error.h"
#include "base/ids.h"
#include "db/path_column.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/write_transaction.h"
#include "taxes/dirs.h"
#include "taxes/validate.h"

namespace coffrely::taxes {
namespace fs = std::filesystem;

namespace {

// Every statement says IF NOT EXISTS, so the step can run again on a file that already has the
// tables. No table refers to another, so the database neither demands a tax_year row for a
// deduction or document nor removes them along with the year.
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

// Has no WHERE or ORDER BY, so that listDocuments and getDocument can each append their own. The
// column order is what readDocument relies on.
constexpr const char* kDocumentColumns = "SELECT id, year_start, kind, name, file_path, added FROM tax_document";

Document readDocument(SQLite::Statement& q) {
  return Document{q.getColumn(0).getString(), q.getColumn(1).getInt(),    q.getColumn(2).getString(),
                  q.getColumn(3).getString(), q.getColumn(4).getString(), q.getColumn(5).getString()};
}

}  // namespace

db::StoreFile TaxStore::fileIn(const fs::path& dbDir) { return db::StoreFile(dbDir / kTaxesDbFile); }

TaxStore TaxStore::open(const db::StoreFile& file) { return TaxStore(db::openStore(file.path(), kTaxesSpec)); }

std::vector<TaxYear> TaxStore::listYears() {
  return db::readRows(
      *db_,
      [](SQLite::Statement& q) {
        return TaxYear{q.getColumn(0).getInt(), q.getColumn(1).getDouble(), q.getColumn(2).getDouble(),
                       q.getColumn(3).getDouble(), q.getColumn(4).getDouble()};
      },
      "SELECT year_start, salary, other_income, tds_projected, advance_paid FROM tax_year ORDER BY year_start DESC");
}

// Each year has one row: saving 2025 a second time replaces all four amounts of the first save, so
// the caller must pass the complete record and not just the changed fields.
TaxYear TaxStore::saveYear(const TaxYear& y) {
  validateYear(y.yearStart);
  db::execute(*db_,
              "INSERT INTO tax_year (year_start, salary, other_income, tds_projected, advance_paid) "
              "VALUES (?,?,?,?,?)\n"
              "ON CONFLICT(year_start) DO UPDATE SET salary=excluded.salary,\n"
              "other_income=excluded.other_income, tds_projected=excluded.tds_projected, "
              "advance_paid=excluded.advance_paid",
              y.yearStart, y.salary, y.otherIncome, y.tdsProjected, y.advancePaid);
  return y;
}

std::vector<std::string> TaxStore::deleteYear(int yearStart) {
  std::vector<std::string> files;
  // Collected before the deletes, since the paths are gone with the rows. The caller needs them to
  // deal with the files on disk.
  for (const auto& d : listDocuments(yearStart)) files.push_back(d.filePath);
  db::WriteTransaction tx(*db_);
  // The tables have no foreign keys between them, so nothing cascades and each one is cleared by
  // its own statement. The commit comes after the last of them, so a failure midway does not leave
  // a year half removed.
  for (const char* sql : {"DELETE FROM tax_document WHERE year_start=?", "DELETE FROM tax_deduction WHERE year_start=?",
                          "DELETE FROM tax_year WHERE year_start=?"}) {
    db::execute(*db_, sql, yearStart);
  }
  tx.commit();
  return files;
}

std::vector<Deduction> TaxStore::listDeductions(int yearStart) {
  // Ordering by rowid lists deductions as they were first entered; editing one keeps its row and
  // so its place.
  return db::readRows(
      *db_,
      [](SQLite::Statement& q) {
        return Deduction{q.getColumn(0).getString(), q.getColumn(1).getInt(),    q.getColumn(2).getString(),
                         q.getColumn(3).getString(), q.getColumn(4).getDouble(), q.getColumn(5).getDouble()};
      },
      "SELECT id, year_start, section, label, claimed, limit_amount FROM tax_deduction WHERE year_start=? "
      "ORDER BY rowid",
      yearStart);
}

// The id decides what happens: empty means a new row under a fresh id, anything else must match an
// existing row or the call fails with "not found". The record is taken by value, so the trimming
// done by validateDeduction reaches both the row and the returned copy.
Deduction TaxStore::saveDeduction(Deduction d) {
  validateDeduction(d);
  if (!d.id.empty()) {
    db::changeOne(*db_, {}, "not found",
                  "UPDATE tax_deduction SET year_start=?, section=?, label=?, claimed=?, limit_amount=? WHERE id=?",
                  d.yearStart, d.section, d.label, d.claimed, d.limit, d.id);
    return d;
  }
  d.id = newId();
  db::execute(*db_,
              "INSERT INTO tax_deduction (id, year_start, section, label, claimed, limit_amount) VALUES (?,?,?,?,?,?)",
              d.id, d.yearStart, d.section, d.label, d.claimed, d.limit);
  return d;
}

void TaxStore::deleteDeduction(const std::string& id) { db::execute(*db_, "DELETE FROM tax_deduction WHERE id=?", id); }

std::vector<Document> TaxStore::listDocuments(int yearStart) {
  // The rowid settles the order of documents that carry the same stamp.
  return db::readRows(*db_, readDocument, std::string(kDocumentColumns) + " WHERE year_start=? ORDER BY added, rowid",
                      yearStart);
}

Document TaxStore::getDocument(const std::string& id) {
  return db::readOne(*db_, {}, "not found", readDocument, std::string(kDocumentColumns) + " WHERE id=?", id);
}

// Any id or added stamp the caller filled in is overwritten; the returned record carries the real
// ones. The file path is stored as given, so the file's place must be settled before this call.
Document TaxStore::createDocument(Document d) {
  validateDocument(d);
  d.id = newId();
  d.added = nowStamp();
  db::execute(*db_, "INSERT INTO tax_document (id, year_start, kind, name, file_path, added) VALUES (?,?,?,?,?,?)",
              d.id, d.yearStart, d.kind, d.name, d.filePath, d.added);
  return d;
}

void TaxStore::deleteDocument(const std::string& id) { db::execute(*db_, "DELETE FROM tax_document WHERE id=?", id); }

// Holds only the streams for which a kind was set. A stream missing from the map has no stored
// choice, and the caller has to decide how it counts.
std::map<std::string, std::string> TaxStore::streamKinds() {
  std::map<std::string, std::string> out;
  SQLite::Statement q(*db_, "SELECT stream_id, kind FROM tax_income_stream");
  while (q.executeStep()) out[q.getColumn(0).getString()] = q.getColumn(1).getString();
  return out;
}

// Setting a kind again replaces the earlier one, as stream_id is the primary key.
void TaxStore::setStreamKind(const std::string& streamId, const std::string& kind) {
  validateStreamKind(streamId, kind);
  db::execute(*db_,
              "INSERT INTO tax_income_stream (stream_id, kind) VALUES (?,?)\n"
              "ON CONFLICT(stream_id) DO UPDATE SET kind=excluded.kind",
              streamId, kind);
}

int TaxStore::rewritePathPrefix(const std::string& from, const std::string& to) {
  return db::rewritePathColumn(*db_, "tax_document", "file_path", from, to);
}

}  // namespace coffrely::taxes
