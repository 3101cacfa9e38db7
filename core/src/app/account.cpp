// Bound methods of bank accounts and credit cards: each call opens the store it needs, and the
// entity folder follows the record through create, rename and delete.
#include <system_error>
#include <utility>

#include "account/entity_stores.h"
#include "base/file_path.h"
#include "account/statement_store.h"
#include "app/app.h"
#include "base/error.h"
#include "base/log.h"
#include "base/steps.h"
#include "base/text.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"
#include "paths/rename_journal.h"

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

// A new record whose folder cannot be made (a name too long for the file system, say) would be
// listed and unusable, so the row goes again and the folder's error is reported.
template <class Store>
void createEntityFolderOrUndo(Store& store, const fs::path& accountDir, const std::string& id, const std::string& name,
                              const EntityKind& kind) {
  try {
    createEntityFolder(accountDir, name, kind);
  } catch (...) {
    try {
      store.remove(id);
    } catch (const std::exception& e) {
      logLine(std::string("remove ") + kind.words + " whose folder failed: " + e.what());
    }
    throw;
  }
}

// The attachment path every file inside `folder` starts with (stored paths use "/" everywhere).
std::string folderPrefix(const fs::path& dataDir, const fs::path& folder) {
  return paths::attachmentPathOf(dataDir, folder) + '/';
}

// Points the entity's statements at the files' new place after its folder moved. The store
// lives in the moved folder, so it is opened there; an entity without statements has none.
void rewriteStatementPaths(const fs::path& dataDir, const fs::path& from, const fs::path& to) {
  const fs::path file = to / "statements.db";
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  account::StatementStore::open(db::StoreFile(file))
      .rewritePathPrefix(folderPrefix(dataDir, from), folderPrefix(dataDir, to));
}

// Renames the record, then moves its folder and points the stored statement paths at the moved
// files; when the move or the paths fail, the folder and the old name are put back. The intent
// is written down first, so a crash between the steps is finished at the next start
// (finishEntityRename).
template <class Store>
void renameEntity(Store& store, const fs::path& dataDir, const fs::path& accountDir, const std::string& profile,
                  const std::string& id, const std::string& oldName, const std::string& newName,
                  const EntityKind& kind) {
  account::checkEntityName(accountDir, newName, kind.checkKind, id);
  paths::RenameIntent intent(dataDir, paths::PendingRename{kind.checkKind, profile, id, oldName, newName});
  store.rename(id, newName);
  durableStep("account row renamed");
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
    durableStep("account folder moved");
  } catch (const std::exception& e) {
    restoreName();
    throw wrapError(std::string("rename ") + kind.words + " directory", e);
  }
  try {
    rewriteStatementPaths(dataDir, from, to);
    durableStep("statement paths rewritten");
  } catch (const std::exception& e) {
    // The paths still name the old folder, so the folder goes back there with the name.
    try {
      paths::moveFolder(to, from);
      restoreName();
    } catch (const std::exception& back) {
      intent.keep();
      logLine(std::string("move ") + kind.words + " directory back: " + back.what());
    }
    throw wrapError(std::string("update ") + kind.words + " statement paths", e);
  }
}

void removeEntityFolder(const fs::path& accountDir, const std::string& name, const EntityKind& kind) {
  // Named without entityDir's link check: removing a link removes only the link.
  const fs::path dir = accountDir / pathFromUtf8(paths::sanitizeDirName(name, paths::kEntityFallback));
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (ec) logLine(std::string("remove ") + kind.words + " directory " + quotedText(utf8Of(dir)) + ": " + ec.message());
}

// After a crash inside renameEntity: the folder goes to the name the row carries and the
// statement paths follow it. Each step is a no-op once done.
template <class Store>
void finishEntity(Store store, const fs::path& dataDir, const fs::path& accountDir,
                  const paths::PendingRename& pending) {
  std::string stored;
  try {
    stored = store.get(pending.id).name;
  } catch (const std::exception&) {
    return;  // deleted since
  }
  if (stored != pending.to && stored != pending.from) return;  // renamed again since
  const fs::path target = paths::entityDir(accountDir, stored);
  const fs::path other = paths::entityDir(accountDir, stored == pending.to ? pending.from : pending.to);
  if (target == other) return;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(other, ec)) && !fs::exists(fs::symlink_status(target, ec))) {
    paths::moveFolder(other, target);
  }
  rewriteStatementPaths(dataDir, other, target);
}

// Bank accounts and credit cards live the same way, each with its folder beside its row; one
// implementation serves both, told apart by the store and the words of the messages.
template <class Store, const EntityKind& kind>
struct Entities {
  using Record = decltype(std::declval<Store&>().get(std::string()));

  static std::vector<Record> list(const fs::path& accountDir) { return Store::open(Store::fileIn(accountDir)).list(); }

  static Record create(const fs::path& accountDir, const Record& record) {
    account::checkEntityName(accountDir, record.name, "", "");
    auto store = Store::open(Store::fileIn(accountDir));
    auto created = store.insert(record);
    createEntityFolderOrUndo(store, accountDir, created.id, created.name, kind);
    return created;
  }

  static Record update(const fs::path& dataDir, const fs::path& accountDir, const std::string& profile,
                       const Record& record) {
    auto store = Store::open(Store::fileIn(accountDir));
    auto stored = store.get(record.id);
    const std::string name = trimSpace(record.name);
    if (!name.empty() && name != stored.name) {
      renameEntity(store, dataDir, accountDir, profile, stored.id, stored.name, name, kind);
    }
    store.updateFields(record);
    return store.get(record.id);
  }

  static void remove(const fs::path& accountDir, const std::string& id) {
    auto store = Store::open(Store::fileIn(accountDir));
    auto stored = store.get(id);
    store.remove(id);
    removeEntityFolder(accountDir, stored.name, kind);
  }
};

using BankAccounts = Entities<account::BankAccountStore, kBank>;
using CreditCards = Entities<account::CreditCardStore, kCard>;

}  // namespace

void App::finishEntityRename(const paths::PendingRename& pending) {
  const fs::path dir = accountDirFor(pending.profile);
  if (pending.kind == kBank.checkKind) {
    finishEntity(account::BankAccountStore::open(account::BankAccountStore::fileIn(dir)), dataDir_, dir, pending);
  } else {
    finishEntity(account::CreditCardStore::open(account::CreditCardStore::fileIn(dir)), dataDir_, dir, pending);
  }
}

std::vector<account::BankAccount> App::ListBankAccounts(std::string profile) {
  return BankAccounts::list(accountDirFor(profile));
}

account::BankAccount App::CreateBankAccount(std::string profile, account::BankAccount a) {
  return BankAccounts::create(accountDirFor(profile), a);
}

account::BankAccount App::UpdateBankAccount(std::string profile, account::BankAccount a) {
  return BankAccounts::update(dataDir_, accountDirFor(profile), profile, a);
}

void App::DeleteBankAccount(std::string profile, std::string id) { BankAccounts::remove(accountDirFor(profile), id); }

std::vector<account::CreditCard> App::ListCreditCards(std::string profile) {
  return CreditCards::list(accountDirFor(profile));
}

account::CreditCard App::CreateCreditCard(std::string profile, account::CreditCard c) {
  return CreditCards::create(accountDirFor(profile), c);
}

account::CreditCard App::UpdateCreditCard(std::string profile, account::CreditCard c) {
  return CreditCards::update(dataDir_, accountDirFor(profile), profile, c);
}

void App::DeleteCreditCard(std::string profile, std::string id) { CreditCards::remove(accountDirFor(profile), id); }

}  // namespace coffrely
