#pragma once
// vault.db in the profile's database folder: folders and groups (shelves) and the documents
// filed in them.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "vault/records.h"

namespace coffrely::vault {

inline constexpr const char* kVaultDbFile = "vault.db";

class VaultStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& dbDir);
  // Opens (creating and migrating) the file.
  static VaultStore open(const db::StoreFile& file);

  Shelf createFolder(const std::string& name);
  Shelf createGroup(const std::string& name);
  std::vector<Shelf> listFolders();  // creation order
  std::vector<Shelf> listGroups();   // creation order

  Doc createDoc(Doc doc);
  Doc updateDoc(Doc doc);
  void deleteDoc(const std::string& id);
  Doc getDoc(const std::string& id);
  std::vector<Doc> listDocs();  // in the vault's listing order

  // Each of these changes all listed documents or none.
  void moveDocs(const std::vector<std::string>& ids, const std::string& folderId);
  void addDocsToGroup(const std::vector<std::string>& ids, const std::string& groupId);
  void removeDocsFromGroup(const std::vector<std::string>& ids, const std::string& groupId);

  // Points every attachment path under the folder `from` (an attachment path) at the same place
  // under `to`, in one transaction; used when that folder moved. Returns the rows changed.
  int rewritePathPrefix(const std::string& from, const std::string& to);

 private:
  explicit VaultStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  Shelf createShelf(const char* table, const std::string& name);
  std::vector<Shelf> listShelves(const char* query);
  std::vector<Doc> query(const std::optional<std::string>& id);
  void setGroups(const Doc& doc);

  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace coffrely::vault
