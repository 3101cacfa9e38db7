#include "account/entity_stores.h"

#include <system_error>

#include "account/validate.h"
#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/store_file.h"
#include "db/values.h"
#include "paths/folders.h"

namespace coffrely::account {
namespace fs = std::filesystem;

namespace {

const db::StoreSpec kBankSpec{
    .migratePrefix = "migrate account schema",
    .steps = {db::execStep("CREATE TABLE IF NOT EXISTS account ("
                           "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE, bank TEXT NOT NULL, "
                           "type TEXT NOT NULL, account_number TEXT, ifsc_code TEXT, branch_name TEXT, "
                           "nominee_name TEXT)")},
};

const db::StoreSpec kCardSpec{
    .migratePrefix = "migrate credit card schema",
    .steps = {db::execStep("CREATE TABLE IF NOT EXISTS credit_card ("
                           "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE, bank TEXT NOT NULL, "
                           "type TEXT NOT NULL, card_number TEXT, expiry TEXT, limit_amount REAL, "
                           "billing_day INTEGER NOT NULL, payment_days INTEGER NOT NULL)")},
};

constexpr const char* kBankColumns =
    "SELECT id, name, bank, type, account_number, ifsc_code, branch_name, nominee_name FROM account";
constexpr const char* kCardColumns =
    "SELECT id, name, bank, type, card_number, expiry, limit_amount, billing_day, payment_days FROM credit_card";

BankAccount readBank(SQLite::Statement& q) {
  return wrapping("scan bank account", [&] {
    BankAccount a;
    a.id = q.getColumn(0).getString();
    a.name = q.getColumn(1).getString();
    a.bank = q.getColumn(2).getString();
    a.type = q.getColumn(3).getString();
    a.accountNumber = db::readOptionalText(q.getColumn(4));
    a.ifscCode = db::readOptionalText(q.getColumn(5));
    a.branchName = db::readOptionalText(q.getColumn(6));
    a.nomineeName = db::readOptionalText(q.getColumn(7));
    return a;
  });
}

CreditCard readCard(SQLite::Statement& q) {
  return wrapping("scan credit card", [&] {
    CreditCard c;
    c.id = q.getColumn(0).getString();
    c.name = q.getColumn(1).getString();
    c.bank = q.getColumn(2).getString();
    c.type = q.getColumn(3).getString();
    c.cardNumber = db::readOptionalText(q.getColumn(4));
    c.expiry = db::readOptionalText(q.getColumn(5));
    c.limit = q.getColumn(6).isNull() ? 0 : q.getColumn(6).getDouble();
    c.billingDay = q.getColumn(7).getInt();
    c.paymentDays = q.getColumn(8).getInt();
    return c;
  });
}

void bindOptionalAmount(SQLite::Statement& q, int index, double amount) {
  if (amount == 0) {
    q.bind(index);
  } else {
    q.bind(index, amount);
  }
}

// The rename shared by both kinds: texts differ only in the kind's words.
void renameRow(SQLite::Database& db, const char* table, const std::string& kindWords, const std::string& id,
               const std::string& name) {
  if (name.empty()) throw Error(kindWords + " name is required");
  int changed = 0;
  try {
    SQLite::Statement q(db, std::string("UPDATE ") + table + " SET name = ? WHERE id = ?");
    q.bind(1, name);
    q.bind(2, id);
    changed = q.exec();
  } catch (const std::exception& e) {
    if (db::isDuplicateKey(e)) throw Error(kindWords + " name already in use");
    throw wrapError("rename " + kindWords, e);
  }
  if (changed == 0) throw Error(kindWords + " not found");
}

void deleteRow(SQLite::Database& db, const char* table, const std::string& kindWords, const std::string& id) {
  int changed = wrapping("delete " + kindWords, [&] {
    SQLite::Statement q(db, std::string("DELETE FROM ") + table + " WHERE id = ?");
    q.bind(1, id);
    return q.exec();
  });
  if (changed == 0) throw Error(kindWords + " not found");
}

bool isFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

// ---- bank accounts ----

fs::path BankAccountStore::fileIn(const fs::path& accountDir) { return accountDir / "account.db"; }

BankAccountStore BankAccountStore::open(const fs::path& accountDir) {
  return BankAccountStore(db::openStore(fileIn(accountDir), kBankSpec));
}

std::vector<BankAccount> BankAccountStore::list() {
  return wrapping("list bank accounts", [&] {
    std::vector<BankAccount> out;
    SQLite::Statement q(*db_, std::string(kBankColumns) + " ORDER BY rowid");
    while (q.executeStep()) out.push_back(readBank(q));
    return out;
  });
}

BankAccount BankAccountStore::get(const std::string& id) {
  SQLite::Statement q(*db_, std::string(kBankColumns) + " WHERE id = ?");
  q.bind(1, id);
  if (!q.executeStep()) throw Error("bank account not found");
  return readBank(q);
}

BankAccount BankAccountStore::insert(BankAccount a) {
  validateNewBankAccount(a);
  a.id = newId();
  try {
    SQLite::Statement q(*db_,
                        "INSERT INTO account (id, name, bank, type, account_number, ifsc_code, branch_name, "
                        "nominee_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, a.id);
    q.bind(2, a.name);
    q.bind(3, a.bank);
    q.bind(4, a.type);
    db::bindOptionalText(q, 5, a.accountNumber);
    db::bindOptionalText(q, 6, a.ifscCode);
    db::bindOptionalText(q, 7, a.branchName);
    db::bindOptionalText(q, 8, a.nomineeName);
    q.exec();
  } catch (const std::exception& e) {
    if (db::isDuplicateKey(e)) throw Error("bank account name already in use");
    throw wrapError("insert bank account", e);
  }
  return a;
}

void BankAccountStore::rename(const std::string& id, const std::string& name) {
  renameRow(*db_, "account", "bank account", id, name);
}

void BankAccountStore::updateFields(const BankAccount& a) {
  validateBankAccountFields(a);
  int changed = wrapping("update bank account", [&] {
    SQLite::Statement q(*db_,
                        "UPDATE account SET bank = ?, type = ?, account_number = ?, ifsc_code = ?, "
                        "branch_name = ?, nominee_name = ? WHERE id = ?");
    q.bind(1, a.bank);
    q.bind(2, a.type);
    db::bindOptionalText(q, 3, a.accountNumber);
    db::bindOptionalText(q, 4, a.ifscCode);
    db::bindOptionalText(q, 5, a.branchName);
    db::bindOptionalText(q, 6, a.nomineeName);
    q.bind(7, a.id);
    return q.exec();
  });
  if (changed == 0) throw Error("bank account not found");
}

void BankAccountStore::remove(const std::string& id) { deleteRow(*db_, "account", "bank account", id); }

// ---- credit cards ----

fs::path CreditCardStore::fileIn(const fs::path& accountDir) { return accountDir / "credit_card.db"; }

CreditCardStore CreditCardStore::open(const fs::path& accountDir) {
  return CreditCardStore(db::openStore(fileIn(accountDir), kCardSpec));
}

std::vector<CreditCard> CreditCardStore::list() {
  return wrapping("list credit cards", [&] {
    std::vector<CreditCard> out;
    SQLite::Statement q(*db_, std::string(kCardColumns) + " ORDER BY rowid");
    while (q.executeStep()) out.push_back(readCard(q));
    return out;
  });
}

CreditCard CreditCardStore::get(const std::string& id) {
  SQLite::Statement q(*db_, std::string(kCardColumns) + " WHERE id = ?");
  q.bind(1, id);
  if (!q.executeStep()) throw Error("credit card not found");
  return readCard(q);
}

CreditCard CreditCardStore::insert(CreditCard c) {
  validateNewCreditCard(c);
  c.id = newId();
  try {
    SQLite::Statement q(*db_,
                        "INSERT INTO credit_card (id, name, bank, type, card_number, expiry, limit_amount, "
                        "billing_day, payment_days) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, c.id);
    q.bind(2, c.name);
    q.bind(3, c.bank);
    q.bind(4, c.type);
    db::bindOptionalText(q, 5, c.cardNumber);
    db::bindOptionalText(q, 6, c.expiry);
    bindOptionalAmount(q, 7, c.limit);
    q.bind(8, c.billingDay);
    q.bind(9, c.paymentDays);
    q.exec();
  } catch (const std::exception& e) {
    if (db::isDuplicateKey(e)) throw Error("credit card name already in use");
    throw wrapError("insert credit card", e);
  }
  return c;
}

void CreditCardStore::rename(const std::string& id, const std::string& name) {
  renameRow(*db_, "credit_card", "credit card", id, name);
}

void CreditCardStore::updateFields(const CreditCard& c) {
  validateCreditCardFields(c);
  int changed = wrapping("update credit card", [&] {
    SQLite::Statement q(*db_,
                        "UPDATE credit_card SET bank = ?, type = ?, card_number = ?, expiry = ?, limit_amount = ?, "
                        "billing_day = ?, payment_days = ? WHERE id = ?");
    q.bind(1, c.bank);
    q.bind(2, c.type);
    db::bindOptionalText(q, 3, c.cardNumber);
    db::bindOptionalText(q, 4, c.expiry);
    bindOptionalAmount(q, 5, c.limit);
    q.bind(6, c.billingDay);
    q.bind(7, c.paymentDays);
    q.bind(8, c.id);
    return q.exec();
  });
  if (changed == 0) throw Error("credit card not found");
}

void CreditCardStore::remove(const std::string& id) { deleteRow(*db_, "credit_card", "credit card", id); }

// ---- names shared by both kinds ----

void checkEntityName(const fs::path& accountDir, const std::string& name, const std::string& kind,
                     const std::string& id) {
  if (trimSpace(name).empty()) return;
  const std::string folder = lowerCase(paths::sanitizeDirName(name, paths::kEntityFallback));
  auto clashes = [&](const std::string& otherName) {
    return lowerCase(paths::sanitizeDirName(otherName, paths::kEntityFallback)) == folder;
  };
  const std::string taken = "name already used by another account or credit card";
  if (isFile(BankAccountStore::fileIn(accountDir))) {
    for (const auto& a : BankAccountStore::open(accountDir).list()) {
      if (!(kind == "bank" && a.id == id) && clashes(a.name)) throw Error(taken);
    }
  }
  if (isFile(CreditCardStore::fileIn(accountDir))) {
    for (const auto& c : CreditCardStore::open(accountDir).list()) {
      if (!(kind == "credit_card" && c.id == id) && clashes(c.name)) throw Error(taken);
    }
  }
}

}  // namespace coffrely::account
