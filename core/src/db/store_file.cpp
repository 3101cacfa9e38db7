#include "db/store_file.h"
#include "base/file_path.h"

#include <system_error>

#include <sqlite3.h>

#include "base/error.h"
#include "db/busy_wait.h"

namespace coffrely::db {
namespace {

// A store file or its journal planted as a symbolic link would carry every write to wherever it
// points, outside the data folder, as a linked folder would; both are refused the same way.
void refuseLinks(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm", "-busy"}) {
    const std::filesystem::path part = file.string() + suffix;
    std::error_code ec;
    if (std::filesystem::symlink_status(part, ec).type() == std::filesystem::file_type::symlink) {
      throw Error("store file " + part.filename().string() + " is a symbolic link");
    }
  }
}

// "foreign_keys(1)" is the open-string form of "PRAGMA foreign_keys = 1".
std::string pragmaStatement(const std::string& pragma) {
  auto open = pragma.find('(');
  if (open == std::string::npos || pragma.back() != ')') return "PRAGMA " + pragma;
  return "PRAGMA " + pragma.substr(0, open) + " = " + pragma.substr(open + 1, pragma.size() - open - 2);
}

}  // namespace

std::unique_ptr<SQLite::Database> openStore(const std::filesystem::path& file, const StoreSpec& spec) {
  std::unique_ptr<SQLite::Database> db;
  refuseLinks(file);
  try {
    const int threading = spec.sharedAcrossThreads ? SQLite::OPEN_FULLMUTEX : SQLite::OPEN_NOMUTEX;
    // NOFOLLOW makes SQLite itself refuse a link in the file's own place, so one planted after
    // the check above is refused too.
    db = std::make_unique<SQLite::Database>(
        utf8Of(file), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | threading | SQLITE_OPEN_NOFOLLOW);
    installBusyWait(*db);
    for (const auto& pragma : spec.extraPragmas) db->exec(pragmaStatement(pragma));
  } catch (const std::exception& e) {
    throw Error(spec.migratePrefix + ": read schema version: " + e.what());
  }
  if (spec.enableForeignKeys) {
    try {
      db->exec("PRAGMA foreign_keys = ON");
    } catch (const std::exception& e) {
      if (spec.foreignKeysPrefix.empty()) throw Error(e.what());
      throw wrapError(spec.foreignKeysPrefix, e);
    }
  }
  wrapping(spec.migratePrefix, [&] { migrate(*db, spec.steps); });
  return db;
}

}  // namespace coffrely::db
