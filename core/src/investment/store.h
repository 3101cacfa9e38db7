#pragma once
// investment.db in a profile's db folder: holdings, their redemptions, revaluations and imports.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "investment/records.h"

namespace coffrely::investment {

inline constexpr const char* kStoreFileName = "investment.db";

class InvestmentStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& dbDir);
  static InvestmentStore open(const db::StoreFile& file);

  std::vector<Investment> list();  // newest investment date first, then by name
  Investment get(const std::string& id);
  Investment insert(Investment row);  // validated, with a new id
  // Status and parent stay as stored: they change only through recordUpdate, importBatch and
  // remove. The attachment path is taken from `row`.
  Investment update(Investment row);
  // Removes the row with its redemptions (reopening the holding when the row was a redemption)
  // and returns what was removed, the row first, so their files can go too.
  std::vector<Investment> remove(const std::string& id);
  Investment setAttachment(const std::string& id, const std::string& path);

  UpdateResult recordUpdate(const Update& update);
  ImportResult importBatch(const ImportBatch& batch);  // all or nothing

  // Rewrites every stored attachment path that begins with fromPrefix so that it begins with
  // toPrefix instead, in one transaction. Returns the number of rows changed.
  int rewritePathPrefix(const std::string& fromPrefix, const std::string& toPrefix);

 private:
  explicit InvestmentStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  std::vector<Investment> children(const std::string& parentId);
  void saveValuation(const Investment& row, bool withStatus, bool withMaturity);
  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace coffrely::investment
