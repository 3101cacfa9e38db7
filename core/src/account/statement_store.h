#pragma once
// statements.db in an entity folder.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "account/records.h"

namespace coffrely::account {

class StatementStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& accountDir, const std::string& entityName);
  // Creates the entity folder when missing, then opens (creating and migrating) the file.
  static StatementStore open(const db::StoreFile& file);

  std::vector<Statement> list();  // the statement added last first
  Statement get(const std::string& id);
  Statement insert(Statement statement);
  Statement update(const Statement& statement);
  void remove(const std::string& id);
  // How many statements other than `exceptId` point at this file.
  int countOtherUsers(const std::string& filePath, const std::string& exceptId);
  // Rewrites every stored file path that begins with fromPrefix so that it begins with toPrefix
  // instead, in one transaction; the entity folder or the profile folder moved. Returns the
  // number of statements changed.
  int rewritePathPrefix(const std::string& fromPrefix, const std::string& toPrefix);

 private:
  explicit StatementStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  std::unique_ptr<SQLite::Database> db_;
};

// The name a saved statement file gets: entity, start and end labels joined by "_", then the
// extension of the user's file.
std::string statementFileName(const std::string& entityName, const std::string& startLabel, const std::string& endLabel,
                              const std::string& userFileName);

std::string sanitizeStatementFileNamePart(const std::string& part);

}  // namespace coffrely::account
