#include "db/store_file.h"
#include "base/file_path.h"

#include "base/error.h"

namespace coffrely::db {
namespace {

// "foreign_keys(1)" is the open-string form of "PRAGMA foreign_keys = 1".
std::string pragmaStatement(const std::string& pragma) {
  auto open = pragma.find('(');
  // The '(' test comes first, so back() is not reached for an empty string.
  if (open == std::string::npos || pragma.back() != ')') return "PRAGMA " + pragma;
  return "PRAGMA " + pragma.substr(0, open) + " = " + pragma.substr(open + 1, pragma.size() - open - 2);
}

}  // namespace

std::unique_ptr<SQLite::Database> openStore(const std::filesystem::path& file, const StoreSpec& spec) {
  std::unique_ptr<SQLite::Database> db;
  try {
    const int threading = spec.sharedAcrossThreads ? SQLite::OPEN_FULLMUTEX : SQLite::OPEN_NOMUTEX;
    db = std::make_unique<SQLite::Database>(utf8Of(file), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | threading);
    db->setBusyTimeout(kBusyTimeoutMs);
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
