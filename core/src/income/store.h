#pragma once
// income.db in a profile's income folder: streams and their entries, one store object per call.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "income/records.h"

namespace coffrely::income {

inline constexpr const char* kStoreFileName = "income.db";

// A stream rename that also moves the stream's folder. The stored attachment paths under
// fromPrefix are rewritten to toPrefix in the rename's transaction; moveFiles runs before the
// commit (a throw from it leaves the store as it was) and undoMove runs if the commit then fails.
struct FolderMove {
  std::string fromPrefix;
  std::string toPrefix;
  std::function<void()> moveFiles;
  std::function<void()> undoMove;
};

class IncomeStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& incomeDir);
  static IncomeStore open(const db::StoreFile& file);

  std::vector<Stream> listStreams();  // creation order
  Stream getStream(const std::string& id);
  Stream createStream(Stream stream);
  Stream updateStream(const Stream& stream);  // source type, tax status and bank account only
  Stream renameStream(const std::string& id, const std::string& newName, const FolderMove* move = nullptr);
  void deleteStream(const std::string& id);  // with its entries

  // Empty filters match everything; the newest entry first.
  std::vector<Entry> listEntries(const std::string& streamId, const std::string& monthYear);
  Entry getEntry(const std::string& id);
  Entry createEntry(Entry entry);
  Entry updateEntry(Entry entry);
  void deleteEntry(const std::string& id);

  void renameProfileId(const std::string& oldName, const std::string& newName);

  // Rewrites every stored attachment path that begins with fromPrefix so that it begins with
  // toPrefix instead, in one transaction. Returns the number of entries changed.
  int rewritePathPrefix(const std::string& fromPrefix, const std::string& toPrefix);

 private:
  explicit IncomeStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  void requireStream(const std::string& id);
  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace coffrely::income
