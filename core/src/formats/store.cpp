/*
 * Keeps document formats in one SQLite table, reached through a store that open builds after
 * making the folder and applying the table's definition. Saving validates the format first and
 * then lets the id decide between changing a row and adding one. That a name is used once per
 * target is enforced by a unique index, not by a query beforehand, so save turns the database's
 * refusal into a readable message.
 */
#include "formats/store.h"

#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "paths/folders.h"

namespace coffrely::formats {
namespace fs = std::filesystem;

namespace {

// The index covers target and lower(name) together: "Bill" and "bill" clash under one target,
// while two targets may each have a "Bill". IF NOT EXISTS lets the step run on a file that already
// has the table.
const db::StoreSpec kFormatSpec{
    .migratePrefix = "migrate formats db",
    .steps = {db::execStep("CREATE TABLE IF NOT EXISTS doc_format ("
                           "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, target TEXT NOT NULL, "
                           "spec TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL);"
                           "CREATE UNIQUE INDEX IF NOT EXISTS doc_format_name ON doc_format (target, lower(name));")},
};

// Accepts 1 to 41 characters, starting with a lowercase letter: "bank_2" passes, "2bank" and
// "Bank" do not.
bool isTarget(const std::string& target) {
  if (target.empty() || target.size() > 41 || target[0] < 'a' || target[0] > 'z') return false;
  for (char c : target) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

}  // namespace

void validateFormat(DocFormat& f) {
  f.name = trimSpace(f.name);
  f.target = trimSpace(f.target);
  if (f.name.empty()) throw Error("a name for the format is required");
  if (!isTarget(f.target)) throw Error("unknown kind of document for the format");
  const std::string invalid = "the format's definition is not valid JSON";
  // Checked before parsing, so an oversized text is not parsed at all. Exactly 262144 bytes still
  // passes, and the message gives the limit as 256 KB.
  if (f.spec.size() > kMaxSpecBytes) {
    throw Error(invalid + ": it is larger than " + std::to_string(kMaxSpecBytes / 1024) + " KB");
  }
  // The last argument makes a syntax error come back as a discarded value instead of an exception.
  // Valid JSON that is not an object, such as [], is refused too. The parsed value is used for
  // this check alone.
  Json parsed = Json::parse(f.spec, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) throw Error(invalid);
}

db::StoreFile FormatStore::fileIn(const fs::path& dataDir) { return db::StoreFile(dataDir / "formats.db"); }

FormatStore FormatStore::open(const db::StoreFile& file) {
  paths::makeDirs(file.folder());
  return FormatStore(db::openStore(file.path(), kFormatSpec));
}

std::vector<DocFormat> FormatStore::list() {
  return db::readRows(
      *db_,
      [](SQLite::Statement& q) {
        return DocFormat{q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString(),
                         q.getColumn(3).getString(), q.getColumn(4).getString(), q.getColumn(5).getString()};
      },
      "SELECT id, name, target, spec, created_at, updated_at FROM doc_format ORDER BY target, lower(name)");
}

// An id that is not stored, or an empty one, leads to an insert under a fresh id; the id sent is
// then dropped.
DocFormat FormatStore::save(DocFormat f) {
  validateFormat(f);
  const std::string now = nowStampNano();
  SQLite::Statement existing(*db_, "SELECT created_at, target FROM doc_format WHERE id = ?");
  existing.bind(1, f.id);
  try {
    if (existing.executeStep()) {
      if (existing.getColumn(1).getString() != f.target) {
        throw Error("a saved format can't change the kind of document it reads");
      }
      // Read before the reset, which ends access to the current row. The stored creation time wins
      // over whatever the caller sent.
      f.createdAt = existing.getColumn(0).getString();
      existing.reset();
      db::execute(*db_, "UPDATE doc_format SET name = ?, spec = ?, updated_at = ? WHERE id = ?", f.name, f.spec, now,
                  f.id);
    } else {
      existing.reset();
      f.id = newId();
      f.createdAt = now;
      db::execute(*db_,
                  "INSERT INTO doc_format (id, name, target, spec, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)",
                  f.id, f.name, f.target, f.spec, f.createdAt, now);
    }
  } catch (const Error&) {
    // Errors already worded for the user pass through as they are.
    throw;
  } catch (const std::exception& e) {
    if (db::isDuplicateKey(e)) throw Error("a format with that name already exists for this kind of document");
    throw Error(e.what());
  }
  f.updatedAt = now;
  return f;
}

void FormatStore::remove(const std::string& id) {
  db::changeOne(*db_, {}, "format not found", "DELETE FROM doc_format WHERE id = ?", id);
}

}  // namespace coffrely::formats
