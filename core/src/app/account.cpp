// Bound methods of bank accounts and credit cards: each call opens the store it needs, and the
// entity folder follows the record through create, rename and delete.
#include <system_error>

#include "account/entity_stores.h"
#include "account/statement_store.h"
#include "app/app.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "paths/attachment.h"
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

// The attachment path every file inside `folder` starts with.
std::string folderPrefix(const fs::path& dataDir, const fs::path& folder) {
  return paths::attachmentPathOf(dataDir, folder) + static_cast<char>(fs::path::preferred_separator);
}

// Points the entity's statements at the files' new place after its folder moved. The store
// lives in the moved folder, so it is opened there; an entity without statements has none.
void rewriteStatementPaths(const fs::path& dataDir, const fs::path& from, const fs::path& to) {
  const fs::path file = to / "statements.db";
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  account::StatementStore::openFile(file).rewritePathPrefix(folderPrefix(dataDir, from), folderPrefix(dataDir, to));
}

// Renames the record, then moves its folder and points the stored statement paths at the moved
// files; when the move or the paths fail, the folder and the old name are put back.
template <class Store>
void renameEntity(Store& store, const fs::path& dataDir, const fs::path& accountDir, const std::string& id,
                  const std::string& oldName, const std::string& newName, const EntityKind& kind) {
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
  auto restoreName = [&] {
    try {
      store.rename(id, oldName);
    } catch (const std::exception& restore) {
      logLine(std::string("restore ") + kind.words + " name: " + restore.what());
    }
  };
  try {
    paths::moveFolder(from, to);
  } catch (const std::exception& e) {
    restoreName();
    throw wrapError(std::string("rename ") + kind.words + " directory", e);
  }
  try {
    rewriteStatementPaths(dataDir, from, to);
  } catch (const std::exception& e) {
    // The paths still name the old folder, so the folder goes back there with the name.
    try {
      paths::moveFolder(to, from);
      restoreName();
    } catch (const std::exception& back) {
      logLine(std::string("move ") + kind.words + " directory back: " + back.what());
    }
    throw wrapError(std::string("update ") + kind.words + " statement paths", e);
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
  if (!name.empty() && name != stored.name) renameEntity(store, dataDir_, dir, stored.id, stored.name, name, kBank);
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
  if (!name.empty() && name != stored.name) renameEntity(store, dataDir_, dir, stored.id, stored.name, name, kCard);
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
