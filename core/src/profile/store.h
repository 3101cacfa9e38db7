#pragma once
// The profile list (profiles.db in the data folder): one handle for the program's life, with one
// connection, so profile operations never interleave.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "profile/profile.h"

namespace coffrely::profile {

class Store {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& dataDir);
  // Opens and migrates the file, then makes sure Guest exists when the list is empty. The
  // data folder is the one that holds the file.
  static std::unique_ptr<Store> open(const db::StoreFile& file);

  std::vector<Profile> list();
  Profile get(const std::string& name);
  Profile create(const Profile& profile);
  Profile update(const Profile& profile);
  // Returns the renamed record; the caller brings along records that carry the old name.
  Profile rename(const std::string& current, const std::string& newName);
  void remove(const std::string& name);

  // The profile's sub-folders, named from the stored profile ("profile not found" otherwise).
  std::filesystem::path profileDir(const std::string& name);
  std::filesystem::path dbDir(const std::string& name);
  std::filesystem::path accountDir(const std::string& name);
  std::filesystem::path incomeDocsDir(const std::string& name);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  void close();

 private:
  Store(std::filesystem::path dataDir, std::unique_ptr<SQLite::Database> db);
  void ensureDefaultProfile();
  void ensureGuestProfile();
  Profile getLocked(const std::string& name);
  int countLocked();
  SQLite::Database& db();

  std::filesystem::path dataDir_;
  std::unique_ptr<SQLite::Database> db_;
  std::recursive_mutex mutex_;
};

}  // namespace coffrely::profile
