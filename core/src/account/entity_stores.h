#pragma once
// account.db and credit_card.db in a profile's account folder: one store object per call.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "account/records.h"

namespace coffrely::account {

class BankAccountStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& accountDir);
  static BankAccountStore open(const db::StoreFile& file);

  std::vector<BankAccount> list();
  BankAccount get(const std::string& id);
  BankAccount insert(BankAccount account);  // validates; makes a new id
  void rename(const std::string& id, const std::string& name);
  void updateFields(const BankAccount& account);  // validates everything but the name
  void remove(const std::string& id);

 private:
  explicit BankAccountStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  std::unique_ptr<SQLite::Database> db_;
};

class CreditCardStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& accountDir);
  static CreditCardStore open(const db::StoreFile& file);

  std::vector<CreditCard> list();
  CreditCard get(const std::string& id);
  CreditCard insert(CreditCard card);
  void rename(const std::string& id, const std::string& name);
  void updateFields(const CreditCard& card);
  void remove(const std::string& id);

 private:
  explicit CreditCardStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  std::unique_ptr<SQLite::Database> db_;
};

// Keeps entity folder names distinct across accounts and cards, ignoring letter case. kind is
// "bank" or "credit_card" with the id of the entity being renamed, or empty for a new one.
void checkEntityName(const std::filesystem::path& accountDir, const std::string& name, const std::string& kind,
                     const std::string& id);

}  // namespace coffrely::account
