/*
 * Keeps income streams and their entries in one SQLite file, with foreign keys enforced so that an
 * entry needs an existing stream. New records are validated, then given an id and a stamp; stamps
 * pass through storedStamp on the way in and pageStamp on the way out. A stream's name also yields
 * a folder name, so creating and renaming compare folder names within the writing transaction.
 * Entries hold their attachment paths as a JSON list, which has to be rewritten when a folder
 * moves. Creating returns the record as written, while updating and renaming read it back.
 */
#include "income/store.h"

#include <optional>

#include "base/error.h"
#include "base/ids.h"
#include "base/log.h"
#include "base/steps.h"
#include "base/text.h"
#include "db/path_column.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "income/validate.h"
#include "paths/folders.h"

namespace coffrely::income {
namespace fs = std::filesystem;

namespace {

const db::StoreSpec& storeSpec() {
  // Built on the first call and shared after that. Foreign keys need asking for because SQLite
  // normally leaves them off for a new connection.
  static const db::StoreSpec spec{
      .migratePrefix = "migrate income schema",
      .enableForeignKeys = true,
      .foreignKeysPrefix = "enable foreign keys",
      .steps = {[](db::Tx& tx) {
        // Both name columns are UNIQUE over the whole table, so two entries can't share a name
        // even when they belong to different streams. The streams table comes first because
        // entries refer to it.
        tx.exec(
            "CREATE TABLE IF NOT EXISTS income_streams ("
            "id TEXT PRIMARY KEY NOT NULL, profile_id TEXT NOT NULL, name TEXT NOT NULL UNIQUE, "
            "source_type TEXT NOT NULL, tax_status TEXT NOT NULL, bank_account TEXT, "
            "last_updated TIMESTAMP NOT NULL);"
            "CREATE TABLE IF NOT EXISTS income_entries ("
            "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE, "
            "income_stream_id TEXT NOT NULL REFERENCES income_streams(id), month_year TEXT NOT NULL, day TEXT, "
            "source_type TEXT NOT NULL, tax_status TEXT NOT NULL, bank_account TEXT, amount REAL, "
            "tax_amount REAL, deductions REAL, directories TEXT, breakdown TEXT, "
            "last_updated TIMESTAMP NOT NULL)");
        // Files made before payslip breakdowns existed gain the column here.
        db::addColumns(tx, "income_entries", {"breakdown TEXT"});
      }},
  };
  return spec;
}

// readStream takes these columns by position, so the two must change together.
constexpr const char* kStreamColumns =
    "SELECT id, profile_id, name, source_type, tax_status, bank_account, last_updated FROM income_streams";
// readEntry takes these by position, 0 to 13. The order differs from bindEntryFields, which puts
// the id last.
constexpr const char* kEntryColumns =
    "SELECT id, name, income_stream_id, month_year, day, source_type, tax_status, bank_account, amount, "
    "tax_amount, deductions, directories, breakdown, last_updated FROM income_entries";

// The amount columns may hold NULL, which reads as 0.
double readAmount(const SQLite::Column& column) { return column.isNull() ? 0 : column.getDouble(); }

// NULL and empty text both mean that no list was stored. Text that is not valid JSON throws, and
// the callers differ in how they take that: reading entries fails, while rewriting paths passes
// over the row.
std::optional<std::vector<std::string>> decodeDirectories(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  try {
    return readTextList(Json::parse(*text));
  } catch (const std::exception& e) {
    throw Error(e.what());
  }
}

void bindDirectories(SQLite::Statement& q, int index, const std::optional<std::vector<std::string>>& dirs) {
  if (dirs) {
    q.bind(index, dumpJson(Json(*dirs)));
  } else {
    // Binding without a value stores NULL, which keeps an absent list apart from an empty one,
    // stored as "[]".
    q.bind(index);
  }
}

Stream readStream(SQLite::Statement& q) {
  Stream s;
  s.id = q.getColumn(0).getString();
  s.profileId = q.getColumn(1).getString();
  s.name = q.getColumn(2).getString();
  s.sourceType = q.getColumn(3).getString();
  s.taxStatus = q.getColumn(4).getString();
  s.bankAccount = db::readOptionalText(q.getColumn(5));
  s.lastUpdated = pageStamp(q.getColumn(6).getString());
  return s;
}

// The list of paths is left as text: an unreadable list is reported as its own error.
Entry readEntry(SQLite::Statement& q, std::optional<std::string>& directoriesText) {
  Entry e;
  e.id = q.getColumn(0).getString();
  e.name = q.getColumn(1).getString();
  e.incomeStreamId = q.getColumn(2).getString();
  e.monthYear = q.getColumn(3).getString();
  e.day = db::readOptionalText(q.getColumn(4));
  e.sourceType = q.getColumn(5).getString();
  e.taxStatus = q.getColumn(6).getString();
  e.bankAccount = db::readOptionalText(q.getColumn(7));
  e.amount = readAmount(q.getColumn(8));
  e.taxAmount = readAmount(q.getColumn(9));
  e.deductions = readAmount(q.getColumn(10));
  // A NULL column leaves directoriesText untouched, so the caller must pass an empty optional for
  // each row or the previous row's list would carry over.
  if (!q.getColumn(11).isNull()) directoriesText = q.getColumn(11).getString();
  e.breakdown = db::readOptionalText(q.getColumn(12));
  e.lastUpdated = pageStamp(q.getColumn(13).getString());
  return e;
}

// Two streams whose names give one folder name would share a folder, and deleting either would
// take the other's files with it; the database's own files are no stream's folder either. Letter
// case is ignored because the folders live on file systems that ignore it.
void refuseSharedFolder(SQLite::Database& db, const std::string& name, const std::string& exceptId) {
  const std::string folder = lowerCase(paths::sanitizeDirName(name, paths::kStreamFallback));
  const std::string dbFile = kStoreFileName;
  // The form with "-" covers the files SQLite puts beside a database, such as those ending in
  // -journal and -wal.
  if (folder == dbFile || folder.starts_with(dbFile + "-")) throw Error("income stream name already in use");
  // The UNIQUE column compares names exactly, but different names can give one folder name, so
  // each stored name is put through the same conversion and compared here.
  SQLite::Statement q(db, "SELECT id, name FROM income_streams");
  while (q.executeStep()) {
    // Leaving out the stream itself lets a rename change only the letter case, which keeps the
    // same folder name. createStream passes "" as it has no stored row to leave out.
    if (q.getColumn(0).getString() == exceptId) continue;
    if (lowerCase(paths::sanitizeDirName(q.getColumn(1).getString(), paths::kStreamFallback)) == folder) {
      throw Error("income stream name already in use");
    }
  }
}

// The rewrite itself, inside the caller's transaction.
int rewriteDirectories(SQLite::Database& db, const std::string& from, const std::string& to) {
  // Nothing would change, so the table is not read.
  if (from.empty() || from == to) return 0;
  // Changes are collected first and written once the query is closed, so no row is updated while
  // the same table is still being read.
  std::vector<std::pair<std::string, std::vector<std::string>>> changed;
  {
    SQLite::Statement q(db, "SELECT id, directories FROM income_entries WHERE directories IS NOT NULL");
    while (q.executeStep()) {
      std::optional<std::vector<std::string>> dirs;
      try {
        dirs = decodeDirectories(q.getColumn(1).getString());
      } catch (const std::exception&) {
        continue;  // an unreadable list names no file that could be read anyway
      }
      if (!dirs) continue;
      bool touched = false;
      for (auto& path : *dirs) {
        // rebasedPath gives a value only for a path that has to change; other paths in the list
        // stay as they are, and a list with no changed path is not written back.
        if (auto moved = db::rebasedPath(path, from, to)) {
          path = std::move(*moved);
          touched = true;
        }
      }
      if (touched) changed.emplace_back(q.getColumn(0).getString(), std::move(*dirs));
    }
  }
  for (const auto& [id, dirs] : changed) {
    SQLite::Statement update(db, "UPDATE income_entries SET directories = ? WHERE id = ?");
    update.bind(1, dumpJson(Json(dirs)));
    update.bind(2, id);
    update.exec();
  }
  // Counts entries, not paths: an entry with three moved paths adds 1.
  return static_cast<int>(changed.size());
}

// Insert and update take the fields in one order, the id last.
void bindEntryFields(SQLite::Statement& q, const Entry& e) {
  q.bind(1, e.name);
  q.bind(2, e.incomeStreamId);
  q.bind(3, e.monthYear);
  db::bindOptionalText(q, 4, e.day);
  q.bind(5, e.sourceType);
  q.bind(6, e.taxStatus);
  db::bindOptionalText(q, 7, e.bankAccount);
  q.bind(8, e.amount);
  q.bind(9, e.taxAmount);
  q.bind(10, e.deductions);
  bindDirectories(q, 11, e.directories);
  db::bindOptionalText(q, 12, e.breakdown);
  // The stamp in the record is in the page's form, so it is converted only for the bound value and
  // the record itself stays as it is.
  q.bind(13, storedStamp(e.lastUpdated));
  q.bind(14, e.id);
}

}  // namespace

db::StoreFile IncomeStore::fileIn(const fs::path& incomeDir) { return db::StoreFile(incomeDir / kStoreFileName); }

IncomeStore IncomeStore::open(const db::StoreFile& file) {
  return IncomeStore(db::openStore(file.path(), storeSpec()));
}

// ---- streams ----

std::vector<Stream> IncomeStore::listStreams() {
  // Sorting by rowid lists the streams in the order they were added, and an update does not move
  // them.
  return wrapping("list income streams",
                  [&] { return db::readRows(*db_, readStream, std::string(kStreamColumns) + " ORDER BY rowid"); });
}

Stream IncomeStore::getStream(const std::string& id) {
  return db::readOne(*db_, "scan income stream", "income stream not found", readStream,
                     std::string(kStreamColumns) + " WHERE id = ?", id);
}

// Called for its exception: getStream throws when the id is unknown, and the stream it reads is
// dropped.
void IncomeStore::requireStream(const std::string& id) { getStream(id); }

Stream IncomeStore::createStream(Stream s) {
  validateStream(s);
  // An id or stamp sent by the caller is overwritten.
  s.id = newId();
  s.lastUpdated = nowStampNano();
  db::WriteTransaction tx(*db_, "begin tx");
  // Runs inside the transaction, so the names it compares against and the insert belong together.
  refuseSharedFolder(*db_, s.name, "");
  db::wrappingTaken("insert income stream", "income stream name already in use", [&] {
    db::execute(*db_,
                "INSERT INTO income_streams (id, profile_id, name, source_type, tax_status, bank_account, "
                "last_updated) VALUES (?, ?, ?, ?, ?, ?, ?)",
                s.id, s.profileId, s.name, s.sourceType, s.taxStatus, db::OptionalText{s.bankAccount},
                storedStamp(s.lastUpdated));
  });
  // The commit can fail on its own after the insert has worked, so it gets its own wrapping under
  // the same wording.
  wrapping("insert income stream", [&] { tx.commit(); });
  return s;
}

// Name and profile are not written even if s carries new ones: a new name may need a folder move
// and goes through renameStream. The stream is read back at the end, so the caller gets the stored
// name and not the one it sent.
Stream IncomeStore::updateStream(const Stream& s) {
  if (s.id.empty()) throw Error("income stream id is required");
  validateStreamFields(s);
  db::changeOne(*db_, "update income stream", "income stream not found",
                "UPDATE income_streams SET source_type = ?, tax_status = ?, bank_account = ?, "
                "last_updated = ? WHERE id = ?",
                s.sourceType, s.taxStatus, db::OptionalText{s.bankAccount}, storedStamp(nowStampNano()), s.id);
  return getStream(s.id);
}

// With a null move only the row changes. With one, the order is row, attachment paths, files,
// commit, so the steps that the database can undo come before the one it can't.
Stream IncomeStore::renameStream(const std::string& id, const std::string& newName, const FolderMove* move) {
  const std::string name = trimSpace(newName);
  if (name.empty()) throw Error("income stream name is required");
  {
    db::WriteTransaction tx(*db_, "begin tx");
    // Passing the id keeps the stream's present name from counting as a clash with the new one.
    refuseSharedFolder(*db_, name, id);
    const int changed = db::wrappingTaken("rename income stream", "income stream name already in use", [&] {
      return db::execute(*db_, "UPDATE income_streams SET name = ?, last_updated = ? WHERE id = ?", name,
                         storedStamp(nowStampNano()), id);
    });
    // Tested before any file moves, so an unknown id can't leave a folder moved.
    if (changed == 0) throw Error("income stream not found");
    if (move) {
      wrapping("rewrite income attachment paths", [&] { rewriteDirectories(*db_, move->fromPrefix, move->toPrefix); });
      // The folder moves while the rename is still open, so a failed move is undone by the
      // rollback alone and the stored names and paths never disagree with the folders.
      move->moveFiles();
      // From here the files have already moved, so a failure has to put the folder back as well;
      // the transaction covers only the rows.
      try {
        tx.commit();
        durableStep("income stream renamed");
      } catch (const std::exception& e) {
        try {
          // undoMove may be unset. Its own failure is logged and not thrown, so the caller still
          // gets the error that caused the undo.
          if (move->undoMove) move->undoMove();
        } catch (const std::exception& undo) {
          logLine(std::string("move income stream folder back: ") + undo.what());
        }
        throw wrapError("rename income stream", e);
      }
    } else {
      wrapping("rename income stream", [&] { tx.commit(); });
    }
  }
  return getStream(id);
}

// Works on rows alone; the attachment files that the entries name are not touched here.
void IncomeStore::deleteStream(const std::string& id) {
  db::WriteTransaction tx(*db_, "begin tx");
  // Entries go first: they point at their stream and foreign keys are enforced.
  wrapping("delete stream entries",
           [&] { db::execute(*db_, "DELETE FROM income_entries WHERE income_stream_id = ?", id); });
  // Not found rolls the entries' deletion back with the transaction.
  db::changeOne(*db_, "delete income stream", "income stream not found", "DELETE FROM income_streams WHERE id = ?", id);
  wrapping("delete income stream", [&] { tx.commit(); });
}

// ---- entries ----

std::vector<Entry> IncomeStore::listEntries(const std::string& streamId, const std::string& monthYear) {
  // An empty argument means no filter on that column, and two empty ones list all entries.
  return wrapping("list income entries", [&] {
    std::vector<std::string> conditions;
    if (!streamId.empty()) conditions.push_back("income_stream_id = ?");
    if (!monthYear.empty()) conditions.push_back("month_year = ?");
    std::string sql = kEntryColumns;
    // With both filters the text gains " WHERE income_stream_id = ? AND month_year = ?"; with one,
    // just its own condition after WHERE.
    for (std::size_t i = 0; i < conditions.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    // Descending rowid puts the entry added last at the top, the opposite of the streams' order.
    SQLite::Statement q(*db_, sql + " ORDER BY rowid DESC");
    int index = 1;
    // Values must be bound in the order the conditions were added. With only a month given, index
    // is still 1 when the month is bound.
    if (!streamId.empty()) q.bind(index++, streamId);
    if (!monthYear.empty()) q.bind(index++, monthYear);
    std::vector<Entry> out;
    while (q.executeStep()) {
      std::optional<std::string> directoriesText;
      out.push_back(readEntry(q, directoriesText));
      // One list that can't be decoded makes the whole listing fail.
      out.back().directories = decodeDirectories(directoriesText);
    }
    return out;
  });
}

Entry IncomeStore::getEntry(const std::string& id) {
  std::optional<std::string> directoriesText;
  Entry found = db::readOne(
      *db_, "scan income entry", "income entry not found",
      [&](SQLite::Statement& q) { return readEntry(q, directoriesText); }, std::string(kEntryColumns) + " WHERE id = ?",
      id);
  // Decoded after readOne has returned, so a broken list is not reported as a failure to read the
  // row.
  found.directories = decodeDirectories(directoriesText);
  return found;
}

Entry IncomeStore::createEntry(Entry e) {
  validateEntry(e);
  // Without this check a wrong stream id would surface as a foreign key failure from the insert
  // instead of "income stream not found".
  requireStream(e.incomeStreamId);
  e.id = newId();
  e.lastUpdated = nowStampNano();
  db::wrappingTaken("insert income entry", "income entry name already in use", [&] {
    // The id stands last in the column list so that bindEntryFields can serve this statement and
    // the update alike.
    db::execute(*db_,
                "INSERT INTO income_entries (name, income_stream_id, month_year, day, source_type, "
                "tax_status, bank_account, amount, tax_amount, deductions, directories, breakdown, "
                "last_updated, id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                [&](SQLite::Statement& q) { bindEntryFields(q, e); });
  });
  return e;
}

// Replaces the whole entry, including its stream. Fields the caller leaves out are not kept from
// the stored row: an absent list of paths is written as NULL.
Entry IncomeStore::updateEntry(Entry e) {
  if (e.id.empty()) throw Error("income entry id is required");
  validateEntry(e);
  requireStream(e.incomeStreamId);
  e.lastUpdated = nowStampNano();
  const int changed = db::wrappingTaken("update income entry", "income entry name already in use", [&] {
    return db::execute(*db_,
                       "UPDATE income_entries SET name = ?, income_stream_id = ?, month_year = ?, day = ?, "
                       "source_type = ?, tax_status = ?, bank_account = ?, amount = ?, tax_amount = ?, "
                       "deductions = ?, directories = ?, breakdown = ?, last_updated = ? WHERE id = ?",
                       [&](SQLite::Statement& q) { bindEntryFields(q, e); });
  });
  // SQLite counts each row the WHERE matches, even when its values stay the same, so 0 means the
  // id does not exist.
  if (changed == 0) throw Error("income entry not found");
  return getEntry(e.id);
}

void IncomeStore::deleteEntry(const std::string& id) {
  db::changeOne(*db_, "delete income entry", "income entry not found", "DELETE FROM income_entries WHERE id = ?", id);
}

// ---- records that carry names and paths of other things ----

void IncomeStore::renameProfileId(const std::string& oldName, const std::string& newName) {
  // profile_id holds the profile's name, so a renamed profile would lose its streams without this.
  // A profile without streams changes no rows, which is no error, and the streams' stamps stay as
  // they were.
  wrapping("rename income streams profile id", [&] {
    SQLite::Statement q(*db_, "UPDATE income_streams SET profile_id = ? WHERE profile_id = ?");
    q.bind(1, newName);
    q.bind(2, oldName);
    q.exec();
  });
}

// Opens its own transaction, so either all affected entries get the new prefix or none do.
// renameStream calls rewriteDirectories directly because it already has a transaction open.
// Returns the number of entries changed.
int IncomeStore::rewritePathPrefix(const std::string& fromPrefix, const std::string& toPrefix) {
  db::WriteTransaction tx(*db_, "begin tx");
  int changed =
      wrapping("rewrite income attachment paths", [&] { return rewriteDirectories(*db_, fromPrefix, toPrefix); });
  wrapping("rewrite income attachment paths", [&] { tx.commit(); });
  return changed;
}

}  // namespace coffrely::income
