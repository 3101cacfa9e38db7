#include "formats/store.h"

#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/store_file.h"
#include "paths/folders.h"

namespace coffrely::formats {
namespace fs = std::filesystem;

namespace {

const db::StoreSpec kFormatSpec{
    .migratePrefix = "migrate formats db",
    .steps = {db::execStep("CREATE TABLE IF NOT EXISTS doc_format ("
                           "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, target TEXT NOT NULL, "
                           "spec TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL);"
                           "CREATE UNIQUE INDEX IF NOT EXISTS doc_format_name ON doc_format (target, lower(name));")},
};

bool isTarget(const std::string& target) {
  if (target.empty() || target.size() > 41 || target[0] < 'a' || target[0] > 'z') return false;
  for (char c : target) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

bool mentionsUnique(const std::exception& e) { return lowerCase(e.what()).find("unique") != std::string::npos; }

}  // namespace

void validateFormat(DocFormat& f) {
  f.name = trimSpace(f.name);
  f.target = trimSpace(f.target);
  if (f.name.empty()) throw Error("a name for the format is required");
  if (!isTarget(f.target)) throw Error("unknown kind of document for the format");
  const std::string invalid = "the format's definition is not valid JSON";
  if (f.spec.size() > kMaxSpecBytes) {
    throw Error(invalid + ": it is larger than " + std::to_string(kMaxSpecBytes / 1024) + " KB");
  }
  Json parsed = Json::parse(f.spec, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) throw Error(invalid);
}

FormatStore FormatStore::open(const fs::path& dataDir) {
  paths::makeDirs(dataDir);
  return FormatStore(db::openStore(dataDir / "formats.db", kFormatSpec));
}

std::vector<DocFormat> FormatStore::list() {
  std::vector<DocFormat> out;
  SQLite::Statement q(*db_,
                      "SELECT id, name, target, spec, created_at, updated_at FROM doc_format "
                      "ORDER BY target, lower(name)");
  while (q.executeStep()) {
    out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString(),
                   q.getColumn(3).getString(), q.getColumn(4).getString(), q.getColumn(5).getString()});
  }
  return out;
}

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
      f.createdAt = existing.getColumn(0).getString();
      existing.reset();
      SQLite::Statement update(*db_, "UPDATE doc_format SET name = ?, spec = ?, updated_at = ? WHERE id = ?");
      update.bind(1, f.name);
      update.bind(2, f.spec);
      update.bind(3, now);
      update.bind(4, f.id);
      update.exec();
    } else {
      existing.reset();
      f.id = newId();
      f.createdAt = now;
      SQLite::Statement insert(*db_,
                               "INSERT INTO doc_format (id, name, target, spec, created_at, updated_at) "
                               "VALUES (?, ?, ?, ?, ?, ?)");
      insert.bind(1, f.id);
      insert.bind(2, f.name);
      insert.bind(3, f.target);
      insert.bind(4, f.spec);
      insert.bind(5, f.createdAt);
      insert.bind(6, now);
      insert.exec();
    }
  } catch (const Error&) {
    throw;
  } catch (const std::exception& e) {
    if (mentionsUnique(e)) throw Error("a format with that name already exists for this kind of document");
    throw Error(e.what());
  }
  f.updatedAt = now;
  return f;
}

void FormatStore::remove(const std::string& id) {
  SQLite::Statement q(*db_, "DELETE FROM doc_format WHERE id = ?");
  q.bind(1, id);
  if (q.exec() == 0) throw Error("format not found");
}

}  // namespace coffrely::formats
