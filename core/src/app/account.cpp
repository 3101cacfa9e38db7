// Bound methods of bank accounts and credit cards: each call opens the store it needs, and the
// entity folder follows the record through create, rename and delete.
#include <system_error>

#include "account/entity_stores.h"
#include "app/app.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "paths/files.h"
#include "paths/folders.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

// The words that differ between the two kinds in messages and checks.
struct EntityKind {
  const char* checkKind;  // "bank" or "credit_card"
  const char* words;      // "bank account" or "credit card"
};
constexpr EntityKind kBank{"bank", "bank account"};
constexpr EntityKind kCard{"credit_card", "credit card"};

void createEntityFolder(const fs::path& accountDir, const std::string& name, const EntityKind& kind) {
  wrapping(std::string("create ") + kind.words + " directory", [&] { paths::ensureEntityDir(accountDir, name); });
}

// Renames the record, then moves its folder; a failed move puts the old name back.
template <class Store>
void renameEntity(Store& store, const fs::path& accountDir, const std::string& id, const std::string& oldName,
                  const std::string& newName, const EntityKind& kind) {
  account::checkEntityName(accountDir, newName, kind.checkKind, id);
  store.rename(id, newName);
  const fs::path from = paths::entityDir(accountDir, oldName);
  const fs::path to = paths::entityDir(accountDir, newName);
  std::error_code ec;
  if (!fs::exists(from, ec)) {
    wrapping(std::string("create renamed ") + kind.words + " directory",
             [&] { paths::ensureEntityDir(accountDir, newName); });
    return;
  }
  try {
    paths::moveFolder(from, to);
  } catch (const std::exception& e) {
    try {
      store.rename(id, oldName);
    } catch (const std::exception& restore) {
      logLine(std::string("restore ") + kind.words + " name: " + restore.what());
    }
    throw wrapError(std::string("rename ") + kind.words + " directory", e);
  }
}

void removeEntityFolder(const fs::path& accountDir, const std::string& name, const EntityKind& kind) {
  const fs::path dir = paths::entityDir(accountDir, name);
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (ec) logLine(std::string("remove ") + kind.words + " directory " + quotedText(dir.string()) + ": " + ec.message());
}

}  // namespace

std::vector<account::BankAccount> App::ListBankAccounts(std::string profile) {
  return account::BankAccountStore::open(accountDirFor(profile)).list();
}

account::BankAccount App::CreateBankAccount(std::string profile, account::BankAccount a) {
  const fs::path dir = accountDirFor(profile);
  account::checkEntityName(dir, a.name, "", "");
  auto created = account::BankAccountStore::open(dir).insert(a);
  createEntityFolder(dir, created.name, kBank);
  return created;
}

account::BankAccount App::UpdateBankAccount(std::string profile, account::BankAccount a) {
  const fs::path dir = accountDirFor(profile);
  auto store = account::BankAccountStore::open(dir);
  auto stored = store.get(a.id);
  const std::string name = trimSpace(a.name);
  if (!name.empty() && name != stored.name) renameEntity(store, dir, stored.id, stored.name, name, kBank);
  store.updateFields(a);
  return store.get(a.id);
}

void App::DeleteBankAccount(std::string profile, std::string id) {
  const fs::path dir = accountDirFor(profile);
  auto store = account::BankAccountStore::open(dir);
  auto stored = store.get(id);
  store.remove(id);
  removeEntityFolder(dir, stored.name, kBank);
}

std::vector<account::CreditCard> App::ListCreditCards(std::string profile) {
  return account::CreditCardStore::open(accountDirFor(profile)).list();
}

account::CreditCard App::CreateCreditCard(std::string profile, account::CreditCard c) {
  const fs::path dir = accountDirFor(profile);
  account::checkEntityName(dir, c.name, "", "");
  auto created = account::CreditCardStore::open(dir).insert(c);
  createEntityFolder(dir, created.name, kCard);
  return created;
}

account::CreditCard App::UpdateCreditCard(std::string profile, account::CreditCard c) {
  const fs::path dir = accountDirFor(profile);
  auto store = account::CreditCardStore::open(dir);
  auto stored = store.get(c.id);
  const std::string name = trimSpace(c.name);
  if (!name.empty() && name != stored.name) renameEntity(store, dir, stored.id, stored.name, name, kCard);
  store.updateFields(c);
  return store.get(c.id);
}

void App::DeleteCreditCard(std::string profile, std::string id) {
  const fs::path dir = accountDirFor(profile);
  auto store = account::CreditCardStore::open(dir);
  auto stored = store.get(id);
  store.remove(id);
  removeEntityFolder(dir, stored.name, kCard);
}

}  // namespace coffrely
