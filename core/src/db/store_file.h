#pragma once
// Opening a store's SQLite file the one way every store does: busy timeout, extra pragmas, a
// single connection for the handle's life, and the store's schema steps.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/migrate.h"

namespace coffrely::db {

struct StoreSpec {
  std::string migratePrefix;                              // "migrate profiles table"
  std::vector<std::string> extraPragmas;                  // "foreign_keys(1)" style, run on open
  bool enableForeignKeys = false;                         // "PRAGMA foreign_keys = ON" before migrating
  std::string foreignKeysPrefix = "enable foreign keys";  // empty: the error goes unwrapped
  std::vector<Step> steps;
  // A handle that several call threads use (the profile list) keeps SQLite's own mutex on the
  // connection; a per-call handle is only ever used by the thread that opened it, and taking a
  // mutex around every step and column read would cost a summary of a million rows dearly.
  bool sharedAcrossThreads = false;
};

constexpr int kBusyTimeoutMs = 5000;

// The path of one store's database file, as a type of its own: every store opens with
// `open(const StoreFile&)`, so a folder passed where the file belongs does not compile. A store
// names its file with `fileIn(folder)`; a file found on disk is wrapped by hand, in plain view.
class StoreFile {
 public:
  explicit StoreFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path folder() const { return path_.parent_path(); }

 private:
  std::filesystem::path path_;
};

// Opens (creating when missing) and migrates the file. A file that cannot be opened fails the
// way a failed first read does: "<migratePrefix>: read schema version: <error>".
std::unique_ptr<SQLite::Database> openStore(const std::filesystem::path& file, const StoreSpec& spec);

}  // namespace coffrely::db
