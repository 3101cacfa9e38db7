/*
 * Stores bank accounts and credit cards in two separate SQLite files, with the same sequence for
 * both: fileIn() names the file, open() brings its schema up to date, and the returned store owns
 * the connection for its calls. Inserts and field updates validate first, and names change only
 * through rename. Each table keeps its own names unique, but neither can see the other, so
 * checkEntityName() compares a name against both files. The stores do not call it themselves; a
 * caller has to run it before an insert or a rename.
 */
#include "account/entity_stores.h"

#include <system_error>

#include "account/validate.h"
#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "paths/folders.h"

namespace coffrely::account {
namespace fs = std::filesystem;

namespace {

// The UNIQUE constraint compares exact bytes, so "Savings" and "savings" can both be stored as far
// as this table is concerned; checkEntityName() is what ignores case. IF NOT EXISTS leaves an
// existing table as it is, so editing this text does not add a column to files already created.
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

// readBank() takes the columns by position, so this order and its indexes must change together.
constexpr const char* kBankColumns =
    "SELECT id, name, bank, type, account_number, ifsc_code, branch_name, nominee_name FROM account";
// readCard() depends on this order in the same way.
constexpr const char* kCardColumns =
    "SELECT id, name, bank, type, card_number, expiry, limit_amount, billing_day, payment_days FROM credit_card";

// The first four columns are NOT NULL and read directly; the other four may be NULL and go through
// readOptionalText.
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
    // A NULL limit reads as 0, the value the record uses for "not set".
    c.limit = q.getColumn(6).isNull() ? 0 : q.getColumn(6).getDouble();
    c.billingDay = q.getColumn(7).getInt();
    c.paymentDays = q.getColumn(8).getInt();
    return c;
  });
}

// The rename shared by both kinds: texts differ only in the kind's words.
void renameRow(SQLite::Database& db, const char* table, const std::string& kindWords, const std::string& id,
               const std::string& name) {
  if (name.empty()) throw Error(kindWords + " name is required");
  // The words passed in build the messages: "bank account" gives "rename bank account" and "bank
  // account name already in use". The second is meant for a clash with the UNIQUE constraint on
  // name.
  const int changed = db::wrappingTaken("rename " + kindWords, kindWords + " name already in use", [&] {
    // SQL cannot bind a table name as a parameter, so it is joined into the text. It must stay a
    // literal supplied by this code; the name and id are bound.
    return db::execute(db, std::string("UPDATE ") + table + " SET name = ? WHERE id = ?", name, id);
  });
  // SQLite counts a row that the WHERE clause matched even if its value stays the same, so
  // renaming to the current name is not reported as missing.
  if (changed == 0) throw Error(kindWords + " not found");
}

// Deletes only the row in this file; an entity's statements and transactions are not touched here.
void deleteRow(SQLite::Database& db, const char* table, const std::string& kindWords, const std::string& id) {
  db::changeOne(db, "delete " + kindWords, kindWords + " not found",
                std::string("DELETE FROM ") + table + " WHERE id = ?", id);
}

// Using the error_code overload, a missing or unreadable path gives false instead of an exception.
bool isFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

// ---- bank accounts ----

db::StoreFile BankAccountStore::fileIn(const fs::path& accountDir) { return db::StoreFile(accountDir / "account.db"); }

// Each call opens its own connection, which closes when the returned store is destroyed.
BankAccountStore BankAccountStore::open(const db::StoreFile& file) {
  return BankAccountStore(db::openStore(file.path(), kBankSpec));
}

// The primary key is text, so rowid is a separate counter, and ordering by it lists accounts in
// the order they were added.
std::vector<BankAccount> BankAccountStore::list() {
  return wrapping("list bank accounts",
                  [&] { return db::readRows(*db_, readBank, std::string(kBankColumns) + " ORDER BY rowid"); });
}

BankAccount BankAccountStore::get(const std::string& id) {
  return db::readOne(*db_, {}, "bank account not found", readBank, std::string(kBankColumns) + " WHERE id = ?", id);
}

// Takes the account by value, replaces any id the caller set and returns the copy, so the result
// is the way to learn the new id. Validation runs first, so a rejected account never reaches the
// database.
BankAccount BankAccountStore::insert(BankAccount a) {
  validateNewBankAccount(a);
  a.id = newId();
  db::wrappingTaken("insert bank account", "bank account name already in use", [&] {
    db::execute(*db_,
                "INSERT INTO account (id, name, bank, type, account_number, ifsc_code, branch_name, "
                "nominee_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                a.id, a.name, a.bank, a.type, db::OptionalText{a.accountNumber}, db::OptionalText{a.ifscCode},
                db::OptionalText{a.branchName}, db::OptionalText{a.nomineeName});
  });
  return a;
}

void BankAccountStore::rename(const std::string& id, const std::string& name) {
  renameRow(*db_, "account", "bank account", id, name);
}

// The UPDATE leaves out the name, so a changed a.name has no effect here; rename() is the only way
// to change it. No matching id ends in "bank account not found".
void BankAccountStore::updateFields(const BankAccount& a) {
  validateBankAccountFields(a);
  db::changeOne(*db_, "update bank account", "bank account not found",
                "UPDATE account SET bank = ?, type = ?, account_number = ?, ifsc_code = ?, "
                "branch_name = ?, nominee_name = ? WHERE id = ?",
                a.bank, a.type, db::OptionalText{a.accountNumber}, db::OptionalText{a.ifscCode},
                db::OptionalText{a.branchName}, db::OptionalText{a.nomineeName}, a.id);
}

void BankAccountStore::remove(const std::string& id) { deleteRow(*db_, "account", "bank account", id); }

// ---- credit cards ----

db::StoreFile CreditCardStore::fileIn(const fs::path& accountDir) {
  return db::StoreFile(accountDir / "credit_card.db");
}

CreditCardStore CreditCardStore::open(const db::StoreFile& file) {
  return CreditCardStore(db::openStore(file.path(), kCardSpec));
}

// Lists cards in the order they were added, as for bank accounts.
std::vector<CreditCard> CreditCardStore::list() {
  return wrapping("list credit cards",
                  [&] { return db::readRows(*db_, readCard, std::string(kCardColumns) + " ORDER BY rowid"); });
}

CreditCard CreditCardStore::get(const std::string& id) {
  return db::readOne(*db_, {}, "credit card not found", readCard, std::string(kCardColumns) + " WHERE id = ?", id);
}

// As with accounts, the id is always new and the returned copy carries it. The limit is bound
// through OptionalAmount, while billing day and payment days are plain numbers because their
// columns are NOT NULL.
CreditCard CreditCardStore::insert(CreditCard c) {
  validateNewCreditCard(c);
  c.id = newId();
  db::wrappingTaken("insert credit card", "credit card name already in use", [&] {
    db::execute(*db_,
                "INSERT INTO credit_card (id, name, bank, type, card_number, expiry, limit_amount, "
                "billing_day, payment_days) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                c.id, c.name, c.bank, c.type, db::OptionalText{c.cardNumber}, db::OptionalText{c.expiry},
                db::OptionalAmount{c.limit}, c.billingDay, c.paymentDays);
  });
  return c;
}

void CreditCardStore::rename(const std::string& id, const std::string& name) {
  renameRow(*db_, "credit_card", "credit card", id, name);
}

// c.id selects the row and c.name is ignored, so a rename needs its own call.
void CreditCardStore::updateFields(const CreditCard& c) {
  validateCreditCardFields(c);
  db::changeOne(*db_, "update credit card", "credit card not found",
                "UPDATE credit_card SET bank = ?, type = ?, card_number = ?, expiry = ?, limit_amount = ?, "
                "billing_day = ?, payment_days = ? WHERE id = ?",
                c.bank, c.type, db::OptionalText{c.cardNumber}, db::OptionalText{c.expiry}, db::OptionalAmount{c.limit},
                c.billingDay, c.paymentDays, c.id);
}

void CreditCardStore::remove(const std::string& id) { deleteRow(*db_, "credit_card", "credit card", id); }

// ---- names shared by both kinds ----

void checkEntityName(const fs::path& accountDir, const std::string& name, const std::string& kind,
                     const std::string& id) {
  // Returning here means only that no clash was looked for, not that a blank name is acceptable;
  // renameRow() rejects an empty one itself.
  if (trimSpace(name).empty()) return;
  // Compares the folder names the entities would get, not the names as typed, so two different
  // names that sanitise to the same folder also clash.
  const std::string folder = lowerCase(paths::sanitizeDirName(name, paths::kEntityFallback));
  auto clashes = [&](const std::string& otherName) {
    return lowerCase(paths::sanitizeDirName(otherName, paths::kEntityFallback)) == folder;
  };
  const std::string taken = "name already used by another account or credit card";
  // Without a file there are no names to compare, and checking first avoids running open() and its
  // schema step just for a lookup.
  if (const auto file = BankAccountStore::fileIn(accountDir); isFile(file.path())) {
    for (const auto& a : BankAccountStore::open(file).list()) {
      // An entity must not clash with itself, so changing "Hdfc" to "HDFC" on the same account
      // passes. Both kind and id have to match; for a new entity kind is empty and no row is
      // skipped.
      if (!(kind == "bank" && a.id == id) && clashes(a.name)) throw Error(taken);
    }
  }
  if (const auto file = CreditCardStore::fileIn(accountDir); isFile(file.path())) {
    for (const auto& c : CreditCardStore::open(file).list()) {
      // Only a card being renamed is skipped here. It has already been compared with all the
      // accounts above, since its kind is not "bank".
      if (!(kind == "credit_card" && c.id == id) && clashes(c.name)) throw Error(taken);
    }
  }
}

}  // namespace coffrely::account
